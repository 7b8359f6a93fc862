/*
 * Drives the whole intake, from a downloaded archive to stored records, with an old-format results
 * file of four races at two venues. The fixture points the download folder at a fresh folder and
 * writes base times for both venues. download_ packs saturdayFile into an archive there, and
 * runIntake answers its message boxes from the queued answers in order. The test reads back
 * results, statistics and horse-work histories, then feeds the same archive again to see the
 * already-registered question and that nothing is counted twice.
 */
#include <gtest/gtest.h>

#include "intake/intake_run.h"
#include "old_format/old_format_fixture.h"
#include "storage/course_analysis_record.h"
#include "storage/horse_work_record.h"
#include "storage/odds_analysis_record.h"
#include "support/lha_writer.h"

namespace gallopex {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using L = ResultsLayout;

// Two venues of 2001/01/06, two turf races of ten runners each, with the
// texts the result sheet shows.
std::string saturdayFile() {
  std::vector<std::string> lines;
  for (const std::string key : {"0520010101", "0620010101"}) {
    for (int n = 1; n <= 2; ++n) {
      OldRace race;
      race.meetingKey = key;
      race.raceNo = n;
      // Seeds are 100 and 200 at one venue and 1100 and 1200 at the other, so all forty runners
      // are different horses; runner 10 of seed 1200 is the AB01210 read back below.
      race.runners = tenRunners((key == "0520010101" ? 0 : 1000) + 100 * n);
      OldLine line;
      line.at(1, oldLineOf(race));
      // Byte 57 holds the title and byte 253 the payout the record shows as winPayout1; the first
      // passing order starts at byte 353.
      line.at(57, text::utf8ToSjis("ﾆｭｰｲﾔｰｽﾃｰｸｽ")).at(251, "01").at(253, "000240").at(353, "(1,2)3-4");
      // Block byte 8 starts the horse name, so runner 4 is named ｳﾏ04.
      for (int i = 1; i <= 10; ++i) line.block(i, 8, text::utf8ToSjis("ｳﾏ") + text::zeroPadded(i, 2));
      lines.push_back(line.bytes());
    }
  }
  return oldFileOf(lines);
}

struct OldFormatIntake : ::testing::Test {
  ProgramFixture p;
  fs::path download = freshDirectory("download");
  void SetUp() override {
    // With the trailing slash, archive names can be appended to the folder text; writing it to
    // settings as well means the run reads the same folder.
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
    // Turf 1600 m at both venues: base time 960, second value 30; class
    // 5000 adjustments 0.
    writeBaseTimes(p / "time.dbf", {{4, 5, 960}, {44, 5, 30}, {4, 6, 960}, {44, 6, 30}});
  }
  void download_() { writeLhaArchive(download / "sei0106.lzh", {{"ZEP_SEI.DAT", saturdayFile()}}); }
  ResultsRecord results(const std::string& key, int n) {
    ResultsRecord r;
    // There is one results file per meeting key, with race n as record n.
    RecordFile::openForReading(p / ("database\\sei_data\\" + key + ".dbf"), ResultsRecord::kSize).read(n, r);
    return r;
  }
};

TEST_F(OldFormatIntake, TheDataButtonRegistersAnOldFormatArchiveAndAsksWhenItComesAgain) {
  download_();
  // Answers are taken in the order the boxes appear; this run asks one question before the
  // completion box.
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  // On failure the second box's text is printed, which holds the error when the run did not
  // complete.
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"})) << p.ui.shown[1].text;
  EXPECT_EQ(fileNames(p / "BackUp\\2001成績").size(), 1u);
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{});
  EXPECT_EQ(fileNames(p / "ReName"), std::vector<std::string>{});
  EXPECT_EQ(fileNames(p / "Work"), std::vector<std::string>{});
  // The stored last date is the race date of the archive.
  EXPECT_EQ(p.settings.read("EndDay"), "2001/01/06");

