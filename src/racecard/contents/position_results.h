#pragma once
// The position column (位置) and the hidden results column of a runner
// row: the runner's place record on the race's surface and overall, each
// closed by its top-three rate.

#include <cstdint>
#include <optional>
#include <string>

#include "storage/race_card_day_record.h"

namespace gallopex::card {

// The two position figures of runner i, one per line.
std::string positionText(const RaceCardDayRecord& day, int i);

struct RunnerResults {
  // The overall top-three rate in whole percent; empty for a horse without
  // statistics (bytes 19-20 of its horse text blank).
  std::optional<std::int16_t> horseTopThreeRate;
  // "01-02-00-05  38%" on the race's surface, a line break, the same
  // overall; empty without statistics or for a surface that is neither
  // turf nor dirt.
  std::string text;
};

RunnerResults runnerResults(const RaceCardDayRecord& day, int i);
// The same written over out, whose text keeps its room.
void runnerResults(const RaceCardDayRecord& day, int i, RunnerResults& out);

// A top-three rate as four characters, right-aligned, with "%" ("  0%").
std::string rateText(int rate);

}  // namespace gallopex::card
