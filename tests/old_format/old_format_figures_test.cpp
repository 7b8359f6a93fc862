// The worked figures of the old-format pass on the steps it shares with
// the current format, and the steps of its own (day groups, the runner
// block read as a runner of the current format).
#include <gtest/gtest.h>

#include <initializer_list>

#include "old_format/old_format_lines.h"
#include "results/base_times.h"
#include "results/history_values.h"
#include "results/old_format_day_groups.h"
#include "results/runner_stats_fields.h"
#include "results/speed_indices.h"
#include "results/time_values.h"

namespace gallopex {
namespace {

NewestRuns runs(std::initializer_list<int> values) {
  NewestRuns r;
  std::size_t k = 0;
  for (int v : values) r[k++] = {true, static_cast<std::int16_t>(v)};
  return r;
}

TEST(OldFormatFigures, PredictedValues) {
  struct Case {
    std::initializer_list<int> history;  // newest first, every run keyed
    int expected;
  } cases[] = {
      {{60, 50, 40}, 58},          // R 60: ((60 + 50) / 2 + 60) / 2 = 57.5
      {{70, 40, 65, 50, 30}, 64},  // the best left out: ((65 + 50) / 2 + 70) / 2 = 63.75
      {{-555, 50, 48}, 50},        // counting 50, 48: R 50
      {{-555, 50}, 50},            // one counting run, never the marker itself
      {{51, 50}, 51},
      {{50, 51}, 51},
      {{42, 38, 44}, 42},  // 42.5 to even
      {{}, -666},
  };
  for (const Case& c : cases) EXPECT_EQ(predictedValueOf(runs(c.history)), c.expected);
}

TEST(OldFormatFigures, RanksAndRaceLevel) {
  RaceValues v;
  const int values[] = {50, 40, 30, 20, -666, -666, 10};
  for (int i = 1; i <= 7; ++i) v(i) = static_cast<std::int16_t>(values[i - 1]);
  // Runners without a value take the last ranks.
  const RaceValues ranks = predictedRanksOf(v, 7);
  EXPECT_EQ(ranks(1), 1);
  EXPECT_EQ(ranks(7), 5);
  EXPECT_GE(ranks(5), 6);
  EXPECT_GE(ranks(6), 6);
  // The 2nd-4th best are real values, but the 6th best is none: no level.
  EXPECT_EQ(raceLevelOf(v, 7), -666);
  v(5) = 5;
  EXPECT_EQ(raceLevelOf(v, 7), 30);  // (40 + 30 + 20) / 3
  // Fewer than four real values: no level (a marker is never averaged).
  v(3) = -666;
  v(4) = -666;
  EXPECT_EQ(raceLevelOf(v, 7), -666);
}

TEST(OldFormatFigures, RaceValues) {
  // Placed 2-4 at 1.34.7, 1.35.0, 1.35.2: mean 949.67, to 950.
  EXPECT_EQ(vb::cint((947 + 950 + 952) / 3.0), 950);
  EXPECT_EQ(raceValueOf(950, 947, 1.0f, -10), 13);
  EXPECT_EQ(raceIndexOf(13, 20, -30), -37);
  EXPECT_EQ(raceIndexOf(13, -666, -30), 13);
  // 15 x the single-precision 0.9 is just below 13.5.
  EXPECT_EQ(raceValueOf(965, 950, distanceCoefficient(1800), 0), 13);
  EXPECT_EQ(distanceCoefficient(2700), static_cast<float>(1600.0 / 2700.0));

  BaseTimeRecord table;
  for (int row = 0; row < 100; ++row)
    for (int col = 0; col < 19; ++col)
      table.set(BaseTimeLayout::baseTimes, col, row, static_cast<std::int16_t>(100 * row + col));
  EXPECT_EQ(lookupBaseTime(table, Surface::Turf, 1800, 5)->baseTime, 605);
  EXPECT_EQ(lookupBaseTime(table, Surface::Turf, 2700, 5)->baseTime, 1505);
  EXPECT_EQ(lookupBaseTime(table, Surface::Dirt, 1700, 5)->baseTime, 2505);
  EXPECT_FALSE(lookupBaseTime(table, Surface::Turf, 1150, 5));
  const auto c = lookupClassAdjustments(table, Surface::Turf, 4, 5);
  EXPECT_EQ(c->first, 8405);
  EXPECT_EQ(c->second, 9405);
  EXPECT_FALSE(lookupClassAdjustments(table, Surface::Turf, 10000, 5));
}

TEST(OldFormatFigures, RunnerIndices) {
  // Class code 3 (floor -30), 1600 m, base 960: B3 360; no day values.
  ClassPace pace;
  updateClassPace(pace, 5000);
  updateClassPace(pace, 10000);  // a class without an entry keeps the last
  EXPECT_EQ(pace.adjustment, -5);
  EXPECT_EQ(pace.floor, -22);
  updateClassPace(pace, 3);
  const SpeedRace race{.baseTime = 960, .secondBase = 30, .distance = 1600, .k = 1.0f, .pace = pace};
  const RunnerIndices x = runnerIndicesOf(race, "1375", "335");  // P -40, F 25
  EXPECT_EQ(x.pace, -40);
  EXPECT_EQ(x.threeF, 25);
  EXPECT_EQ(x.speed, -5);
  EXPECT_EQ(x.workSpeed, -5);  // F2 + P2 + (floor - P) = 25 - 40 + 10
  EXPECT_FALSE(runnerIndicesOf(race, "    ", "335").timed);
  EXPECT_FALSE(runnerIndicesOf(race, "1375", "   ").timed);
  EXPECT_TRUE(isFrontRunner("43"));
  EXPECT_FALSE(isFrontRunner("  "));
}

TEST(OldFormatFigures, DayGroups) {
  EXPECT_EQ(dayGroupOf(3, "0"), DayGroup::None);
  EXPECT_EQ(dayGroupOf(4, "0"), DayGroup::A);
  EXPECT_EQ(dayGroupOf(5000, "1"), DayGroup::A);
  EXPECT_EQ(dayGroupOf(9000, " "), DayGroup::A);
  EXPECT_EQ(dayGroupOf(16000, "2"), DayGroup::B);
  EXPECT_EQ(dayGroupOf(5000, "3"), DayGroup::Refused);

  struct Case {
    std::initializer_list<int> a, b;
    int expected;
  } cases[] = {
      {{3, 9, 5, 7}, {}, 6},          // sorted 9, 7, 5, 3: (7 + 5) / 2
      {{3, 4}, {}, 4},                // 3.5 to 4
      {{2, 3}, {}, 2},                // 2.5 to 2
      {{-7}, {50}, -7},               // group A first
      {{}, {10, 20, 30, 40, 50}, 35}, // group A empty: group B
      {{}, {}, 0},                    // neither: no correction
  };
  for (const Case& c : cases) {
    for (Surface surface : {Surface::Turf, Surface::Dirt}) {
      OldFormatDayGroups g;
      g.startDay();
      for (int v : c.a) g.add(DayGroup::A, surface, static_cast<std::int16_t>(v), static_cast<std::int16_t>(-v));
      for (int v : c.b) g.add(DayGroup::B, surface, static_cast<std::int16_t>(v), static_cast<std::int16_t>(-v));
      const DayTrackValues d = g.dayValues();
      const bool turf = surface == Surface::Turf;
      EXPECT_EQ(turf ? d.turfValue : d.dirtValue, c.expected);
      EXPECT_EQ(turf ? d.dirtValue : d.turfValue, 0);  // the surfaces stay apart
    }
  }
  // The index lists are sorted on their own: -3, -9, -5, -7 give (-5 - 7) / 2.
  OldFormatDayGroups g;
  g.startDay();
  for (int v : {3, 9, 5, 7}) g.add(DayGroup::A, Surface::Turf, static_cast<std::int16_t>(v), static_cast<std::int16_t>(-v));
  EXPECT_EQ(g.dayValues().turfIndex, -6);
  // A thirteenth race in one group is error 9.
  for (int k = 5; k <= 12; ++k) g.add(DayGroup::A, Surface::Turf, 0, 0);
  EXPECT_THROW(g.add(DayGroup::A, Surface::Turf, 0, 0), vb::Error);
}

TEST(OldFormatFigures, ARunnerBlockReadsAsARunnerOfTheCurrentFormat) {
  testing::OldRace race;
  race.runners = {{"AB12345", "01", "03", "00052", "1345"}, {"ZZ00001", "02", "01", "00019", "1350"}};
  const std::string line = testing::oldLineOf(race);
  ResultsRecord record;
  fillFromOldFormatLine(record, line);
  for (int i = 1; i <= 2; ++i) {
    const RunnerStatsFields a = statsFieldsOfOldRunnerBlock(oldRunnerBlock(line, i));
    const std::string text = resultsRunnerTextOf(record, i);
    ASSERT_EQ(text.size(), 450u);
    const RunnerStatsFields b = statsFieldsOfResultsRunner(text);
    EXPECT_EQ(a.horseId, b.horseId);
    EXPECT_EQ(a.finishPosition, b.finishPosition);
    EXPECT_EQ(a.popularity, b.popularity);
    EXPECT_EQ(a.winOdds, b.winOdds);
    EXPECT_EQ(a.placing, b.placing);
  }
  EXPECT_EQ(statsFieldsOfResultsRunner(resultsRunnerTextOf(record, 1)).winOdds, "00052");
}

}  // namespace
}  // namespace gallopex
