/*
 * Checks the odds and course analysis screens built from statistics records. A race is classed by
 * its field size and the odds of its marked favourites, and that class selects the rates, bar
 * widths and totals shown from an odds statistics record. The course view is picked by venue,
 * distance band and turf or dirt flag, with out-of-range bands raising VB subscript errors. The
 * RegisteredStatistics fixture supplies statistics already registered from races, so the views can
 * be checked against real counts; reading statistics that were never written must yield empty
 * records without creating files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "exports/course_analysis.h"
#include "exports/odds_analysis.h"
#include "storage/record_file.h"
#include "registered_statistics.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using L = OddsAnalysisLayout;
using testing::race;
using testing::RegisteredStatistics;

TEST(OddsAnalysisClass, FieldSizeAndTheFavouritesOddsAgainstThisWindowsTable) {
  struct Case {
    OddsAnalysisInput in;
    OddsClass cls;
  } cases[] = {
      {race(8, "1.9", "4.0"), {8, 1}},
      {race(5, "1.9", "4.0"), {8, 1}},
      {race(11, "1.9", "4.0"), {11, 1}},
      {race(11, "1.9", "4.3"), {11, 1}},  // the registration would file it as "B"
      {race(9, "2.2", "4.0"), {9, 3}},
      {race(9, "2.1", "4.2"), {9, 2}},
      {race(14, "2.6", "4.7"), {14, 4}},
      {race(20, "2.5", "4.7"), {18, 1}},
      {race(20, "2.5", "4.8"), {18, 2}},
      {race(12, "3.0", "2.4", 7, 3), {12, 3}},
  };
  // Field sizes are bucketed: 5 runners are classed with 8, and 20 with 18.
  for (const auto& c : cases) EXPECT_EQ(classifyOddsRace(c.in), std::optional(c.cls)) << c.in.state.runnerCount;

  // Two rows marked "◎": the lower row decides.
  auto twice = race(10, "1.5", "3.0");
  // The second "◎", lower on the card and at 3.5, sets the class instead of the one at 1.5.
  twice.marks[5] = "◎";
  twice.odds[5] = "3.5";
  EXPECT_EQ(classifyOddsRace(twice), std::optional(OddsClass{10, 3}));
  // No "○" (odds not entered): no class.
  EXPECT_EQ(classifyOddsRace(race(10, "1.5", "", 1, 0)), std::nullopt);
  // A marked row whose odds are no number, a runner count that is none.
  EXPECT_THROW(classifyOddsRace(race(10, "取消", "3.0")), vb::Error);
  // Odds that are no number, whether "取消" or empty, throw rather than giving no class.
  EXPECT_THROW(classifyOddsRace(race(10, "", "3.0")), vb::Error);
  auto empty = race(10, "1.5", "3.0");
  empty.state.runnerCount.clear();
  EXPECT_THROW(classifyOddsRace(empty), vb::Error);
}

TEST(OddsAnalysisView, RatesRoundHalfToEvenPerMille) {
  // Per-mille rounding half to even: 1/16 × 1000 = 62.5 → 62 → "6.2%", and 3/16 gives 187.5 → 188.
  // On the 500 scale, 1/16 gives 31.25 → 31 → "3.1%".
  EXPECT_EQ(rateText(1, 16, 1000), "6.2%");
  EXPECT_EQ(rateText(3, 16, 1000), "18.8%");
  EXPECT_EQ(rateText(1, 16, 500), "3.1%");
  EXPECT_EQ(rateText(16, 16, 1000), "100%");
  EXPECT_EQ(rateText(16, 16, 500), "50%");
  EXPECT_EQ(rateText(0, 16, 1000), "0%");
  // A count of 0 out of 0 shows 0% instead of dividing by zero.
  EXPECT_EQ(rateText(0, 0, 1000), "0%");

  OddsAnalysisRecord st;
  st.set(L::racesAll, 40.0);
  // Sums are stored in units of 100 000 000 yen. Totals divide them back: 40 races at 45000 give a
  // mean that does not fit 16 bits.
  st.set(L::payoutSumAll, 40 * 45000 / 100000000.0);  // a mean beyond 16 bits
  st.set(L::races, 12, 2, 16.0);
  // The class mean is (16 × 1230 + 8)/16 = 1230.5, which rounds half to even to 1230.
  st.set(L::payoutSums, 12, 2, (16 * 1230 + 8) / 100000000.0);
  st.set(L::quinellaPayBand2, 12, 2, std::int16_t{16});
  st.set(L::quinellaPopBand1, 12, 2, std::int16_t{1});
  st.set(L::placePayBand7, 12, 2, std::int16_t{23});
  st.set(L::winPop1, 12, 2, std::int16_t{16});
  st.set(L::winPop18, 12, 2, std::int16_t{1});
  const OddsAnalysisView v = oddsAnalysisView(st, {12, 2});
  EXPECT_EQ(v.quinellaPayBands[0].text, "0%");
  // Bar widths run from 510 at 0% to 3000 at 100%. Win popularity uses the 500 scale, so 16 of 16
  // races is 50% and 510 + 2490/2 = 1755.
  EXPECT_EQ(v.quinellaPayBands[0].width, 510);
  EXPECT_EQ(v.quinellaPayBands[1].text, "100%");
  EXPECT_EQ(v.quinellaPayBands[1].width, 3000);
  EXPECT_EQ(v.quinellaPopBands[0].text, "6.2%");
  // Place payout bands are shown as raw counts, not rates.
  EXPECT_EQ(v.placePayBands[6], "23");
  EXPECT_EQ(v.winPops[0].text, "50%");
  EXPECT_EQ(v.winPops[0].width, 1755);
  EXPECT_EQ(v.winPops[17].text, "3.1%");
  EXPECT_EQ(v.totals, (std::array<std::string, 4>{"40", "45000", "16", "1230"}));

  // A class without races: 0% bars and no mean.
  const OddsAnalysisView none = oddsAnalysisView(st, {13, 2});
  EXPECT_EQ(none.winPops[0].text, "0%");
  EXPECT_EQ(none.winPops[0].width, 510);
  EXPECT_EQ(none.totals, (std::array<std::string, 4>{"40", "45000", "0", "－"}));
  const OddsAnalysisView empty = oddsAnalysisView(OddsAnalysisRecord{}, {8, 1});
  EXPECT_EQ(empty.totals, (std::array<std::string, 4>{"0", "－", "0", "－"}));
}

TEST(AnalysisStatistics, AreReadWithoutCreatingTheFiles) {
  testing::ProgramFixture fx;
  // A fresh program folder yields all-zero records.
  EXPECT_EQ(readOddsStatistics(fx.ctx.folder).bytes(), OddsAnalysisRecord{}.bytes());
  EXPECT_EQ(readCourseStatistics(fx.ctx.folder).bytes(), CourseAnalysisRecord{}.bytes());
  // Nothing is created in the statistics folder by reading.
  EXPECT_TRUE(testing::fileNames(fx / "database\\seiw_data").empty());
}

TEST_F(RegisteredStatistics, TheOddsAnalysisShowsTheClassOfTheShownRace) {
  // Four runners, "◎" at 2.3 ("B") and "○" at 2.3 ("A"): class (8, BA),
  // which holds both races of four runners.
  const auto cls = classifyOddsRace(race(4, "2.3", "2.3"));
  // Four runners are classed with field size 8.
  ASSERT_EQ(cls, std::optional(OddsClass{8, 3}));
  const OddsAnalysisView v = oddsAnalysisView(readOddsStatistics(fx.ctx.folder), *cls);
  EXPECT_EQ(v.quinellaPayBands[0].text, "100%");  // 500 yen in both
  EXPECT_EQ(v.quinellaPayBands[1].text, "0%");
  EXPECT_EQ(v.quinellaPopBands[0].text, "100%");
  EXPECT_EQ(v.placePayBands[0], "4");
  EXPECT_EQ(v.winPops[0].text, "50%");
  EXPECT_EQ(v.winPops[1].text, "50%");
  EXPECT_EQ(v.winPops[2].text, "0%");
  EXPECT_EQ(v.totals[0], "3");
  EXPECT_EQ(v.totals[2], "2");
}

TEST_F(RegisteredStatistics, TheCourseAnalysisShowsTheRaceCourse) {
  RaceCardStateCells s;
  s.raceIndex = "0";
  s.venueDigit = "4";
  s.distance = "1600";
  s.courseFlags = "1001";
  // A first flag character of "1" selects turf and "0" selects dirt; distance 1600 gives band 16.
  const auto turf = courseAnalysisView(readCourseStatistics(fx.ctx.folder), s);
  ASSERT_TRUE(turf);
  // The first three of the 1600 m races at 東京, by corner and by popularity.
  std::array<std::string, 18> corner, popularity;
  corner.fill("0");
  popularity.fill("0");
  corner[1] = corner[4] = corner[9] = "2";
  popularity[0] = popularity[1] = popularity[2] = "2";
  EXPECT_EQ(turf->byCorner, corner);
  EXPECT_EQ(turf->byPopularity, popularity);

  s.courseFlags = "0";
  s.distance = "1200";
  const auto dirt = courseAnalysisView(readCourseStatistics(fx.ctx.folder), s);
  ASSERT_TRUE(dirt);
  EXPECT_EQ(dirt->byPopularity[0], "1");
  EXPECT_EQ(dirt->byCorner[0], "1");
}

TEST(CourseAnalysisKey, DistanceBandsAndSurfaces) {
  CourseAnalysisRecord st;
  st.addOne(CourseAnalysisLayout::dirtByCorner, 5, 11, 3);
  st.addOne(CourseAnalysisLayout::turfByPopularity, 9, 36, 18);
  st.addOne(CourseAnalysisLayout::dirtByPopularity, 0, 26, 1);
  RaceCardStateCells s;
  s.raceIndex = "0";
  auto view = [&](std::string venue, std::string distance, std::string flags) {
    s.venueDigit = std::move(venue);
    s.distance = std::move(distance);
    s.courseFlags = std::move(flags);
    return courseAnalysisView(st, s);
  };
  // The distance band is distance/100: 1150 → 11, 3600 → 36, 2600 → 26. The views are 1-based, so
  // corner 3 is byCorner[2] and popularity 18 is byPopularity[17].
  EXPECT_EQ(view("5", "1150", "0100")->byCorner[2], "1");
  EXPECT_EQ(view("9", "3600", "1000")->byPopularity[17], "1");
  EXPECT_EQ(view("0", "2600", "0000")->byPopularity[0], "1");
  // A flag of "2" is neither turf nor dirt, so there is no view.
  EXPECT_FALSE(view("0", "2600", "2000"));  // neither turf nor dirt
  auto error = [&](std::string venue, std::string distance, std::string flags) {
    try {
      view(std::move(venue), std::move(distance), std::move(flags));
    } catch (const vb::Error& e) {
      return e.number();
    }
    return 0;
  };
  // 2700 m dirt, 3700 m turf and 900 m fall outside the record's bands and raise a subscript
  // error; an empty venue is no number.
  EXPECT_EQ(error("0", "2700", "0000"), vb::kSubscript);
  EXPECT_EQ(error("0", "3700", "1000"), vb::kSubscript);
  EXPECT_EQ(error("0", "0900", "1000"), vb::kSubscript);
  EXPECT_EQ(error("", "1600", "1000"), vb::kTypeMismatch);
}

}  // namespace
}  // namespace gallopex
