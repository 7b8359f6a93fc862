/*
 * Turns a results record's runners into the 18 fixed-width rows of the finishing table.
 * fillFinishingRows clears the rows and reads the runner count. For each runner it picks the row
 * the runner asks for: its place, or for an unplaced runner a row counted up from the bottom of
 * the field. finishingRow builds each row by joining the outputs of the column functions, and each
 * of those turns raw fields into padded text. RowPlacement inserts each row and shifts later rows
 * down. It also keeps the row each occupant asked for, so runners sharing a place stay in record
 * order.
 */
#include "results_sheet/finishing_order.h"

#include "racecard/contents/card_texts.h"
#include "results_sheet/sheet_text.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::sheet {

namespace {

using L = ResultsLayout;

// Code-to-text tables for lookUp; a code missing from a table yields empty text, which each caller
// replaces with blanks or drops.
constexpr CodeText kAllowances[]{{"1", "☆"}, {"2", "△"}, {"3", "▲"}};
constexpr CodeText kFinishStatus[]{{"31", "落　馬"}, {"32", "失　格"}, {"33", "中　止"},
                                   {"34", "取　消"}, {"35", "除　外"}, {"36", "降　着"}};
constexpr CodeText kMarginWords[]{{"0", "鼻 "},  {"1", "頭 "},  {"2", "首 "}, {"3", "1/2"}, {"4", "1/4"},
                                  {"5", "3/4"}, {"6", "　 "}, {"7", "大 "}, {"8", "同 "}};

// The place "01".."18" of a finishing position, 0 for none.
int placeOf(std::string_view finishPosition) {
  // Only exactly two characters can be a place, so "1" or a longer field counts as unplaced.
  if (finishPosition.size() != 2) return 0;
  // The match is against zero-padded "01".."18", so " 1" is also unplaced.
  for (int p = 1; p <= 18; ++p)
    if (finishPosition == text::zeroPadded(p, 2)) return p;
  return 0;
}

std::string_view orBlank(std::string_view text) { return text.empty() ? kFullWidthBlank : text; }

// The rows as they fill: the text of each row and the row its runner asked for.
class RowPlacement {
 public:
  explicit RowPlacement(FinishingRows& rows) : rows_(rows) {}

  // Example: rows 1-3 filled, asking 1, 1, 3. Placing a runner asking 1 skips rows 1 and 2, stops
  // at row 3 (asked 3 > 1), moves it to row 4 and takes row 3.
  void place(int wanted, FinishingRow row) {
    if (wanted < 1 || wanted > 18) vb::raise(vb::kSubscript);
    // Below the runners already there that asked for this row or one above.
    int at = wanted;
    while (at <= 18 && !rows_[index(at)].empty() && wanted_[index(at)] <= wanted) ++at;
    int end = at;
    while (end <= 18 && !rows_[index(end)].empty()) ++end;
    // The block being pushed must end above row 18, or a runner would fall off.
    if (end > 18) vb::raise(vb::kSubscript);
    // The copy runs from the bottom up so no row is overwritten before it moves.
    for (int k = end; k > at; --k) {
      rows_[index(k)] = std::move(rows_[index(k - 1)]);
      wanted_[index(k)] = wanted_[index(k - 1)];
    }
    rows_[index(at)] = std::move(row);
    wanted_[index(at)] = wanted;
  }

 private:
  static std::size_t index(int row) { return static_cast<std::size_t>(row - 1); }
  FinishingRows& rows_;
  // Zero-filled at start; it is only read for rows that hold text.
  std::array<int, 18> wanted_{};
};

}  // namespace

std::string FinishingRow::fullText() const { return text + "     " + horseId + " " + jockeyCode + " " + trainerCode; }

// Reading the field as a number raises vb::Error when it is none. "05" becomes " 5"; "12" or " 0"
// stay two characters wide.
std::string singleDigitAlignment(std::string_view field) {
  const std::int16_t v = vb::int16Of(field);
  const std::string s = decoded(field);
  if (v >= 1 && v <= 9) return " " + chars(s, charCount(s));
  return fitChars(s, 2);
}

