// What a whole results run hands to the day track values and the odds
// statistics: which races the day lists take, and the per-race payouts and
// popularities cut from the race lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "results/register_results.h"
#include "storage/odds_analysis_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "support/results_lines.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::RaceSpec;

ResultsRecord results(testing::ProgramFixture& f, int race) {
  ResultsRecord r;
  EXPECT_TRUE(RecordFile::openForReading(f / "database\\sei_data\\0420200101.dbf", L::size).read(race, r));
  return r;
}

TEST(ResultsRunDayValues, OnlyRacesOfClassCodeFourOrMoreAreListed) {
  testing::ProgramFixture f;
  testing::writeSampleBaseTimes(f);
  // Turf 1600 m at venue 04, classes 3, 5000 and 4 in race order.
  RaceSpec class3 = testing::sampleTurfRace();
  class3.classCode = "00003";
  for (auto& runner : class3.runners) runner.time = "1340";  // T = 940: V = 30 - 0
  RaceSpec class5000 = testing::sampleTurfRace();                // T = 958: V = 12 + 10
  class5000.raceNo = 2;
  RaceSpec class4 = testing::sampleTurfRace();                   // V = 12 - 0
  class4.raceNo = 3;
  class4.classCode = "00004";
  registerResults(f.ctx, testing::stageResults(f, testing::resultsFiles({class3, class5000, class4})));
  ASSERT_TRUE(f.ui.shown.empty());

  EXPECT_EQ(results(f, 1).get(L::raceValue), 30);  // the class-3 race keeps its own value
  EXPECT_EQ(results(f, 2).get(L::raceValue), 22);
  EXPECT_EQ(results(f, 3).get(L::raceValue), 12);
  // Two listed races: CInt((22 + 12) / 2); with the class-3 race it would be (30 + 22) / 2.
  for (int race = 1; race <= 3; ++race) {
    EXPECT_EQ(results(f, race).get(L::turfDayValue2), 17) << race;
    EXPECT_EQ(results(f, race).get(L::turfCourseIndex), 17) << race;
  }
}

TEST(ResultsRunDayValues, ACourseDayHoldsTwelveTimedRacesOfOneSurface) {
  // Twelve turf races of class 3 (none listed) and one dirt race go through.
  std::vector<RaceSpec> races;
  for (int n = 1; n <= 12; ++n) {
    RaceSpec race = testing::sampleTurfRace();
    race.raceNo = n;
    race.classCode = "00003";
    races.push_back(race);
  }
  RaceSpec dirt = testing::sampleTurfRace();
  dirt.raceNo = 13;
  dirt.surface = "0";
  races.push_back(dirt);
  {
    testing::ProgramFixture f;
    testing::writeSampleBaseTimes(f);
    registerResults(f.ctx, testing::stageResults(f, testing::resultsFiles(races)));
    EXPECT_TRUE(f.ui.shown.empty());
    EXPECT_EQ(f.settings.read("EndDay"), "2020/01/05");
  }
  // A thirteenth timed turf race stops the run.
  races.back().surface = "1";
  testing::ProgramFixture f;
  testing::writeSampleBaseTimes(f);
  const auto archive = testing::stageResults(f, testing::resultsFiles(races));
  registerResults(f.ctx, archive);
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "エラー");
  EXPECT_EQ(f.ui.shown[0].text.substr(0, 2), "9\r");
  EXPECT_TRUE(std::filesystem::exists(archive));
  EXPECT_FALSE(f.settings.contains("EndDay"));
}

TEST(ResultsRunOddsStatistics, PayoutsAndPopularitiesComeFromTheRaceLineByFieldSize) {
  testing::ProgramFixture f;
  testing::writeSampleBaseTimes(f);
  // Four runners: the bracket quinella (500 yen, popularity 3) and two place
  // payouts (150 and 160 yen). Favourites at 2.3: "B" for the first, "A"
  // for the second: category BA, field size 8.
  RaceSpec small = testing::sampleTurfRace();
  // Nine runners: the quinella (1230 yen, popularity 4) and three place
  // payouts (150, 160 and 170 yen); the same category, field size 9.
  RaceSpec nine = testing::sampleTurfRace();
  nine.raceNo = 2;
  for (int i = 5; i <= 9; ++i)
    nine.runners.push_back({.horseId = "ab0000" + std::to_string(i), .placing = "09", .popularity = "09"});
  registerResults(f.ctx, testing::stageResults(f, testing::resultsFiles({small, nine})));
  ASSERT_TRUE(f.ui.shown.empty());

  OddsAnalysisRecord odds;
  ASSERT_TRUE(
      RecordFile::openForReading(f / "database\\seiw_data\\odds_analyze.dbf", odds.kSize).read(1, odds));
  using O = OddsAnalysisLayout;
  EXPECT_EQ(odds.get(O::racesAll), 2.0);
  EXPECT_DOUBLE_EQ(odds.get(O::payoutSumAll), (500 + 1230) / 100000000.0);
  EXPECT_EQ(odds.get(O::races, 8, 3), 1.0);
  EXPECT_EQ(odds.get(O::races, 9, 3), 1.0);
  EXPECT_EQ(odds.get(O::quinellaPayBand1, 8, 3), 1);   // 500
  EXPECT_EQ(odds.get(O::quinellaPayBand2, 9, 3), 1);   // 1230
  EXPECT_EQ(odds.get(O::quinellaPopBand1, 8, 3), 1);   // 3
  EXPECT_EQ(odds.get(O::quinellaPopBand1, 9, 3), 1);   // 4
  EXPECT_EQ(odds.get(O::placePayBand1, 8, 3), 2);      // 150 and 160; the third is not counted
  EXPECT_EQ(odds.get(O::placePayBand1, 9, 3), 3);      // 150, 160 and 170
  EXPECT_EQ(odds.get(O::winPop1, 8, 3), 1);            // the winner was the favourite
  EXPECT_EQ(odds.get(O::winPop2, 8, 3), 1);            // the runner-up the second favourite
}

}  // namespace
}  // namespace gallopex
