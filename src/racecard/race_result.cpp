/*
 * Turns a meeting's results record into what the race card shows. readRunRace finds the record by
 * its twelve-digit race key. raceResultOf takes each runner's finishing position and raw
 * final-odds text. fillPayoutLines builds the four payout lines, which PayoutLineCells::rotate
 * hands to the ticker one at a time. finalOddsValue and finalOddsText turn a five-character odds
 * text into a number or a display string.
 */
#include "racecard/race_result.h"

#include "registration/input_checks.h"
#include "results/results_run.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using R = ResultsLayout;

// Splits a combination into two halves of the given width: "0307" with 2 gives "03-07", and "25"
// with 1 gives "2-5".
std::string pair(std::string_view comb, int digits) {
  return std::string(comb.substr(0, static_cast<std::size_t>(digits))) + "-" +
         std::string(comb.substr(static_cast<std::size_t>(digits), static_cast<std::size_t>(digits)));
}

// A payout field of blanks is no payout (old-format results leave the
// members they do not deliver blank).
bool noPayout(std::string_view payout) { return payout.find_first_not_of(' ') == std::string_view::npos; }

// The payout text read as a number, with "円" appended; a field that reads 1230 gives "1230円".
std::string amount(std::string_view payout) { return std::to_string(vb::int32Of(payout)) + "円"; }

// A payout line and its amount; both empty for a field of blanks.
void putLine(PayoutLineCells& cells, std::size_t k, std::string line, std::string_view payout) {
  if (noPayout(payout)) return;
  cells.lines[k] = std::move(line);
  cells.amounts[k] = amount(payout);
}

}  // namespace

void PayoutLineCells::rotate() {
  // State 0 (off) and any out-of-range state leave the ticker cells untouched.
  if (tickerState < 1 || tickerState > 4) return;
  const auto k = static_cast<std::size_t>(tickerState - 1);
  tickerAmount = amounts[k];
  tickerLine = lines[k];
  // State 4 wraps to 1, so the lines cycle 1, 2, 3, 4, 1 and so on.
  tickerState = tickerState == 4 ? 1 : tickerState + 1;
}

std::optional<ResultsRecord> readRunRace(const ProgramFolder& folder, std::string_view raceKey) {
  ResultsRecord record;
  if (!readRunRace(folder, raceKey, record)) return std::nullopt;
  return record;
}

bool readRunRace(const ProgramFolder& folder, std::string_view raceKey, ResultsRecord& into) {
  // The first ten digits name the meeting's results file, and the last two give the race number,
  // which is also the record number.
  if (raceKey.size() != 12 || !allDigits(raceKey)) return false;
  const auto path = resultsFilePath(folder, raceKey.substr(0, 10));
  if (!fileExists(path)) return false;
  const int raceNo = vb::int16Of(raceKey.substr(10, 2));
  // "00" has no record, so it means not run.
  if (raceNo < 1) return false;
  if (!RecordFile::openForReading(path, R::size).read(raceNo, into)) return false;
  // The record must begin with this exact key, so a blank record or another race's record counts
  // as not run.
  return into.span(0, 12) == raceKey;
}

void fillPayoutLines(PayoutLineCells& cells, const ResultsRecord& r) {
  // Both arrays are cleared first, so no line from the previously shown race survives.
  cells.lines = {};
  cells.amounts = {};
  const std::string_view quinella = r.text(R::quinellaPayout1);
  // A present, non-zero quinella gives one quinella line and three wide lines. Otherwise the
  // bracket quinella fills all four states, so the ticker shows the same line at every tick.
  if (!noPayout(quinella) && vb::int32Of(quinella) != 0) {
    putLine(cells, 0, "馬連 " + pair(r.text(R::quinellaComb1), 2), quinella);
    putLine(cells, 1, "ﾜｲﾄﾞ1 " + pair(r.text(R::wideComb1), 2), r.text(R::widePayout1));
    putLine(cells, 2, "ﾜｲﾄﾞ2 " + pair(r.text(R::wideComb2), 2), r.text(R::widePayout2));
    putLine(cells, 3, "ﾜｲﾄﾞ3 " + pair(r.text(R::wideComb3), 2), r.text(R::widePayout3));
  } else {
    for (std::size_t k = 0; k < 4; ++k)
      putLine(cells, k, "枠連 " + pair(r.text(R::bracketQuinellaComb1), 1), r.text(R::bracketQuinellaPayout1));
  }
}

RaceResult raceResultOf(const ResultsRecord& r, int n) {
  // n must lie in 0..18, the table size; any other value raises a subscript error.
  if (n < 0 || n > 18) vb::raise(vb::kSubscript);
  RaceResult result;
  result.run = true;
  for (int h = 1; h <= n; ++h) {
    const auto i = static_cast<std::size_t>(h - 1);
    result.finish[i] = vb::int16Of(r.text(R::finishPosition, h));
    // The raw five-character text is kept; it is converted only when it is written or shown.
    result.finalOdds[i] = std::string(r.text(R::winOdds, h));
  }
  return result;
}

float finalOddsValue(std::string_view t) {
  if (t == "     ") return 999.9f;
  return static_cast<float>(vb::number(finalOddsText(t)));
}

std::string finalOddsText(std::string_view t) {
  if (t == "     ") return "999.9";
  // Only five-character texts are converted. For example, "00123" gives "12" from "0012" and "3"
  // from the last character, so "12.3"; "00050" gives "5.0".
  if (t.size() != 5) vb::raise(vb::kTypeMismatch);
  return std::to_string(vb::int32Of(t.substr(0, 4))) + "." + std::string(t.substr(4, 1));
}

}  // namespace gallopex
