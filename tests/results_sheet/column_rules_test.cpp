// The column rules of the finishing-order table, with the examples that go
// with them, and the worked rows: each column under its heading word.
#include <gtest/gtest.h>

#include "results_sheet/finishing_order.h"
#include "results_sheet/sheet_text.h"
#include "sheet_records.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

// "·" stands for a half-width blank and "□" for a full-width one.
std::string shown(std::string s) {
  for (std::size_t at; (at = s.find("·")) != std::string::npos;) s.replace(at, std::string("·").size(), " ");
  for (std::size_t at; (at = s.find("□")) != std::string::npos;) s.replace(at, std::string("□").size(), "　");
  return s;
}

struct TextCase {
  std::string field;
  std::string expected;
};

// singleDigitAlignment keeps a two-character field two cells wide. A leading zero or blank before
// one digit becomes a half-width blank ("05" to "·5", " 7" to "·7"), while "00", "10" and "-1"
// stay as they are. A digit followed by a blank ("5 ") gives two blanks.
TEST(ColumnRules, SingleDigitAlignment) {
  for (const TextCase& c : {TextCase{"05", "·5"}, {" 7", "·7"}, {"12", "12"}, {"00", "00"}, {"-1", "-1"},
                            {"5 ", "··"}, {"10", "10"}, {"03", "·3"}})
    EXPECT_EQ(sheet::singleDigitAlignment(c.field), shown(c.expected)) << c.field;
  // Fields that do not read as a number, all blanks included, throw vb::Error rather than giving a
  // blank column.
  for (const std::string bad : {"  ", "ab", "0x"})
    EXPECT_THROW(sheet::singleDigitAlignment(bad), vb::Error) << bad;
}

// Marks cover codes 0 to 5 and allowances codes 1 to 3. Any other code, including a blank, gives
// one full-width blank, so each column keeps its two cells.
TEST(ColumnRules, MarksAndAllowances) {
  for (const TextCase& c : {TextCase{"0", "◎"}, {"1", "○"}, {"2", "▲"}, {"3", "△"}, {"4", "×"}, {"5", "□"}, {" ", "□"}})
    EXPECT_EQ(sheet::markColumn(c.field), shown(c.expected)) << c.field;
  for (const TextCase& c : {TextCase{"1", "☆"}, {"2", "△"}, {"3", "▲"}, {"4", "□"}, {" ", "□"}})
    EXPECT_EQ(sheet::allowanceColumn(c.field), shown(c.expected)) << c.field;
}

TEST(ColumnRules, PredictedRank) {
  struct Case {
    std::int16_t value1, value2;
    std::string expected;
  };
  // Traced cases: when value1 is -500 or more, value2 fills two cells right-aligned (4 to "·4").
  // When value1 is below -500 the column is two blanks. A value2 longer than two characters keeps
  // its first two (123 to "12", -555 to "-5"), and 0 is left-aligned as "0·".
  for (const Case& c : {Case{120, 4, "·4"}, {-500, 4, "·4"}, {-501, 4, "··"}, {-555, 7, "··"}, {-666, 12, "··"},
                        {0, 0, "0·"}, {0, 12, "12"}, {0, 123, "12"}, {-500, -555, "-5"}, {0, -3, "-3"}})
    EXPECT_EQ(sheet::predictionColumn(c.value1, c.value2), shown(c.expected)) << c.value1 << " " << c.value2;
}

TEST(ColumnRules, Odds) {
  // The five-digit field is read as tenths and right-aligned in six cells: "01234" is 1234, which
  // shows as "·123.4". Leading blanks read like zeros ("  123" gives "··12.3"). A value under 10
  // tenths leaves the column as blanks.
  for (const TextCase& c : {TextCase{"00023", "···2.3"}, {"00123", "··12.3"}, {"01234", "·123.4"}, {"12345", "1234.5"},
                            {"00010", "···1.0"}, {"99999", "9999.9"}, {"     ", "······"}, {"  123", "··12.3"},
                            {"00084", "···8.4"}, {"00011", "···1.1"}, {"00035", "···3.5"},
                            // Odds below 1.0 keep the six blanks of the column.
                            {"00009", "······"}, {"00000", "······"}, {"-0001", "······"}})
    EXPECT_EQ(sheet::oddsColumn(c.field), shown(c.expected)) << c.field;
  // Leading blanks alone still parse, but blanks between digits make the field no number, so it
  // throws.
  EXPECT_THROW(sheet::oddsColumn("1 2 3"), vb::Error);
}

