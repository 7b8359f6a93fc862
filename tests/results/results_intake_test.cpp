// Results archives taken in through the data button.
#include <gtest/gtest.h>

#include "intake/intake_run.h"
#include "results/horse_work_history.h"
#include "support/results_lines.h"
#include "storage/course_analysis_record.h"
#include "storage/odds_analysis_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "support/lha_writer.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::RaceSpec;

// Copies a spec and moves it to another meeting key and date, so the same horses can run again on
// a later course-day.
RaceSpec race(RaceSpec r, const std::string& meetingKey, const std::string& date) {
  r.meetingKey = meetingKey;
  r.date = date;
  return r;
}

// Each test gets a program fixture and an empty download folder. The folder is set both in the
// globals and in the DownLoad setting, so intake looks for archives there.
struct ResultsIntake : ::testing::Test {
  testing::ProgramFixture p;
  std::filesystem::path download = testing::freshDirectory("download");
  void SetUp() override {
    // Base times must be in place before any run, because the race values are computed from them.
    testing::writeSampleBaseTimes(p);
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
  }
  // Packs the races and runners lines into one LHA archive as the two members zep_sei1.zd2 and
  // zep_sei2.zd2, then runs intake. The shown messages are cleared first, so the title checks see
  // only this run.
  void takeIn(const std::string& name, const std::vector<RaceSpec>& races) {
    const auto files = testing::resultsFiles(races);
    testing::writeLhaArchive(download / name, {{"zep_sei1.zd2", files.races}, {"zep_sei2.zd2", files.runners}});
    p.ui.shown.clear();
    runIntake(p.ctx);
  }
  // Reads record n of the results file for the given meeting key. A failed read is flagged by the
  // expectation, but a default record is still returned.
  ResultsRecord results(const std::string& key, int n) {
    ResultsRecord r;
    EXPECT_TRUE(RecordFile::openForReading(p / ("database\\sei_data\\" + key + ".dbf"), L::size).read(n, r));
    return r;
  }
  // The record number comes from horseWorkRecordNumber for the horse id; whether the read
  // succeeded is not checked.
  HorseWorkRecord horseWork(std::string_view horseId) {
    HorseWorkRecord r;
    RecordFile::openForReading(p / "database\\umaw_data\\kyousouba_w.dbf", HorseWorkRecord::kSize)
        .read(horseWorkRecordNumber(p.ctx.folder, horseId), r);
    return r;
  }
};

TEST_F(ResultsIntake, TwoCourseDaysThenTheNextDayReadingTheirHistories) {
  // Venue 04 (turf 1600, class 5000) and venue 05 of the same day.
  takeIn("sei0105.lzh", {testing::sampleTurfRace(), testing::sampleDirtRace()});
  // A good run shows the registration confirmation and then the completion message. On a mismatch,
  // the last message's text is printed.
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"})) << p.ui.shown.back().text;
  EXPECT_EQ(p.settings.read("EndDay"), "2020/01/05");
  // A good run leaves one backup archive in the 2020 results folder and nothing in Err-BackUp or
  // Work.
  EXPECT_EQ(listFiles(p / "BackUp\\2020成績").size(), 1u);
  EXPECT_TRUE(listFiles(p / "Err-BackUp").empty());
  EXPECT_TRUE(listFiles(p / "Work").empty());

  // Meeting keys are the venue followed by the date part, so 04 and 05 are the two venues of the
  // first day.
  const ResultsRecord a = results("0420200101", 1);
  EXPECT_EQ(a.get(L::raceValue), 22);
  EXPECT_EQ(a.get(L::turfCourseIndex), 22);
  EXPECT_EQ(a.get(L::spIndex, 1), -2);
  EXPECT_EQ(a.get(L::paceDayIndex, 1), 101);
  const ResultsRecord b = results("0520200101", 1);
  EXPECT_EQ(b.get(L::predictedValue1, 1), -2);  // from the first course-day's run
  EXPECT_EQ(b.get(L::raceLevel), -10);
  EXPECT_EQ(b.get(L::raceIndex), 14);
  EXPECT_EQ(horseWork("ab00001").get(HorseWorkLayout::recentSpeedIndex, 1), 6);

  OddsAnalysisRecord odds;
  RecordFile::openForReading(p / "database\\seiw_data\\odds_analyze.dbf", OddsAnalysisRecord::kSize).read(1, odds);
  EXPECT_EQ(odds.get(OddsAnalysisLayout::racesAll), 2.0);
  CourseAnalysisRecord course;
  RecordFile::openForReading(p / "database\\seiw_data\\course_analyze.dbf", CourseAnalysisRecord::kSize)
      .read(1, course);
  EXPECT_EQ(course.count(CourseAnalysisLayout::turfByPopularity, 4, 16, 1), 1);
  EXPECT_EQ(course.count(CourseAnalysisLayout::dirtByCorner, 5, 12, 1), 1);

  // The next day: the horses' two runs give the predicted values.
  takeIn("sei0106.lzh", {race(testing::sampleTurfRace(), "0420200102", "20200106")});
  // The second archive has one turf race under key 0420200102. Its predicted values draw on the
  // horses' runs stored by the first archive.
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"})) << p.ui.shown.back().text;
  EXPECT_EQ(p.settings.read("EndDay"), "2020/01/06");
  const ResultsRecord c = results("0420200102", 1);
  EXPECT_EQ(c.get(L::predictedValue1, 1), 6);
  EXPECT_EQ(c.get(L::predictedValue1, 4), -8);
  EXPECT_EQ(c.get(L::raceLevel), -2);
  const HorseWorkRecord h = horseWork("ab00002");
  // Slot 1 holds the new day's race key, and slot 3 holds the first day's race key.
  EXPECT_EQ(h.text(HorseWorkLayout::recentRaceKeys, 1), "042020010201");
  EXPECT_EQ(h.text(HorseWorkLayout::recentRaceKeys, 3), "042020010101");
  EXPECT_EQ(h.get(HorseWorkLayout::recentPredictedValue, 1), 3);
  // Each archive that is taken in adds one backup.
  EXPECT_EQ(listFiles(p / "BackUp\\2020成績").size(), 2u);
}

}  // namespace
}  // namespace gallopex
