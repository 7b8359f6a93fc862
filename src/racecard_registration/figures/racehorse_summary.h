#pragma once
// Racehorse figures of a runner from its racehorse record: the weeks
// between its last runs, the two position points from its fourth-corner
// positions and placings, the 42-byte horseText with its turf, dirt and
// total counts, and the racehorse rate (minus the top-three rate over all
// turf and dirt runs) by which the race's runners get runnerInt2173.
//
// The race-card registration runs this step third in each runner's visit,
// after looking the horse up (RaceFigureSteps::visitRunner); rankHorses
// orders the race after its last runner.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "racecard_registration/figures/figure_rules.h"

namespace gallopex::figures {

// Weeks from an earlier to a later date (yyyymmdd each), the nearest whole
// week; 0 when the earlier date is 8 blanks (no such run). A date that is
// no date is error 13.
std::int16_t weeksBetween(std::string_view earlierDate, std::string_view laterDate);

// What the position points read of one past run.
struct PastPosition {
  std::string_view raceDate;  // 8, blanks when there is no run
  std::string_view corner4;   // 2, blanks when none
  std::string_view placing;   // 2
};

struct PositionPoints {
  std::int16_t a = 0;  // positionValue2, 0..45
  std::int16_t b = 0;  // positionTrend, 0..100
};

PositionPoints positionPoints(const std::array<PastPosition, 5>& runs);

// One four-count statistic as stored: firsts, seconds, thirds, unplaced.
using FourCounts = std::array<std::string_view, 4>;

struct HorseSummary {
  std::string text;  // 42 bytes
  float rate = 0;    // 0 or negative
};

// The name's first 18 bytes, then turf, dirt and total counts (two digits
// each, "99" above 99); the rate uses the uncapped totals.
HorseSummary horseSummary(std::string_view horseName, const FourCounts& turfRight, const FourCounts& turfLeft,
                          const FourCounts& dirtRight, const FourCounts& dirtLeft);

// Ranks of runners 1..n by racehorse rate, the smallest (best) rate first.
RunnerRanks rankHorses(const RunnerValues<float>& rates, int n);

}  // namespace gallopex::figures