std::string markColumn(std::string_view serviceMark) { return card::serviceMarkSymbol(serviceMark, kFullWidthBlank); }

std::string predictionColumn(std::int16_t value1, std::int16_t value2) {
  // A first value below -500 blanks the column whatever the second holds.
  if (value1 < -500) return "  ";
  if (value2 >= 1 && value2 <= 9) return " " + std::to_string(value2);
  return fitChars(std::to_string(value2), 2);
}

// Five digits with the last as tenths. "00123" is 123, so odds(2, 3) gives two blanks, "12", "."
// and "3": "  12.3". Every branch is six characters wide.
std::string oddsColumn(std::string_view winOdds) {
  const std::string blanks(6, ' ');
  if (winOdds == "     ") return blanks;
  const std::int32_t v = vb::int32Of(winOdds);
  const std::string c = decoded(winOdds);
  auto odds = [&](int lead, int from) { return std::string(static_cast<std::size_t>(lead), ' ') + chars(c, from, 4 - from + 1) + "." + chars(c, 5); };
  if (v >= 10 && v <= 99) return odds(3, 4);
  if (v >= 100 && v <= 999) return odds(2, 3);
  if (v >= 1000 && v <= 9999) return odds(1, 2);
  if (v >= 10000 && v <= 99999) return odds(0, 1);
  // Odds below 1.0 keep the column's width.
  return blanks;
}

std::string sexColumn(std::string_view sexCode) {
  // Any other code gives an empty string, so the row is narrower.
  switch (vb::int16Of(sexCode)) {
    case 0: return "牡";
    case 1: return "牝";
    case 2: return "ｾﾝ";
    default: return {};
  }
}

std::string weightColumn(std::string_view weightCarried) {
  const std::string c = decoded(weightCarried);
  // "575" becomes "57.5".
  return fitChars(chars(c, 1, 2) + "." + chars(c, 3), 4);
}

std::string allowanceColumn(std::string_view apprenticeCode) {
  return std::string(orBlank(lookUp(apprenticeCode, kAllowances)));
}

std::string timeColumn(std::string_view runTime, std::string_view abnormalCode) {
  std::string time(6, ' ');
  if (runTime != "    ") {
    const std::int16_t v = vb::int16Of(runTime);
    const std::string c = decoded(runTime);
    // "0589" is 589 and shows as "  58.9"; "1234" shows as "1.23.4". A zero time stays as six
    // blanks.
    if (v >= 1 && v <= 599) time = "  " + chars(c, 2, 2) + "." + chars(c, 4);
    else if (v >= 600) time = chars(c, 1) + "." + chars(c, 2, 2) + "." + chars(c, 4);
  }
  const std::string_view status = lookUp(abnormalCode, kFinishStatus);
  // A finish status such as a fall replaces the time whatever the time field holds.
  return status.empty() ? time : std::string(status);
}

std::string furlongColumn(std::string_view threeFurlongs) {
  if (threeFurlongs == "   ") return "    ";
  const std::string c = decoded(threeFurlongs);
  // "345" becomes "34.5"; three blanks give four.
  return fitChars(chars(c, 1, 2) + "." + chars(c, 3), 4);
}

std::string marginLengthColumn(std::string_view marginLengths) {
  const std::string c = decoded(marginLengths);
  // Only a leading '0' before a digit 1-9 is blanked: "05" becomes " 5", "10" stays.
  if (marginLengths.size() == 2 && marginLengths[0] == '0' && marginLengths[1] >= '1' && marginLengths[1] <= '9')
    return " " + chars(c, 2);
  return fitChars(c, 2);
}

std::string marginWordColumn(std::string_view marginCode) {
  const std::string_view word = lookUp(marginCode, kMarginWords);
  return word.empty() ? "   " : std::string(word);
}