TEST(ColumnRules, SexWeightAndNames) {
  // Unlike the marks, an unknown sex code has no blank fallback: "3" gives an empty string and a
  // blank throws. Weight puts a point before the last digit ("575" to "57.5"). A blank weight
  // keeps its four cells with a blank in place of the point.
  for (const TextCase& c : {TextCase{"0", "牡"}, {"1", "牝"}, {"2", "ｾﾝ"}, {"3", ""}})
    EXPECT_EQ(sheet::sexColumn(c.field), c.expected) << c.field;
  EXPECT_THROW(sheet::sexColumn(" "), vb::Error);
  for (const TextCase& c : {TextCase{"550", "55.0"}, {"575", "57.5"}, {"   ", "··.·"}})
    EXPECT_EQ(sheet::weightColumn(c.field), shown(c.expected)) << c.field;

  // Cut by characters, half-width blanks trimmed, full-width blanks added.
  struct NameCase {
    std::string name;
    // The width counts characters, not bytes or cells: a nine-character katakana name fills width
    // 9 exactly.
    int width;
    std::string expected;
  };
  // Worked case: "··ミナモ·カゼ···" loses its outer half-width blanks but keeps the inner one. That
  // leaves six characters, so three full-width blanks bring it to nine. An empty name becomes
  // width full-width blanks.
  for (const NameCase& c : {NameCase{"ミナモカゼ", 9, "ミナモカゼ□□□□"}, {"アイウエオカキクケコサシ", 9, "アイウエオカキクケ"},
                            {"アイウエオカキクケ", 9, "アイウエオカキクケ"}, {"··ミナモ·カゼ···", 9, "ミナモ·カゼ□□□"},
                            {"見本騎手", 4, "見本騎手"}, {"見本", 4, "見本□□"}, {"見本厩舎長", 4, "見本厩舎"},
                            {"", 4, "□□□□"}})
    EXPECT_EQ(sheet::nameColumn(shown(c.name), c.width), shown(c.expected)) << c.name;
}

TEST(ColumnRules, TimeAndFinishStatus) {
  struct Case {
    std::string time, status, expected;
  };
  // "1234" reads as 1 minute, 23.4 seconds and shows as "1.23.4". When the minute is zero, "0572"
  // drops it and its point and shows "··57.2". Blank, zero and negative times give six blanks.
  // Status codes 31 to 36 replace the time with three full-width characters, which take the same
  // six cells. Code 37 keeps the time.
  for (const Case& c : {Case{"1234", "  ", "1.23.4"}, {"0572", "  ", "··57.2"}, {"0599", "  ", "··59.9"},
                        {"1000", "  ", "1.00.0"}, {"0600", "  ", "0.60.0"}, {"    ", "  ", "······"},
                        {"0000", "  ", "······"}, {"-123", "  ", "······"}, {"    ", "31", "落□馬"},
                        {"1234", "32", "失□格"}, {"    ", "33", "中□止"}, {"    ", "34", "取□消"},
                        {"    ", "35", "除□外"}, {"1234", "36", "降□着"}, {"1234", "37", "1.23.4"}})
    EXPECT_EQ(sheet::timeColumn(c.time, c.status), shown(c.expected)) << c.time << " " << c.status;
  // A time that is no number fails even when a status would replace it.
  EXPECT_THROW(sheet::timeColumn("12a4", "34"), vb::Error);
}

TEST(ColumnRules, FurlongsAndMargins) {
  // The field is split as two characters, a point and one character, with no number check: "ab "
  // becomes "ab.·". When all three characters are blank, the point turns blank too.
  for (const TextCase& c : {TextCase{"345", "34.5"}, {"   ", "····"}, {"000", "00.0"}, {" 95", "·9.5"}, {"ab ", "ab.·"}})
    EXPECT_EQ(sheet::furlongColumn(c.field), shown(c.expected)) << c.field;
  for (const TextCase& c : {TextCase{"01", "·1"}, {"05", "·5"}, {"09", "·9"}, {"00", "00"}, {"10", "10"}, {"  ", "··"},
                            {" 3", "·3"}})
    EXPECT_EQ(sheet::marginLengthColumn(c.field), shown(c.expected)) << c.field;
  // Every margin word is three cells wide: a full-width character plus a half-width blank, a
  // three-character fraction, or three half-width blanks for code 9 and a blank.
  for (const TextCase& c : {TextCase{"0", "鼻·"}, {"1", "頭·"}, {"2", "首·"}, {"3", "1/2"}, {"4", "1/4"}, {"5", "3/4"},
                            {"6", "□·"}, {"7", "大·"}, {"8", "同·"}, {"9", "···"}, {" ", "···"}})
    EXPECT_EQ(sheet::marginWordColumn(c.field), shown(c.expected)) << c.field;
}

