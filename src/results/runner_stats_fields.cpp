/*
 * Cuts the same five stats texts, with widths 7, 2, 2, 5 and 2, from the runner text of either
 * format. The results are views of the text, so the text has to stay alive while they are used.
 */
#include "results/runner_stats_fields.h"

#include "storage/text.h"

namespace gallopex {

// The offsets count from the runner text, so finish position 253-254 is bytes 275-276 of the whole
// line.
RunnerStatsFields statsFieldsOfResultsRunner(std::string_view t) {
  return {.horseId = text::mid(t, 6, 7),
          .finishPosition = text::mid(t, 253, 2),
          .popularity = text::mid(t, 246, 2),
          .winOdds = text::mid(t, 248, 5),
          .placing = text::mid(t, 257, 2)};
}

RunnerStatsFields statsFieldsOfOldRunnerBlock(std::string_view b) {
  return {.horseId = text::mid(b, 1, 7),
          .finishPosition = text::mid(b, 45, 2),
          .popularity = text::mid(b, 66, 2),
          .winOdds = text::mid(b, 68, 5),
          .placing = text::mid(b, 49, 2)};
}

}  // namespace gallopex
