// The index pass of the old format on races built to give the worked
// figures, with a base-time table of known cells.
#include <gtest/gtest.h>

#include "old_format/old_format_fixture.h"
#include "storage/course_analysis_record.h"
#include "storage/horse_work_record.h"
#include "storage/odds_analysis_record.h"

namespace gallopex {
namespace {

using namespace testing;
using L = ResultsLayout;

constexpr const char* kDay1 = "0520010101";  // 中山 2001/01/06
constexpr const char* kDay2 = "0520010102";  // 中山 2001/01/07
constexpr const char* kDay3 = "0620010102";  // 福島 2001/01/07

int serial = 0;

OldRunner runner(const std::string& placing, const std::string& time, const std::string& last3F = "335",
                 const std::string& corner = "05") {
  OldRunner r;
  r.horseId = "CD" + text::zeroPadded(++serial, 5);
  r.placing = placing;
  r.popularity = placing == "00" ? "09" : placing;
  r.winOdds = "00" + text::zeroPadded(10 + 10 * std::atoi(placing.c_str()), 3);
  r.runTime = time;
  r.last3F = last3F;
  r.corner = corner;
  return r;
}

std::string raceLine(const std::string& key, int raceNo, const std::string& date, std::vector<OldRunner> runners,
                     const std::string& surface = "1", const std::string& distance = "1600",
                     const std::string& classCode = "05000", const std::string& group = "0",
                     const std::string& kind = "0") {
  OldRace r;
  r.meetingKey = key;
  r.raceNo = raceNo;
  r.date = date;
  r.runners = std::move(runners);
  r.surface = surface;
  r.distance = distance;
  r.classCode = classCode;
  r.groupCode = group;
  r.raceKind = kind;
  return oldLineOf(r);
}

// Four runners placed 1-4 with one time: the placed mean time is that time.
std::vector<OldRunner> sameTime(const std::string& time) {
  return {runner("01", time, "335", "01"), runner("02", time, "335", "02"), runner("03", time, "335", "03"),
          runner("04", time, "335", "04")};
}

struct OldFormatPass : ::testing::Test {
  OldFormatFixture f;
  void SetUp() override {
    serial = 0;
    // Venue columns 5 and 6: turf 1600 m base 960 and second value 30,
    // dirt 1600 m base 980 and second value 20; class corrections 0.
    writeBaseTimes(f.ctx.folder / "time.dbf",
                   {{4, 5, 960}, {44, 5, 30}, {24, 5, 980}, {64, 5, 20}, {4, 6, 960}, {44, 6, 30}});
    std::vector<std::string> lines = {
        // Course-day 1. Race 1: turf, class 3 (no day group), the worked runners.
        raceLine(kDay1, 1, "20010106",
                 {runner("01", "1325", "335", "01"),    // P 10, F 25
                  runner("02", "1320", "335", "02"),    // P 15
                  runner("03", "1375", "335", "  "),    // P -40, below the floor; corner blank
                  runner("04", "1330", "335", "12"),    // P 5, not a front runner
                  runner("05", "1350", "   ", "05"),    // no last three furlongs
                  runner("06", "    ", "   ", "06")},  // no time
                 "1", "1600", "00003"),
        // Race 2: dirt, nobody placed 2-4, and no second favourite.
        raceLine(kDay1, 2, "20010106", {runner("01", "1400"), runner("00", "1410")}, "0"),
        // Race 3: a distance without a base-time row.
        raceLine(kDay1, 3, "20010106", sameTime("1100"), "1", "1150"),
        // Race 4: a surface code of no branch.
        raceLine(kDay1, 4, "20010106", sameTime("1350"), "2"),
        // Race 5: an excluded race; the last runner did not run.
        raceLine(kDay1, 5, "20010106",
                 {runner("01", "1350"), runner("02", "1351"), runner("03", "1352"), runner("00", "    ")}, "1",
                 "1600", "05000", "0", "1"),
    };
    // Course-day 2: group A with race values 3, 9, 5, 7; a group B race
    // (value 20) that does not count beside group A; a class 5000 race of
    // group code 3 (no race value).
    int n = 0;
    for (const char* time : {"1357", "1351", "1355", "1353"})
      lines.push_back(raceLine(kDay2, ++n, "20010107", sameTime(time)));
    lines.push_back(raceLine(kDay2, ++n, "20010107", sameTime("1340"), "1", "1600", "05000", "2"));
    lines.push_back(raceLine(kDay2, ++n, "20010107", sameTime("1359"), "1", "1600", "05000", "3"));
    // Course-day 3: group B only, values 1 to 5.
    n = 0;
    for (const char* time : {"1359", "1358", "1357", "1356", "1355"})
      lines.push_back(raceLine(kDay3, ++n, "20010107", sameTime(time), "1", "1600", "05000", "2"));
    f.deliver(lines);
    f.registerArchive();
    ASSERT_TRUE(f.ui.shown.empty()) << f.ui.shown[0].text;
  }
};

TEST_F(OldFormatPass, RunnerIndicesOfATurfRace) {
  const ResultsRecord r = f.results(kDay1, 1);
  struct Row {
    int runner;
    std::int16_t sp, threeF, pace, paceLevel, paceDay;
  } rows[] = {
      // Front runners 1 and 2: day mean of 10 and 15 is 12 (12.5 to even).
      {1, 35, 25, 10, -10, 98},
      {2, 40, 25, 15, -5, 103},
      // P -40 is below the class-3 floor of -30: 25 - 30.
      {3, -5, 25, -40, -60, 48},
      {4, 30, 25, 5, -15, 93},
      {5, -555, -555, -555, -555, -555},
      {6, -555, -555, -555, -555, -555},
  };
  for (const Row& x : rows) {
    SCOPED_TRACE(x.runner);
    EXPECT_EQ(r.get(L::spIndex, x.runner), x.sp);
    EXPECT_EQ(r.get(L::threeFIndex, x.runner), x.threeF);
    EXPECT_EQ(r.get(L::paceIndex, x.runner), x.pace);
    EXPECT_EQ(r.get(L::paceLevelIndex, x.runner), x.paceLevel);
    EXPECT_EQ(r.get(L::paceDayIndex, x.runner), x.paceDay);
    EXPECT_EQ(r.get(L::predictedValue1, x.runner), -666);
  }
  // Placed 2-4 ran 92.0, 97.5 and 93.0: mean 94.2; 96.0 - 94.2 = 1.8.
  EXPECT_EQ(r.get(L::raceValue), 18);
  EXPECT_EQ(r.get(L::raceIndex), 18);
  EXPECT_EQ(r.get(L::raceLevel), -666);
  EXPECT_EQ(r.get(L::turfDayValue2), 0);

  // The histories take the work speed values: F2 + P2, lifted to the floor.
  const auto works = RecordFile::openForReading(f.ctx.folder / "database\\umaw_data\\kyousouba_w.dbf", 481);
  HorseWorkRecord h;
  const std::int16_t work[] = {35, 40, -5, 30, -555, -555};
  for (int i = 1; i <= 6; ++i) {
    works.read(i, h);
    EXPECT_EQ(h.get(HorseWorkLayout::recentSpeedIndex, 1), work[i - 1]) << i;
  }
}

TEST_F(OldFormatPass, RacesWithoutATimeValueGoOnWithoutOne) {
  // No runner placed 2-4: no race value, its runners still timed.
  const ResultsRecord dirt = f.results(kDay1, 2);
  EXPECT_EQ(dirt.get(L::raceValue), 0);
  EXPECT_EQ(dirt.get(L::raceIndex), 0);
  EXPECT_NE(dirt.get(L::spIndex, 1), -555);
  EXPECT_EQ(dirt.get(L::dirtDayValue2), 0);
  // No base-time row, a surface of no branch: no value, no indices.
  for (int race : {3, 4}) {
    const ResultsRecord r = f.results(kDay1, race);
    EXPECT_EQ(r.get(L::raceValue), 0) << race;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.get(L::spIndex, i), -555) << race;
  }
  // The excluded race: no indices; its runners' histories say excluded,
  // or no time for the one that did not run.
  const ResultsRecord excluded = f.results(kDay1, 5);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(excluded.get(L::paceDayIndex, i), -555);
  EXPECT_EQ(excluded.get(L::predictedValue2, 4), 4);
  const auto works = RecordFile::openForReading(f.ctx.folder / "database\\umaw_data\\kyousouba_w.dbf", 481);
  HorseWorkRecord h;
  const int first = 6 + 2 + 4 + 4;  // runners of races 1-4
  works.read(first + 1, h);
  EXPECT_EQ(h.get(HorseWorkLayout::recentSpeedIndex, 1), -777);
  works.read(first + 4, h);
  EXPECT_EQ(h.get(HorseWorkLayout::recentSpeedIndex, 1), -555);
  works.read(first + 1 - 4, h);  // race 4, the surface of no branch
  EXPECT_EQ(h.get(HorseWorkLayout::recentSpeedIndex, 1), -555);

