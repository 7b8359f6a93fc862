#pragma once
// Jockey summary of a runner: the 42-byte jockeyText of the race-day record
// (the card's jockey name with the jockey's flat counts of this year and of
// the career) and the jockey rate, minus the career top-three rate on the
// flat, by which the race's runners get their jockeyRank (best rate = 1).
//
// The race-card registration runs the jockey step first in each runner's
// visit (RaceFigureSteps::visitRunner does it); rankJockeys orders the race
// after its last runner.

#include <cstdint>
#include <string>
#include <string_view>

#include "racecard_registration/figures/figure_rules.h"

namespace gallopex::figures {

// The flat counts of a registered jockey as stored: this year's firsts,
// seconds, thirds and unplaced runs (3 digits each), then the career ones
// (4 digits each).
struct JockeyFlatCounts {
  std::string_view thisYear[4];
  std::string_view career[4];
};

struct JockeySummary {
  std::string text;  // 42 bytes
  float rate = 0;    // 0 or negative
};

// A jockey without a record: the first 10 bytes of the card name, then 32 "0".
JockeySummary unregisteredJockey(std::string_view cardJockeyName);
// A registered jockey: name, the counts copied as stored, four blanks; the
// rate is -(f + s + t) / (f + s + t + o) of the career counts, 0 when they
// are all 0. Counts that are no numbers are error 13, a sum above 32767
// error 6.
JockeySummary registeredJockey(std::string_view cardJockeyName, const JockeyFlatCounts& counts);

// Ranks of runners 1..n by jockey rate, the smallest (best) rate first.
RunnerRanks rankJockeys(const RunnerValues<float>& rates, int n);

}  // namespace gallopex::figures