TEST(ColumnRules, IndicesAreHeldToTwoDigits) {
  struct Case {
    std::int16_t value;
    std::string expected;
  };
  // The value is clamped to -99..99 and then right-aligned in three cells: 120 and 32767 become
  // "·99", -555 becomes "-99", and -9 becomes "·-9".
  for (const Case& c : {Case{-100, "-99"}, {-99, "-99"}, {-10, "-10"}, {-9, "·-9"}, {-1, "·-1"}, {0, "··0"}, {9, "··9"},
                        {10, "·10"}, {99, "·99"}, {100, "·99"}, {-555, "-99"}, {-999, "-99"}, {32767, "·99"},
                        {-42, "-42"}, {120, "·99"}, {-150, "-99"}})
    EXPECT_EQ(sheet::clampedIndexText(c.value), shown(c.expected)) << c.value;
}

// Where each heading word starts, in cells, and where its column starts in
// a row whose columns all have their full width.
constexpr std::pair<const char*, int> kColumns[]{
    {"着", 0},     {"馬", 6},    {"予", 9},    {"予", 12},   {"人", 15},   {"オッズ", 18}, {"馬名", 25}, {"性", 44},
    {"歳", 47},    {"斤量", 50}, {"減", 55},   {"騎手", 58}, {"タイム", 67}, {"前３", 74}, {"後３", 79}, {"着差", 84},
    {"馬体", 91},  {"増減", 96}, {"厩舎", 101}, {"S P", 111}, {"3 F", 116},  {"PACE", 121}};

TEST(FinishingOrderHeading, HoldsItsWordsAtTheirCells) {
  const std::string heading(sheet::kFinishingOrderHeading);
  // The heading has 79 characters but takes 125 bytes in Shift_JIS. That equals its cell count,
  // because half-width characters count one cell and full-width characters two.
  EXPECT_EQ(sheet::charCount(heading), 79);
  EXPECT_EQ(text::utf8ToSjis(heading).size(), 125u);
  EXPECT_EQ(sheet::cells(heading), 125);
  // Each search starts just past the previous hit, so the two "予" entries match the first and
  // second occurrences in turn. The cell width of the text before a hit gives that word's start
  // cell.
  std::size_t from = 0;
  for (const auto& [word, cell] : kColumns) {
    const std::size_t at = heading.find(word, from);
    ASSERT_NE(at, std::string::npos) << word;
    EXPECT_EQ(sheet::cells(heading.substr(0, at)), cell) << word;
    from = at + 1;
  }
}

// The worked row: runner 5 of a race, placed third.
ResultsRecord workedRowRace() {
  // This starts from the helper's five-runner race, and every later change goes to runner 5.
  ResultsRecord r = testing::plainRace(5);
  const int i = 5;
  // Runners 3 and 4 take places 4 and 5, so runner 5 can hold third.
  setText(r, L::finishPosition, 3, "04");
  setText(r, L::finishPosition, 4, "05");
  setText(r, L::finishPosition, i, "03");
  setText(r, L::bracketNo, i, "4");
  setText(r, L::horseNo, i, "05");
  setText(r, L::serviceMark, i, "1");
  // Value1 of 80 is not below -500, so the prediction column shows value2 as "·3".
  r.set(L::predictedValue1, i, std::int16_t{80});
  r.set(L::predictedValue2, i, std::int16_t{3});
  setText(r, L::popularity, i, "01");
  // "00011" is 11 tenths, shown as "···1.1" in the row.
  setText(r, L::winOdds, i, "00011");
  setText(r, L::horseName, i, "テストランナー");
  setText(r, L::sexCode, i, "0");
  setText(r, L::age, i, "04");
  setText(r, L::weightCarried, i, "570");
  setText(r, L::jockeyName, i, "見本騎手");
  setText(r, L::runTime, i, "1234");
  setText(r, L::first3F, i, "352");
  setText(r, L::last3F, i, "341");
  setText(r, L::marginLengths, i, "01");
  setText(r, L::marginCode, i, "3");
  setText(r, L::bodyWeight, i, "486");
  setText(r, L::bodyWeightChange, i, "+04");
  // The five-character trainer name is cut to the four-character column, giving "見本厩舎".
  setText(r, L::trainerName, i, "見本厩舎長");
  // SP 123 is clamped to "·99", while -7 and 5 fit unchanged.
  r.set(L::spIndex, i, std::int16_t{123});
  r.set(L::threeFIndex, i, std::int16_t{-7});
  r.set(L::paceIndex, i, std::int16_t{5});
  setText(r, L::horseId, i, "0100000");
  setText(r, L::jockeyCode, i, "01010");
  setText(r, L::trainerCode, i, "01000");
  return r;
}

