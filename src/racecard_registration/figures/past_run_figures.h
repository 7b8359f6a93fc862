#pragma once
// Past-run figures of a runner: for each of its last five runs the speed,
// last-three-furlong and first-half indices, the predicted value and its
// mark, the race level, race index and course indices of the day, the
// time-difference index and the VUN point, from the results record of that
// race; the speed index and the predicted value corrected by the weight the
// horse carries today ("Handi", "Kg"). Along the way it collects the lists
// from which the runner's own figures are derived (runner_rankings.h).
//
// The race-card registration runs this step fourth in each runner's visit,
// after the racehorse step (RaceFigureSteps::visitRunner).
//
// A run is absent when its horse number is blank; a present run whose
// results file is missing, whose file lacks the race's record, or whose
// RaceKey is not 12 digits (so it names no results file), has no results. Both give -888 (88 for the mark) in every numeric cell.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gallopex::figures {

// The weight adjustment of a past run in points: (past − today) in tenths
// of a kilogram × 0.1 ("Kg" 0) or × 0.2 ("Kg" 1) when "Handi" is 1; 0 when
// "Handi" is not 1 or the past weight is blank.
double weightAdjustment(std::string_view pastWeight, std::string_view todayWeight, int handi, int kg);

// What one past run reads of its race's results record (horse h's
// elements and the race's values).
struct RunResults {
  std::string_view distance;  // 4 digits, metres
  std::int16_t raceLevel = 0;
  std::int16_t raceIndex = 0;
  std::int16_t turfCourseIndex = 0;
  std::int16_t dirtCourseIndex = 0;
  std::int16_t spIndex = 0;
  std::int16_t threeFIndex = 0;
  std::int16_t paceIndex = 0;
  std::int16_t paceDayIndex = 0;
  std::int16_t predictedValue1 = 0;
  std::int16_t predictedValue2 = 0;
  std::string_view statsPlacing;  // "01" for the winner
  std::string_view timeBehind;    // 3 digits, blank when none
};

// The cells of one past run in the race-day record, and what it adds to
// the runner's lists.
struct PastRunCells {
  std::int16_t speedIndex = -888;  // pastSpeedIndex; also the run speed index r(k)
  std::int16_t last3FIndex = -888;
  std::int16_t firstHalfIndex = -888;
  std::int16_t predicted = -888;
  std::int16_t markCode = 88;
  std::int16_t level = -888;
  std::int16_t raceIndex = -888;
  std::int16_t turfCourseIndex = -888;  // pastInt7737
  std::int16_t dirtCourseIndex = -888;  // pastCourseIndex
  std::string timeDiff = "   ";         // pastTimeDiffIndex, 3 characters
  std::int16_t vunPoint = -888;
  bool resultsRead = false;
  std::optional<std::int16_t> speedValue;    // the adjusted speed index when it is real
  std::optional<std::int16_t> paceDayValue;  // the pace-day index when it is real
  std::optional<std::int16_t> vunValue;      // the VUN value (level less time behind)
};

// A run the horse does not have.
PastRunCells absentRun();
// A run whose results are not registered: -888, mark 88, time "-88".
PastRunCells runWithoutResults();
// A run with its results read; a is the weight adjustment. The time behind
// the winner is scaled by the distance coefficient of the race (a distance
// of 0 is error 11).
PastRunCells runWithResults(const RunResults& results, double a);

// What the runner's own figures are derived from (runner_rankings.h).
struct PastRunLists {
  std::array<std::int16_t, 5> runSpeed{-888, -888, -888, -888, -888};  // r(1..5)
  std::vector<std::int16_t> speedValues;   // real adjusted speed indices, run order
  std::vector<std::int16_t> paceDayValues; // real pace-day indices, run order
  std::vector<std::int16_t> vunValues;     // VUN values, run order
  std::int16_t previousVunPoint = -888;    // the VUN point of run 1 when its results were read
};

PastRunLists pastRunLists(const std::array<PastRunCells, 5>& runs);

}  // namespace gallopex::figures
