// Predicted values, race levels, time values, day track values, speed
// indices and course statistics, with the worked figures of the pass.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "results/base_times.h"
#include "results/course_statistics.h"
#include "results/day_track_values.h"
#include "results/history_values.h"
#include "results/speed_indices.h"
#include "results/time_values.h"

namespace gallopex {
namespace {

// History runs, newest first; every run has its race key.
NewestRuns runs(std::initializer_list<int> values) {
  NewestRuns r;
  std::size_t k = 0;
  for (int v : values) r[k++] = {true, static_cast<std::int16_t>(v)};
  return r;
}

RaceValues raceValues(std::initializer_list<int> values) {
  RaceValues r;
  int i = 0;
  for (int v : values) r(++i) = static_cast<std::int16_t>(v);
  return r;
}

TEST(PredictedValue, FromTheCountingRunsNewestFirst) {
  struct Case {
    std::initializer_list<int> history;
    int expected;
  };
  const Case cases[] = {
      {{40, 35, 50, 20, 30}, 39},  // sorted 50 40 35 30 20, R = 40: CInt((37.5 + 40) / 2)
      {{50, 30, 36}, 46},          // R = 50: CInt((43 + 50) / 2) = CInt(46.5), half to even
      {{41, 40}, 41},              // two runs: their larger one
      {{33}, 33},
      {{}, -666},
      // Markers are never numbers: the counting runs are taken on their own.
      {{-555, -555, 30, 20, 10}, 28},  // as 30, 20, 10: R = 30, CInt((25 + 30) / 2) = 28 (27.5 to even)
      {{-777, 25}, 25},                 // one counting run
      {{-999, 40, 20}, 40},             // as 40, 20: R = 40
      {{-555, -666, -777, -888}, -666}, // nothing counts
      {{50, -555, 60}, 60},             // as 50, 60: R = 60, CInt((60 + 60) / 2)
  };
  for (const auto& c : cases) EXPECT_EQ(predictedValueOf(runs(c.history)), c.expected);

  // A slot without a 12-digit key does not count, whatever its value.
  NewestRuns r = runs({20, 40});
  r[0].keyed = false;
  EXPECT_EQ(predictedValueOf(r), 40);
}

TEST(PredictedRanksAndRaceLevel, FromFullyOrderedLists) {
  // 10, 30, 20, 40: ranks 4, 2, 3, 1 (a single sweep would rank 20 above 30).
  EXPECT_EQ(predictedRanksOf(raceValues({10, 30, 20, 40}), 4)(2), 2);
  EXPECT_EQ(predictedRanksOf(raceValues({10, 30, 20, 40}), 4)(3), 3);
  EXPECT_EQ(predictedRanksOf(raceValues({10, 30, 20, 40}), 4)(1), 4);
  EXPECT_EQ(predictedRanksOf(raceValues({10, 30, 20, 40}), 4)(4), 1);
  // Equal values are ranked in the order the sort leaves them.
  const RaceValues tied = predictedRanksOf(raceValues({-666, 5, -666, 5}), 4);
  EXPECT_EQ(tied(2), 1);
  EXPECT_EQ(tied(4), 2);
  EXPECT_EQ(tied(1), 3);
  EXPECT_EQ(tied(3), 4);
  EXPECT_EQ(predictedRanksOf(raceValues({7}), 1)(1), 1);
  EXPECT_EQ(predictedRanksOf(RaceValues{}, 0)(1), 0);  // a race without runners ranks nobody

  struct Case {
    std::initializer_list<int> values;
    int n;
    int expected;
  };
  const Case levels[] = {
      {{10, 30, 20, 40}, 4, 20},                  // (30 + 20 + 10) / 3
      {{0, 30, 40, 10, 20, 50, 60}, 7, 40},       // (50 + 40 + 30) / 3
      {{50, 40, 30, -666, -666}, 5, -666},        // the 4th best is no value
      {{7}, 1, -666},                             // fewer than four runners
      {{60, 50, 40, 30, 20, -666, -666, -666, -666, -666, -666, -666}, 12, -666},  // only five rated
      {{60, 50, 40, 30, 20, 10, -666}, 7, 40},    // six rated runners are enough
      {{10, 11, 11, 12}, 4, 11},                  // (11 + 11 + 10) / 3 = 10.67
  };
  for (const auto& c : levels) EXPECT_EQ(raceLevelOf(raceValues(c.values), c.n), c.expected);
}

TEST(BaseTimes, RowsCoefficientsAndLookups) {
  BaseTimeRecord table;
  for (int row = 0; row < 100; ++row)
    for (int col = 0; col < 19; ++col)
      table.set(BaseTimeLayout::baseTimes, col, row, static_cast<std::int16_t>(100 * row + col));
  struct Case {
    Surface surface;
    long distance;
    long venue;
    int b, b2;
  };
  const Case cases[] = {
      {Surface::Turf, 2700, 5, 1505, 5505},
      {Surface::Dirt, 2700, 5, 3505, 7505},
      {Surface::Turf, 3600, 0, 1900, 5900},
      {Surface::Dirt, 1000, 9, 2009, 6009},
  };
  for (const auto& c : cases) {
    const auto b = lookupBaseTime(table, c.surface, c.distance, c.venue);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->baseTime, c.b);
    EXPECT_EQ(b->secondBase, c.b2);
  }
  EXPECT_FALSE(lookupBaseTime(table, Surface::Dirt, 1150, 0));
  EXPECT_THROW(lookupBaseTime(table, Surface::Turf, 1600, 19), vb::Error);
  const auto c1 = lookupClassAdjustments(table, Surface::Dirt, 2, 3);
  ASSERT_TRUE(c1);
  EXPECT_EQ(c1->first, 8503);
  EXPECT_EQ(c1->second, 9503);
  EXPECT_EQ(lookupClassAdjustments(table, Surface::Turf, 16000, 0)->first, 8300);
  EXPECT_EQ(lookupClassAdjustments(table, Surface::Turf, 4, 0)->second, 9400);
  EXPECT_FALSE(lookupClassAdjustments(table, Surface::Turf, 10000, 0));

