// A dirt race through the old-format pass: its course statistics, its
// base-time rows and class corrections, and the corrections that the next
// race of a class without a row inherits across surfaces and course-days.
#include <gtest/gtest.h>

#include "old_format/old_format_fixture.h"
#include "storage/course_analysis_record.h"

namespace gallopex {
namespace {

using namespace testing;
using L = ResultsLayout;
using C = CourseAnalysisLayout;

constexpr const char* kDay1 = "0520010101";  // 中山 2001/01/06
constexpr const char* kDay2 = "0520010102";  // 中山 2001/01/07

OldRunner placed(int place, const std::string& time, const std::string& corner) {
  OldRunner r;
  r.horseId = "EF" + text::zeroPadded(place, 5);
  r.placing = text::zeroPadded(place, 2);
  r.popularity = r.placing;
  r.winOdds = "000" + text::zeroPadded(10 * place + 5, 2);
  r.runTime = time;
  r.corner = corner;
  return r;
}

std::string line(const char* key, const char* date, const std::string& surface, const std::string& distance,
                 const std::string& classCode, std::vector<OldRunner> runners) {
  OldRace race;
  race.meetingKey = key;
  race.date = date;
  race.surface = surface;
  race.distance = distance;
  race.classCode = classCode;
  race.runners = std::move(runners);
  return oldLineOf(race);
}

struct OldFormatDirtRace : ::testing::Test {
  OldFormatFixture f;
  void SetUp() override {
    // Venue column 5: dirt 1700 m (row 25) base 1100, second value 40;
    // dirt class-4 corrections (rows 89 and 99) 6 and 2; turf 1600 m
    // (row 4) base 960. The turf class-4 rows are left at 0.
    writeBaseTimes(f.ctx.folder / "time.dbf", {{25, 5, 1100}, {65, 5, 40}, {89, 5, 6}, {99, 5, 2}, {4, 5, 960}});
  }
};

TEST_F(OldFormatDirtRace, StatisticsRowsAndCorrectionsCarriedToTheNextCourseDay) {
  f.deliver({
      // Dirt 1700 m, class 4: the winner's corner code 43 is position 3,
      // the second's 30 counts nowhere, the third's is blank; the fourth
      // counts in the mean time only.
      line(kDay1, "20010106", "0", "1700", "00004",
           {placed(1, "1455", "43"), placed(2, "1460", "30"), placed(3, "1462", "  "), placed(4, "1465", "02")}),
      // Next day, turf, a class without a row: the dirt race's corrections stay.
      line(kDay2, "20010107", "1", "1600", "10000",
           {placed(1, "1345", "01"), placed(2, "1350", "02"), placed(3, "1350", "03"), placed(4, "1350", "04")}),
  });
  f.registerArchive();
  ASSERT_TRUE(f.ui.shown.empty()) << f.ui.shown[0].text;

  CourseAnalysisRecord c;
  RecordFile::openForReading(f.ctx.folder / "database\\seiw_data\\course_analyze.dbf", CourseAnalysisRecord::kSize)
      .read(1, c);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(c.count(C::dirtByPopularity, 5, 17, p), 1) << p;
  EXPECT_EQ(c.count(C::dirtByPopularity, 5, 17, 4), 0);
  EXPECT_EQ(c.count(C::dirtByCorner, 5, 17, 3), 1);
  EXPECT_EQ(c.count(C::dirtByCorner, 5, 17, 2), 0);  // the fourth's corner is not counted
  EXPECT_EQ(c.count(C::turfByPopularity, 5, 17, 1), 0);

  // Placed 2-4: 106.0, 106.2, 106.5 s, mean 1062.33 to 1062; base 1100;
  // (1100 - 1062) x 0.9 (single precision) - 6 = 28.2 to 28. No race level.
  const ResultsRecord dirt = f.results(kDay1, 1);
  EXPECT_EQ(dirt.get(L::raceValue), 28);
  EXPECT_EQ(dirt.get(L::raceIndex), 28);
  EXPECT_EQ(dirt.get(L::dirtDayValue2), 28);
  EXPECT_EQ(dirt.get(L::dirtCourseIndex), 28);
  EXPECT_EQ(dirt.get(L::turfDayValue2), 0);
  // The runners' pace level index takes the dirt second value (row 65).
  EXPECT_EQ(dirt.get(L::paceLevelIndex, 1), dirt.get(L::paceIndex, 1) - 40 - 10);

  // Turf, class 10000: (960 - 950) x 1.0 less the dirt race's correction 6.
  const ResultsRecord turf = f.results(kDay2, 1);
  EXPECT_EQ(turf.get(L::raceValue), 4);
  EXPECT_EQ(turf.get(L::turfDayValue2), 4);
}

TEST_F(OldFormatDirtRace, AClassWithoutARowAsTheFirstRaceHasNoCorrection) {
  f.deliver({line(kDay1, "20010106", "1", "1600", "10000",
                  {placed(1, "1345", "01"), placed(2, "1350", "02"), placed(3, "1350", "03"),
                   placed(4, "1350", "04")})});
  f.registerArchive();
  ASSERT_TRUE(f.ui.shown.empty());
  EXPECT_EQ(f.results(kDay1, 1).get(L::raceValue), 10);
}

}  // namespace
}  // namespace gallopex