  // What the result sheet reads, in the current layout.
  for (const std::string key : {"0520010101", "0620010101"}) {
    for (int n = 1; n <= 2; ++n) {
      const ResultsRecord r = results(key, n);
      EXPECT_EQ(r.text(L::raceNo), text::zeroPadded(n, 2));
      EXPECT_EQ(text::sjisToUtf8(text::trimRightSjis(r.text(L::raceTitle))), "ﾆｭｰｲﾔｰｽﾃｰｸｽ");
      EXPECT_EQ(r.text(L::distance), "1600");
      EXPECT_EQ(r.text(L::winPayout1), "000240");
      EXPECT_EQ(r.text(L::placePayout2), "000230");
      EXPECT_EQ(r.text(L::passingOrder1).substr(0, 8), "(1,2)3-4");
      EXPECT_EQ(text::sjisToUtf8(text::trimRightSjis(r.text(L::horseName, 4))), "ｳﾏ04");
      EXPECT_EQ(r.text(L::runTime, 1), "1346");
      EXPECT_EQ(r.text(L::jockeyName, 1), std::string(32, ' '));
      // Ten runners placed in order with the same base time: placed 2-4
      // average 1.34.8 (948), so the race value is 960 - 948 = 12.
      EXPECT_EQ(r.get(L::raceValue), 12);
      EXPECT_EQ(r.get(L::turfDayValue2), 12);
      EXPECT_EQ(r.get(L::predictedValue1, 1), -666);
    }
  }
  OddsAnalysisRecord odds;
  RecordFile::openForReading(p / "database\\seiw_data\\odds_analyze.dbf", OddsAnalysisRecord::kSize).read(1, odds);
  EXPECT_EQ(odds.get(OddsAnalysisLayout::racesAll), 4.0);
  CourseAnalysisRecord course;
  RecordFile::openForReading(p / "database\\seiw_data\\course_analyze.dbf", CourseAnalysisRecord::kSize)
      .read(1, course);
  EXPECT_EQ(course.count(CourseAnalysisLayout::turfByPopularity, 5, 16, 1), 2);
  EXPECT_EQ(course.count(CourseAnalysisLayout::turfByCorner, 6, 16, 3), 2);
  const auto works = RecordFile::openForReading(p / "database\\umaw_data\\kyousouba_w.dbf", HorseWorkRecord::kSize);
  // Four races of ten different horses make forty histories.
  EXPECT_EQ(works.recordCount(), 40);
  HorseWorkRecord h;
  works.read(40, h);
  EXPECT_EQ(h.text(HorseWorkLayout::horseId), "AB01210");
  // A history's race key is the meeting key followed by the two-digit race number.
  EXPECT_EQ(h.text(HorseWorkLayout::recentRaceKeys, 1), "062001010102");
  EXPECT_EQ(h.get(HorseWorkLayout::recentPredictedRank, 1), 10);

  // The same archive again: the already-registered question; Yes updates
  // the records only and sets the archive aside.
  download_();
  // Cleared so that the titles checked below come only from the second run.
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok, Answer::Yes};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾃﾞｰﾀ間隔ﾁｪｯｸ", "処理完了"}));
  EXPECT_EQ(p.ui.shown[1].text.substr(0, p.ui.shown[1].text.find('\r')), "このﾃﾞｰﾀはすでに登録されています。");
  // Setting the archive aside puts it in Err-BackUp instead of the year folder.
  EXPECT_EQ(fileNames(p / "Err-BackUp").size(), 1u);
  EXPECT_EQ(results("0520010101", 1).get(L::raceValue), 12);
  RecordFile::openForReading(p / "database\\seiw_data\\odds_analyze.dbf", OddsAnalysisRecord::kSize).read(1, odds);
  EXPECT_EQ(odds.get(OddsAnalysisLayout::racesAll), 4.0);  // not counted twice
}

}  // namespace
}  // namespace gallopex