  EXPECT_EQ(distanceCoefficient(1500), 1.1f);
  EXPECT_EQ(distanceCoefficient(1800), 0.9f);
  EXPECT_EQ(distanceCoefficient(2700), static_cast<float>(1600.0 / 2700.0));
  EXPECT_EQ(distanceCoefficient(1150), static_cast<float>(1600.0 / 1150.0));
  EXPECT_EQ(distanceCoefficient(0), 0.0f);
}

TEST(RaceTimeValues, ValueAndIndexRoundInSinglePrecisionHalfToEven) {
  EXPECT_EQ(raceValueOf(970, 958, 1.0f, -10), 22);
  EXPECT_EQ(raceIndexOf(22, 30, -30), -38);
  EXPECT_EQ(raceIndexOf(22, -666, -30), 22);
  EXPECT_EQ(raceValueOf(105, 100, 0.5f, 0), 2);  // 2.5 to even
  EXPECT_EQ(raceValueOf(107, 100, 0.5f, 0), 4);  // 3.5 to even
  EXPECT_EQ(raceValueOf(115, 100, 1.1f, 0), 17);  // 16.5000004
  EXPECT_EQ(raceValueOf(115, 100, 0.9f, 0), 13);  // 13.4999996
  EXPECT_EQ(runTimeTenths("1352"), 952);
  EXPECT_THROW(raceValueOf(-32000, 1000, 1.0f, 0), vb::Error);  // 16-bit difference

  EXPECT_EQ(raceKindOf("11600"), RaceKind::Untimed);
  EXPECT_EQ(raceKindOf("01000"), RaceKind::Turf);
  EXPECT_EQ(raceKindOf("00000"), RaceKind::Dirt);
  EXPECT_EQ(raceKindOf("02000"), RaceKind::Other);
  EXPECT_EQ(raceKindOf("21000"), RaceKind::Other);
  EXPECT_THROW(raceKindOf(" 1000"), vb::Error);
}

TEST(DayTrackValues, FromFullyOrderedListsAndZeroWithoutRaces) {
  struct Case {
    std::initializer_list<int> entries;
    int expected;
  };
  const Case cases[] = {
      {{5, -3, 12, 0, 7}, 6},
      {{10, 20, 30, 60, 40, 50, 70, 80}, 65},  // (70 + 60) / 2: the list is fully ordered
      {{30, 20, 10, 0}, 15},
      {{1, 2, 3}, 2},
      {{4, 1}, 2},
      {{3, 0}, 2},
      {{-3, -4}, -4},
      {{-7}, -7},
      {{}, 0},
  };
  for (const auto& c : cases) {
    UpperClassDayLists::List list;
    int n = 0;
    for (int v : c.entries) list(++n) = static_cast<std::int16_t>(v);
    EXPECT_EQ(dayTrackValueOf(list, n), c.expected);
  }
  // The value and index lists are sorted each on its own.
  UpperClassDayLists lists;
  lists.startDay();
  const int values[] = {30, 20, 10, 0};
  const int indices[] = {-10, 25, 5, 0};
  for (int i = 0; i < 4; ++i)
    lists.add(Surface::Turf, static_cast<std::int16_t>(values[i]), static_cast<std::int16_t>(indices[i]));
  lists.add(Surface::Dirt, 9, -9);
  const DayTrackValues d = dayTrackValuesOf(lists);
  EXPECT_EQ(d.turfValue, 15);
  EXPECT_EQ(d.turfIndex, 2);
  EXPECT_EQ(d.dirtValue, 9);
  EXPECT_EQ(d.dirtIndex, -9);
  for (int i = 0; i < 11; ++i) lists.add(Surface::Dirt, 0, 0);
  EXPECT_THROW(lists.add(Surface::Dirt, 0, 0), vb::Error);  // a 13th race of one surface
}

TEST(SpeedIndices, WorkedRunners) {
  ClassPace pace;
  updateClassPace(pace, 5000);
  EXPECT_EQ(pace.adjustment, -5);
  EXPECT_EQ(pace.floor, -22);
  updateClassPace(pace, 10000);  // no entry: kept
  EXPECT_EQ(pace.floor, -22);

  SpeedRace turf1600{.baseTime = 970, .secondBase = 30, .distance = 1600, .k = 1.0f, .dayIndex = 10, .dayValue = 4,
                     .pace = pace};
  RunnerIndices x = runnerIndicesOf(turf1600, "1352", "355");
  EXPECT_TRUE(x.timed);
  EXPECT_EQ(x.speed, 8);
  EXPECT_EQ(x.threeF, 4);
  EXPECT_EQ(x.pace, 4);
  EXPECT_EQ(x.paceLevel, -21);
  EXPECT_EQ(x.workSpeed, 14);

  SpeedRace turf1200{.baseTime = 700, .secondBase = 40, .distance = 1200, .k = 1.4f, .dayIndex = 12,
                     .dayValue = -6, .pace = pace};
  x = runnerIndicesOf(turf1200, "1125", "360");
  EXPECT_EQ(x.pace, -28);
  EXPECT_EQ(x.threeF, -19);
  EXPECT_EQ(x.speed, -41);
  EXPECT_EQ(x.workSpeed, -23);
  EXPECT_EQ(x.paceLevel, -63);

  // A blank time or a blank last three furlongs gives no index.
  for (auto [time, last3F] : {std::pair{"    ", "355"}, std::pair{"1352", "   "}}) {
    x = runnerIndicesOf(turf1600, time, last3F);
    EXPECT_FALSE(x.timed);
    EXPECT_EQ(x.speed, -555);
    EXPECT_EQ(x.paceLevel, -555);
    EXPECT_EQ(x.workSpeed, -555);
  }
  EXPECT_THROW(runnerIndicesOf(turf1600, "1x52", "355"), vb::Error);

  EXPECT_TRUE(isFrontRunner(" 7"));
  EXPECT_TRUE(isFrontRunner("41"));
  EXPECT_FALSE(isFrontRunner("08"));
  EXPECT_FALSE(isFrontRunner("  "));
  EXPECT_FALSE(isFrontRunner("48"));
}

TEST(CourseStatistics, CountsPlacedRunnersByPopularityAndCorner) {
  using C = CourseAnalysisLayout;
  auto runner = [](std::string_view pop, std::string_view placing, std::string_view corner) {
    std::string s(450, ' ');
    s.replace(268 - 23, 2, pop);
    s.replace(279 - 23, 2, placing);
    s.replace(305 - 23, 2, corner);
    return s;
  };
  CourseAnalysisRecord r;
  EXPECT_EQ(distanceBand(1600), 16);
  EXPECT_EQ(distanceBand(1150), 11);
  countCourseRunner(r, Surface::Turf, 4, 16, runner("03", "01", "45"));
  EXPECT_EQ(r.count(C::turfByPopularity, 4, 16, 3), 1);
  EXPECT_EQ(r.count(C::turfByCorner, 4, 16, 5), 1);
  countCourseRunner(r, Surface::Turf, 4, 16, runner("03", "03", "30"));  // popularity only
  countCourseRunner(r, Surface::Turf, 4, 16, runner("03", "03", "  "));  // a blank code: no position
  EXPECT_EQ(r.count(C::turfByPopularity, 4, 16, 3), 3);
  EXPECT_EQ(r.count(C::turfByCorner, 4, 16, 5), 1);
  countCourseRunner(r, Surface::Dirt, 0, 11, runner("  ", "04", "  "));  // not placed: nothing read
  EXPECT_THROW(countCourseRunner(r, Surface::Dirt, 0, 27, runner("01", "01", "01")), vb::Error);
  EXPECT_THROW(countCourseRunner(r, Surface::Turf, 0, 16, runner("01", "02", "19")), vb::Error);
  EXPECT_THROW(countCourseRunner(r, Surface::Turf, 0, 16, runner("  ", "02", "01")), vb::Error);
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

TEST(SpeedIndices, PaceDayIndexAgainstTheFrontRunnersMean) {
  auto tables = std::make_unique<ResultsRunTables>();
  const char* times[] = {"1340", "1346", "1353", "1350", "    "};
  const char* corners[] = {"01", "42", "03", "10", "02"};
  for (int j = 1; j <= 5; ++j) {
    std::string s(450, ' ');
    s.replace(283 - 23, 4, times[j - 1]);
    s.replace(296 - 23, 3, "350");
    s.replace(305 - 23, 2, corners[j - 1]);
    tables->runnerStrings(1, j) = s;
  }
  tables->raceRunners(1) = 5;
  tables->raceDistance(1) = 1600;
  const RaceTimeValues time{.k = 1.0f, .hasBaseTime = true, .baseTime = 960, .secondBase = 0};
  ClassPace pace;
  updateClassPace(pace, 4);
  const RaceIndexInputs in{.kind = RaceKind::Turf, .time = &time, .day = {}, .pace = pace, .raceLevel = -666};
  ResultsRecord record;
  WorkSpeedValues work;
  fillRaceIndices(record, *tables, 1, in, RaceValues{}, RaceValues{}, work);
  using L = ResultsLayout;
  const int paces[] = {10, 4, -3, 0, -555};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(record.get(L::paceIndex, j), paces[j - 1]) << j;
  // Front runners 10, 4 and -3: mean CInt(11 / 3) = 4.
  const int paceDays[] = {106, 100, 93, 96, -555};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(record.get(L::paceDayIndex, j), paceDays[j - 1]) << j;
  EXPECT_EQ(work(5), -555);
  EXPECT_EQ(record.get(L::raceLevel), -666);

  // Without a front runner (codes 8 to 40 or blank) nobody has a pace-day
  // index; the other indices stay as they were.
  const char* noFront[] = {"10", "  ", "40", "08", "02"};
  for (int j = 1; j <= 5; ++j) tables->runnerStrings(1, j).replace(305 - 23, 2, noFront[j - 1]);
  ResultsRecord again;
  fillRaceIndices(again, *tables, 1, in, RaceValues{}, RaceValues{}, work);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(again.get(L::paceIndex, j), paces[j - 1]) << j;
    EXPECT_EQ(again.get(L::paceDayIndex, j), -555) << j;  // runner 5 (code 02) has no time
  }
}

}  // namespace
}  // namespace gallopex
