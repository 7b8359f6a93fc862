#pragma once
// The few texts of one runner that the odds statistics and the horse-work
// record read, cut from the runner's text of either results format.

#include <string_view>

namespace gallopex {

struct RunnerStatsFields {
  std::string_view horseId;         // 7 bytes: prefix (2 letters or digits) and serial (5 digits)
  std::string_view finishPosition;  // 2 digits; two blanks when the runner has none
  std::string_view popularity;      // 2 digits, win popularity; two blanks when none
  std::string_view winOdds;         // 5 digits, final win odds in tenths ("00023" = 2.3)
  std::string_view placing;         // 2 digits, "01".."03" placed, "00" not counted
};

// From bytes 23-472 of a current-format runner line (byte k of the text is
// line byte k + 22): horseId 6-12, popularity 246-247, win odds 248-252,
// finish position 253-254, placing 257-258.
RunnerStatsFields statsFieldsOfResultsRunner(std::string_view resultsRunnerText);

// From a 132-byte runner block of an old-format results line: horseId 1-7,
// finish position 45-46, placing 49-50, popularity 66-67, win odds 68-72.
RunnerStatsFields statsFieldsOfOldRunnerBlock(std::string_view oldRunnerBlock);

}  // namespace gallopex