TEST(FinishingOrderRow, TheWorkedRowStandsUnderTheHeading) {
  const ResultsRecord r = workedRowRace();
  const std::string expected = shown(
      "·3··4··5·○··3··1····1.1·テストランナー□□·牡··4·57.0·□·見本騎手·1.23.4·35.2·34.1··1·1/2·486··+04··見本厩舎···99···-7····5"
      "·····0100000·01010·01000");

  const sheet::FinishingRow row = sheet::finishingRow(r, 5);
  // The full text is the row text followed by the horse, jockey and trainer key columns. Those
  // take 148 - 124 = 24 cells: five blanks, seven digits, a blank, five digits, a blank and five
  // digits. The 148 cells against 128 characters show 20 full-width characters in the row.
  EXPECT_EQ(row.fullText(), expected);
  EXPECT_EQ(sheet::charCount(row.fullText()), 128);
  EXPECT_EQ(sheet::cells(row.fullText()), 148);
  EXPECT_EQ(sheet::cells(row.text), 124);
  EXPECT_EQ(row.horseId, "0100000");
  EXPECT_EQ(row.jockeyCode, "01010");
  EXPECT_EQ(row.trainerCode, "01000");

  // A finish status keeps the six cells of the time.
  ResultsRecord fell = r;
  // Status 31 replaces the time, so character 52 onward holds the three-character status word in
  // place of "1.23.4", and the row stays 124 cells.
  setText(fell, L::abnormalCode, 5, "31");
  const std::string fellRow = sheet::finishingRow(fell, 5).text;
  EXPECT_EQ(sheet::chars(fellRow, 52, 3), "落　馬");
  EXPECT_EQ(sheet::cells(fellRow), 124);
}

TEST(FinishingOrderRow, TheIdentityColumnsOfTheWorkedField) {
  // Sixteen runners; runner 3 placed fifth, runners 9 and 14 without a placing.
  ResultsRecord r = testing::plainRace(16);
  // A 0 here means no placing and is written as "00". Every other place is zero-padded to two
  // digits.
  const int places[] = {1, 2, 5, 3, 4, 6, 7, 8, 0, 9, 10, 11, 12, 0, 13, 14};
  for (int i = 1; i <= 16; ++i)
    setText(r, L::finishPosition, i, places[i - 1] ? text::zeroPadded(places[i - 1], 2) : "00");
  setText(r, L::horseNo, 3, "07");
  setText(r, L::bracketNo, 3, "4");
  setText(r, L::serviceMark, 3, "2");
  r.set(L::predictedValue1, 3, std::int16_t{120});
  r.set(L::predictedValue2, 3, std::int16_t{4});
  setText(r, L::popularity, 3, "03");
  setText(r, L::winOdds, 3, "00084");
  setText(r, L::horseName, 3, "ミナモカゼ");
  setText(r, L::sexCode, 3, "1");
  setText(r, L::age, 3, "04");
  setText(r, L::weightCarried, 3, "550");
  setText(r, L::apprenticeCode, 3, "3");
  setText(r, L::jockeyName, 3, "見本騎");

  setText(r, L::horseNo, 9, "12");
  setText(r, L::bracketNo, 9, "6");
  r.set(L::predictedValue1, 9, std::int16_t{-555});
  setText(r, L::popularity, 9, "00");
  setText(r, L::winOdds, 9, "     ");
  setText(r, L::sexCode, 9, "0");
  setText(r, L::age, 9, "10");
  setText(r, L::horseName, 14, "ニバンメ");

  sheet::FinishingRows rows;
  sheet::fillFinishingRows(r, rows);
  // Rows are indexed by place minus one, so rows[4] is fifth place, held by runner 3. Apprentice
  // code 3 shows "▲", and the three-character jockey name gets one full-width blank.
  EXPECT_EQ(sheet::chars(rows[4].text, 1, 51), shown("·5··4··7·▲··4··3····8.4·ミナモカゼ□□□□·牝··4·55.0·▲·見本騎□·"));
  // Unplaced runners fill from the bottom of the 16-runner field, earlier record order lower down.
  // So runner 9 takes rows[15]. Its -555 prediction gives blanks, "00" popularity stays, and blank
  // odds keep six blanks. The name is the helper's stored name, since the test never sets it.
  EXPECT_EQ(sheet::chars(rows[15].text, 1, 51), shown("00··6·12·□····00········ウマ09□□□□□·牡·10·55.0·□·□□□□·"));
  EXPECT_EQ(sheet::chars(rows[14].text, 25, 9), shown("ニバンメ□□□□□"));
  // Rows 1 to 16 are filled and rows 17 and 18 stay empty, because the field has only 16 runners.
  for (int row = 1; row <= 16; ++row) EXPECT_FALSE(rows[static_cast<std::size_t>(row - 1)].empty()) << row;
  EXPECT_TRUE(rows[16].empty());
  EXPECT_TRUE(rows[17].empty());
}

}  // namespace
}  // namespace gallopex
