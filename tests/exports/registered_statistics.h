#pragma once
// Odds and course statistics gathered through the results registration,
// and the rows of a shown race as the odds analysis takes them.

#include <gtest/gtest.h>

#include <string>

#include "exports/odds_analysis.h"
#include "results/register_results.h"
#include "support/results_lines.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

// Statistics gathered by the results registration at 東京: turf 1600 m
// races of four runners (the bracket quinella paid 500 yen) and of nine
// runners (the quinella paid 1230 yen), and a dirt 1200 m race of four
// runners; the favourites at 2.3 each.
struct RegisteredStatistics : ::testing::Test {
  ProgramFixture fx;
  RegisteredStatistics() {
    writeSampleBaseTimes(fx);
    auto small = sampleTurfRace();
    auto nine = sampleTurfRace();
    nine.raceNo = 2;
    for (int i = 5; i <= 9; ++i)
      nine.runners.push_back({.horseId = "ab0000" + std::to_string(i), .placing = "09", .popularity = "09"});
    auto dirt = sampleDirtRace();
    dirt.meetingKey = "0420200101";
    dirt.raceNo = 3;
    registerResults(fx.ctx, stageResults(fx, resultsFiles({small, nine, dirt})));
    EXPECT_TRUE(fx.ui.shown.empty());
  }
};

// The race of n runners whose rows `first` and `second` carry the
// favourites' marks at the given odds.
inline OddsAnalysisInput race(int n, std::string firstOdds, std::string secondOdds, int first = 1, int second = 2) {
  OddsAnalysisInput in;
  in.state.raceIndex = "0";
  in.state.runnerCount = std::to_string(n);
  for (int i = 1; i <= 18; ++i) {
    in.marks[static_cast<std::size_t>(i - 1)] = "▲・・";
    in.odds[static_cast<std::size_t>(i - 1)] = "15.0";
  }
  in.marks[static_cast<std::size_t>(first - 1)] = "◎○▲ 1";
  in.odds[static_cast<std::size_t>(first - 1)] = std::move(firstOdds);
  if (second > 0) {
    in.marks[static_cast<std::size_t>(second - 1)] = "○◎・";
    in.odds[static_cast<std::size_t>(second - 1)] = std::move(secondOdds);
  }
  return in;
}

}  // namespace gallopex::testing
