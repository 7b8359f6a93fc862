#pragma once
// The runner's own figures, derived from its past-run lists: VUN point,
// best speed index of the last two runs (prevValue), runner level
// (runnerInt3865), SP figure (spIndex) and running-style value; and the
// rankings of a race by those figures with its race level.
//
// The race-card registration derives each runner's figures right after
// its past runs (RaceFigureSteps::visitRunner) and ranks the race after
// its last runner (RaceFigureSteps::finishRace). Rankings reorder lists of
// runner numbers only: every runner keeps its own values. Sentinels are
// never averaged and rank below every real figure.

#include <cstdint>
#include <vector>

#include "racecard_registration/figures/figure_rules.h"
#include "racecard_registration/figures/past_run_figures.h"

namespace gallopex::figures {

struct RunnerOwnFigures {
  std::int16_t vunPoint = -888;          // vunPoint
  std::int16_t previousVunPoint = -888;  // ranked into prevMark2
  std::int16_t bestOfLastTwo = -666;     // prevValue
  std::int16_t level = -666;             // runnerInt3865
  std::int16_t sp = -666;                // spIndex
  std::int16_t runningStyle = -555;      // runningStyleValue
};

// VUN point from the VUN values: -888 none; 1-2 values the highest; 3-4 the
// mean of the two highest; 5 the mean of the three highest.
std::int16_t vunPointOf(const std::vector<std::int16_t>& vunValues);
// The better of the last two runs' speed indices, from real values only;
// -666 when neither is real.
std::int16_t bestOfLastTwo(std::int16_t run1, std::int16_t run2);
// Runner level from the real speed indices: -666 none; 1-2 the highest;
// 3 the mean of the two highest; 4-5 the mean of the 2nd and 3rd.
std::int16_t runnerLevelOf(const std::vector<std::int16_t>& speedValues);
// Running-style value from the real pace-day indices, as the runner level
// but -555 when there is none.
std::int16_t runningStyleOf(const std::vector<std::int16_t>& paceDayValues);
// SP figure: the mean of best-of-two and level, either alone, or -666.
std::int16_t spFigureOf(std::int16_t best, std::int16_t level);

RunnerOwnFigures deriveRunnerFigures(const PastRunLists& lists);

struct RaceRankings {
  RunnerRanks vunMark;      // by VUN point
  RunnerRanks prevMark2;    // by the previous run's VUN point
  RunnerRanks spMark;       // by SP figure
  RunnerRanks levelMark;    // runnerInt3901, by runner level
  RunnerRanks prevMark;     // by best of the last two runs
  std::int16_t raceLevel = -666;
};

// Race level from the runner levels in ranked order: the mean of the 2nd,
// 3rd and 4th when all three are real, else -666.
std::int16_t raceLevelOf(const RunnerValues<std::int16_t>& levels, const RunnerOrder& order, int n);

// Ranks runners 1..n (1 = highest figure) and works out the race level.
RaceRankings rankRunners(const RunnerValues<RunnerOwnFigures>& figures, int n);

}  // namespace gallopex::figures
