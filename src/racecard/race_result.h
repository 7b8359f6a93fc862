#pragma once
// The result of a run race as the race card shows it: each runner's
// finishing position and final odds, and the four payout lines that the
// ticker of the overall-pick frame shows in turn, one every three seconds.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/program_folder.h"
#include "storage/results_record.h"

namespace gallopex {

// The payout lines of the shown race and the ticker that shows them.
struct PayoutLineCells {
  int tickerState = 0;                // 0 off; 1..4 the line the next tick shows
  std::array<std::string, 4> lines;   // "馬連 03-07", "ﾜｲﾄﾞ1 03-07", ... or four "枠連 2-5"
  std::array<std::string, 4> amounts; // "1230円"
  bool tickerVisible = false;         // the two ticker cells of the frame "総合"
  std::string tickerAmount;           // what they show now
  std::string tickerLine;

  // Whether the shown race has a result (line 1 is not empty).
  bool hasResult() const { return !lines[0].empty(); }
  // One tick: states 1..4 show their line and move on (4 back to 1);
  // any other state does nothing.
  void rotate();
};

// The result of the shown race, by horse number - 1.
struct RaceResult {
  bool run = false;                           // its results record was found
  std::array<std::int16_t, 18> finish{};      // finishing position, 0 for none
  std::array<std::string, 18> finalOdds;      // five characters, "     " scratched; empty when not run
};

// The results record of a race with a twelve-digit key: record n (the race
// number) of its meeting's results file, when that file exists and the
// record there is this race's own. Anything else means the race has not
// been run. The file is opened for reading only, never created.
std::optional<ResultsRecord> readRunRace(const ProgramFolder& folder, std::string_view raceKey);
// The same into a record at hand; whether the race has been run.
bool readRunRace(const ProgramFolder& folder, std::string_view raceKey, ResultsRecord& into);

// The four payout lines of a results record: the quinella and three wide
// payouts, or four times the bracket quinella when the quinella paid 0. A
// payout field of blanks (old-format results) is no payout: its line and
// amount stay empty, and a blank quinella counts as 0. Any other payout
// field that is no number is error 13.
void fillPayoutLines(PayoutLineCells& cells, const ResultsRecord& results);

// Finishing positions and final odds of runners 1..n (n at most 18).
RaceResult raceResultOf(const ResultsRecord& results, int n);

// The odds written by a final-odds text: five blanks are a scratched runner
// (999.9), otherwise four digits of whole odds and one of tenths ("00123"
// is 12.3). A text that is no number is error 13.
float finalOddsValue(std::string_view text);
// The same as the odds column and the keyboard entry show it: "12.3",
// "5.0", "999.9" for five blanks.
std::string finalOddsText(std::string_view text);

}  // namespace gallopex