std::string clampedIndexText(std::int16_t v) {
  // Example: -150 shows as "-99" and 250 as " 99".
  if (v <= -100) return "-99";
  if (v >= 100) return " 99";
  return text::rightAligned(std::to_string(v), 3);
}

FinishingRow finishingRow(const ResultsRecord& r, int i) {
  // The columns in the order their fields are read.
  const std::string finish = singleDigitAlignment(r.text(L::finishPosition, i));
  const std::string horseNo = singleDigitAlignment(r.text(L::horseNo, i));
  const std::string mark = markColumn(r.text(L::serviceMark, i));
  const std::string prediction = predictionColumn(r.get(L::predictedValue1, i), r.get(L::predictedValue2, i));
  const std::string popularity = singleDigitAlignment(r.text(L::popularity, i));
  const std::string odds = oddsColumn(r.text(L::winOdds, i));
  const std::string name = nameColumn(decoded(r.text(L::horseName, i)), 9);
  const std::string sex = sexColumn(r.text(L::sexCode, i));
  const std::string age = singleDigitAlignment(r.text(L::age, i));
  const std::string weight = weightColumn(r.text(L::weightCarried, i));
  const std::string allowance = allowanceColumn(r.text(L::apprenticeCode, i));
  const std::string jockey = nameColumn(decoded(r.text(L::jockeyName, i)), 4);
  const std::string time = timeColumn(r.text(L::runTime, i), r.text(L::abnormalCode, i));
  const std::string first3F = furlongColumn(r.text(L::first3F, i));
  const std::string last3F = furlongColumn(r.text(L::last3F, i));
  const std::string lengths = marginLengthColumn(r.text(L::marginLengths, i));
  const std::string word = marginWordColumn(r.text(L::marginCode, i));
  const std::string bodyWeight = fitChars(decoded(r.text(L::bodyWeight, i)), 3);
  const std::string change = fitChars(decoded(r.text(L::bodyWeightChange, i)), 3);
  const std::string trainer = nameColumn(decoded(r.text(L::trainerName, i)), 4);

  FinishingRow row;
  // The separators are fixed, so the columns line up under the heading only while each column
  // keeps its width.
  row.text = finish + "  " + fitChars(decoded(r.text(L::bracketNo, i)), 1) + " " + horseNo + " " + mark + " " +
             prediction + " " + popularity + " " + odds + " " + name + " " + sex + " " + age + " " + weight + " " +
             allowance + " " + jockey + " " + time + " " + first3F + " " + last3F + " " + lengths + " " + word +
             " " + bodyWeight + "  " + change + "  " + trainer + "  " + clampedIndexText(r.get(L::spIndex, i)) +
             "  " + clampedIndexText(r.get(L::threeFIndex, i)) + "  " + clampedIndexText(r.get(L::paceIndex, i));
  row.horseId = fitChars(decoded(r.text(L::horseId, i)), 7);
  row.jockeyCode = fitChars(decoded(r.text(L::jockeyCode, i)), 5);
  row.trainerCode = fitChars(decoded(r.text(L::trainerCode, i)), 5);
  return row;
}

void fillFinishingRows(const ResultsRecord& r, FinishingRows& rows) {
  // Clearing first lets RowPlacement treat an empty text as a free row.
  rows.fill({});
  RowPlacement placement(rows);
  const std::int16_t n = vb::int16Of(r.text(L::runnerCount));
  int unplaced = 0;
  for (int i = 1; i <= n; ++i) {
    // A count above 18 raises once runner 19 is reached; the rows already placed stay.
    if (i > 18) vb::raise(vb::kSubscript);
    int wanted = placeOf(r.text(L::finishPosition, i));
    if (wanted == 0) {
      ++unplaced;
      // Unplaced runners fill from the bottom of the field up: with 10 runners the first takes row
      // 10 and the next row 9.
      wanted = n - unplaced + 1;
      if (wanted > 18) vb::raise(vb::kSubscript);
    }
    placement.place(wanted, finishingRow(r, i));
  }
}

}  // namespace gallopex::sheet