  // Every race was counted in the odds statistics, the one without a
  // second favourite in the all-races figures only.
  OddsAnalysisRecord odds;
  RecordFile::openForReading(f.ctx.folder / "database\\seiw_data\\odds_analyze.dbf", 3888).read(1, odds);
  EXPECT_EQ(odds.get(OddsAnalysisLayout::racesAll), 16.0);
  double classified = 0;
  for (int c = 1; c <= 4; ++c)
    for (int s = 8; s <= 18; ++s) classified += odds.get(OddsAnalysisLayout::races, s, c);
  EXPECT_EQ(classified, 15.0);
}

TEST_F(OldFormatPass, CourseStatisticsOfPlacedRunners) {
  CourseAnalysisRecord c;
  RecordFile::openForReading(f.ctx.folder / "database\\seiw_data\\course_analyze.dbf", CourseAnalysisRecord::kSize)
      .read(1, c);
  using C = CourseAnalysisLayout;
  // Course-day 1, race 1: placed 1-3 by popularity; corners 1 and 2 (the
  // third's corner is blank and counts nowhere).
  // Course-day 2: six races of placed 1-3 with corners 1-3.
  // The excluded race and the race of no branch count nowhere.
  EXPECT_EQ(c.count(C::turfByPopularity, 5, 16, 3), 1 + 6);
  EXPECT_EQ(c.count(C::turfByCorner, 5, 16, 1), 1 + 6);
  EXPECT_EQ(c.count(C::turfByCorner, 5, 16, 3), 6);
  EXPECT_EQ(c.count(C::turfByPopularity, 5, 11, 1), 1);  // 1150 m still counts, in band 11
  EXPECT_EQ(c.count(C::dirtByPopularity, 5, 16, 1), 1);
  EXPECT_EQ(c.count(C::turfByPopularity, 6, 16, 2), 5);
}

TEST_F(OldFormatPass, DayValuesFromGroupAOrElseGroupB) {
  for (int race = 1; race <= 6; ++race) {
    SCOPED_TRACE(race);
    const ResultsRecord r = f.results(kDay2, race);
    // Group A: 9, 7, 5, 3 -> the mean of the 2nd and 3rd, (7 + 5) / 2.
    EXPECT_EQ(r.get(L::turfDayValue2), 6);
    EXPECT_EQ(r.get(L::turfCourseIndex), 6);
    EXPECT_EQ(r.get(L::dirtDayValue2), 0);
  }
  const std::int16_t values[] = {3, 9, 5, 7, 20, 0};
  for (int race = 1; race <= 6; ++race) EXPECT_EQ(f.results(kDay2, race).get(L::raceValue), values[race - 1]);
  // Group B alone: 5, 4, 3, 2, 1 -> (4 + 3) / 2 = 3.5, to even 4.
  EXPECT_EQ(f.results(kDay3, 1).get(L::turfDayValue2), 4);
  EXPECT_EQ(f.results(kDay3, 5).get(L::turfCourseIndex), 4);
}

}  // namespace
}  // namespace gallopex
