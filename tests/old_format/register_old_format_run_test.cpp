/*
 * Runs old-format registration through OldFormatFixture. deliver takes lines built by courseDay,
 * registerArchive processes them, and the test reads back results, settings, message boxes and
 * backup folders. A course-day is a run of lines with one meeting key, and the stored EndDay
 * decides whether each one is registered silently or needs a question: already registered, older,
 * or six or more days later. Yes to the first two makes the run update only, keeping indices,
 * storing no date and sending the archive to Err-BackUp. Further tests cover a smaller field over
 * a larger one, bad input, missing base times, the folder setting and the race and course-day
 * limits.
 */
#include <gtest/gtest.h>

#include "old_format/old_format_fixture.h"
#include "storage/horse_work_record.h"
#include "storage/odds_analysis_record.h"

namespace gallopex {
namespace {

using testing::courseDay;
using testing::OldFormatFixture;
using L = ResultsLayout;

// Keys give venue, year, meeting and day of the meeting; kSun is day 02 of the same meeting as
// kSat.
constexpr const char* kSat = "0520010101";  // 中山, 2001/01/06
constexpr const char* kSun = "0520010102";  // 中山, 2001/01/07
constexpr const char* kSatFukushima = "0620010101";  // 福島, 2001/01/06

std::vector<std::string> weekend() {
  // These are two course-days on consecutive dates; both use courseDay's default seed, so the same
  // horses run twice.
  auto lines = courseDay(kSat, "20010106", 2);
  for (auto& l : courseDay(kSun, "20010107", 2)) lines.push_back(l);
  return lines;
}

// Two venues of one day.
std::vector<std::string> saturday() {
  auto lines = courseDay(kSat, "20010106", 2);
  // Seed 1000 gives the second venue other horses.
  for (auto& l : courseDay(kSatFukushima, "20010106", 2, 1000)) lines.push_back(l);
  return lines;
}

const std::string kAlreadyRegistered = "このﾃﾞｰﾀはすでに登録されています。";
const std::string kOlderData = "このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀより古いﾃﾞｰﾀです。";
const std::string kLongGap = "このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀから６日以上の間隔があります。";

// Returns the text up to the first carriage return, or all of it when there is none.
std::string firstLine(const MessageBoxSpec& box) { return box.text.substr(0, box.text.find('\r')); }

TEST(OldFormatRun, TwoCourseDaysAreRegisteredIndexedAndFiled) {
  OldFormatFixture f;
  f.deliver(weekend());
  f.registerArchive();

  EXPECT_TRUE(f.ui.shown.empty());
  // EndDay becomes the latest date registered, Sunday's.
  EXPECT_EQ(f.settings.read("EndDay"), "2001/01/07");
  EXPECT_EQ(f.ctx.start.lastResultsLabel, "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2001/01/07");
  // The backup is named after the Saturday date and filed under its year.
  EXPECT_TRUE(std::filesystem::exists(f.ctx.folder / "BackUp\\2001成績\\20010106SS.lzh"));
  EXPECT_FALSE(f.inReName());
  EXPECT_FALSE(f.workFileLeft());
  // The start screen's caption and progress are reset once the run ends.
  EXPECT_EQ(f.ctx.start.caption, "");
  EXPECT_EQ(f.ctx.start.progress, 0);

  HorseWorkRecord h;
  const auto works =
      RecordFile::openForReading(f.ctx.folder / "database\\umaw_data\\kyousouba_w.dbf", HorseWorkRecord::kSize);
  for (const char* key : {kSat, kSun}) {
    for (int n = 1; n <= 2; ++n) {
      const ResultsRecord r = f.results(key, n);
      EXPECT_EQ(r.text(L::raceNo), text::zeroPadded(n, 2));
      EXPECT_EQ(r.text(L::runnerCount), "10");
      // courseDay seeds race n with 100n, so runner 3 of race 1 is AB00103.
      EXPECT_EQ(r.text(L::horseId, 3), "AB00" + std::to_string(100 * n + 3));
      // A nonzero SP index shows the indexing pass ran over the race.
      EXPECT_NE(r.get(L::spIndex, 1), 0);
      // Saturday's runners have no history yet; on Sunday the same horses
      // are predicted from their one Saturday run.
      works.read(10 * (n - 1) + 1, h);
      EXPECT_EQ(r.get(L::predictedValue1, 1),
                key == kSat ? -666 : h.get(HorseWorkLayout::recentSpeedIndex, 2));
    }
  }
  EXPECT_EQ(f.results(kSat, 1).get(L::predictedValue2, 10), 10);
  // The statistics count every race, the histories every runner.
  auto odds = RecordFile::openForReading(f.ctx.folder / "database\\seiw_data\\odds_analyze.dbf", OddsAnalysisRecord::kSize);
  OddsAnalysisRecord o;
  odds.read(1, o);
  EXPECT_EQ(o.get(OddsAnalysisLayout::racesAll), 4.0);
  EXPECT_EQ(RecordFile::openForReading(f.ctx.folder / "database\\umaw_data\\kyousouba_w.dbf", HorseWorkRecord::kSize)
                .recordCount(),
            20);  // the same 20 horses ran on both days
  works.read(1, h);
  // Histories keep the latest run first: Sunday's key, then Saturday's.
  EXPECT_EQ(h.text(HorseWorkLayout::recentRaceKeys, 1), std::string(kSun) + "01");
  EXPECT_EQ(h.text(HorseWorkLayout::recentRaceKeys, 2), std::string(kSat) + "01");
}

TEST(OldFormatRun, RegisteringAgainAsksAndUpdatesOnlyKeepingTheIndices) {
  OldFormatFixture f;
  f.deliver(saturday());
  f.registerArchive();
  ASSERT_EQ(f.settings.read("EndDay"), "2001/01/06");
  // Snapshot of the first registration, compared below with the update-only pass.
  const ResultsRecord before = f.results(kSat, 1);
  ASSERT_NE(before.get(L::spIndex, 1), 0);

  // The same archive again: asked once, at the first course-day.
  f.deliver(saturday());
  f.ui.answers = {Answer::Yes};
  f.registerArchive();
  // There are two course-days of one date, yet the question comes only once.
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(firstLine(f.ui.shown[0]), kAlreadyRegistered);
  EXPECT_EQ(f.ui.shown[0].title, "ﾃﾞｰﾀ間隔ﾁｪｯｸ");
  EXPECT_EQ(f.ui.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(f.ui.shown[0].icon, MessageIcon::Question);
  // Update only: the records are written again with the indices they had,
  // no date is stored and the archive goes to Err-BackUp/.
  EXPECT_EQ(f.results(kSat, 1).bytes(), before.bytes());
  EXPECT_EQ(f.settings.read("EndDay"), "2001/01/06");
  EXPECT_TRUE(f.inErrBackUp());
  EXPECT_FALSE(f.workFileLeft());

  // No stops the run before anything is written.
  std::filesystem::remove(f.resultsFile(kSatFukushima));
  f.deliver(saturday());
  f.ui.shown.clear();
  f.ui.answers = {Answer::No};
  f.registerArchive();
  EXPECT_EQ(f.ui.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(f.resultsFile(kSatFukushima)));
  EXPECT_FALSE(f.inReName());
}

TEST(OldFormatRun, APassOverFewerRunnersLeavesTheOtherElementsAsTheyWere) {
  OldFormatFixture f;
  f.deliver(courseDay(kSat, "20010106", 1));  // ten runners
  f.registerArchive();
  // This ten-runner record holds elements 9 and 10, which the shorter pass must not touch.
  const ResultsRecord ten = f.results(kSat, 1);
  ASSERT_NE(ten.get(L::spIndex, 10), 0);

  // The race again with eight runners, dated after the last stored date.
  f.settings.write("EndDay", "2001/01/05");
  auto lines = courseDay(kSat, "20010106", 1, 500);
  // Zero-based 95 is line byte 96, the runner count, which becomes 08.
  lines[0].replace(95, 2, "08");
  // Bytes 207-214 take payout 001230 and popularity 05, where oldLineOf writes the pair for a
  // field under nine.
  lines[0].replace(206, 8, "00123005");  // the bracket quinella's payout and popularity
  f.deliver(lines);
  f.registerArchive();
  ASSERT_TRUE(f.ui.shown.empty());
  const ResultsRecord eight = f.results(kSat, 1);
  // Seed 500 makes runner 1 of race 1 AB00601.
  EXPECT_EQ(eight.text(L::horseId, 1), "AB00601");
  // -666 is the value of a runner without history, and the eighth horse is new.
  EXPECT_EQ(eight.get(L::predictedValue1, 8), -666);
  for (int i = 9; i <= 10; ++i) {
    SCOPED_TRACE(i);
    // Elements beyond the new runner count keep the values of the ten-runner pass.
    EXPECT_EQ(eight.get(L::spIndex, i), ten.get(L::spIndex, i));
    EXPECT_EQ(eight.get(L::paceDayIndex, i), ten.get(L::paceDayIndex, i));
    EXPECT_EQ(eight.get(L::predictedValue2, i), ten.get(L::predictedValue2, i));
  }
}

TEST(OldFormatRun, ASameDayCourseDayNotOnFileIsRegisteredWithoutAQuestion) {
  OldFormatFixture f;
  // EndDay already equals the race date, but this course-day has no file yet, so it registers as
  // new.
  f.settings.write("EndDay", "2001/01/06");
  f.deliver(courseDay(kSat, "20010106", 2));
  f.registerArchive();
  EXPECT_TRUE(f.ui.shown.empty());
  EXPECT_NE(f.results(kSat, 1).get(L::spIndex, 1), 0);
  EXPECT_TRUE(std::filesystem::exists(f.ctx.folder / "BackUp\\2001成績\\20010106SS.lzh"));
}

TEST(OldFormatRun, DateWindow) {
  struct Case {
    const char* endDay;
    std::vector<Answer> answers;
    std::vector<std::string> questions;  // first lines of the boxes shown
    bool indexed;                        // the pass ran and the archive went to BackUp/
    const char* endDayAfter;
  } cases[] = {
      // Six days after the last results: silent.
      {"2000/12/31", {}, {}, true, "2001/01/07"},
      // Seven days: the gap warning; OK goes on.
      {"2000/12/30", {Answer::Ok}, {kLongGap}, true, "2001/01/07"},
      // Cancel stops at once; nothing indexed, no date stored.
      {"2000/12/30", {Answer::Cancel}, {kLongGap}, false, "2000/12/30"},
      // Older data asks for each older course-day; Yes is an update only.
      {"2001/01/20", {Answer::Yes, Answer::Yes}, {kOlderData, kOlderData}, false, "2001/01/20"},
      {"2001/01/20", {Answer::Yes, Answer::No}, {kOlderData, kOlderData}, false, "2001/01/20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endDay);
    OldFormatFixture f;
    // 2000/12/31 is six days before 2001/01/06 and registers silently; 2000/12/30 is seven days
    // before and brings the gap warning.
    f.settings.write("EndDay", c.endDay);
    f.deliver(weekend());
    // Answers are used one per box; the older-data rows answer both course-days.
    f.ui.answers = {c.answers.begin(), c.answers.end()};
    f.registerArchive();
    std::vector<std::string> shown;
    for (const auto& b : f.ui.shown) shown.push_back(firstLine(b));
    EXPECT_EQ(shown, c.questions);
    EXPECT_EQ(f.settings.read("EndDay"), c.endDayAfter);
    // Only a pass that indexed files the archive under BackUp/; otherwise the archive goes to
    // Err-BackUp.
    EXPECT_EQ(std::filesystem::exists(f.ctx.folder / "BackUp\\2001成績\\20010106SS.lzh"), c.indexed);
    EXPECT_EQ(f.inErrBackUp(), !c.indexed);
    // Runner 10's second predicted value is 10 after indexing and stays 0 when the pass is
    // skipped.
    EXPECT_EQ(f.results(kSat, 1).get(L::predictedValue2, 10), c.indexed ? 10 : 0);
  }
}

TEST(OldFormatRun, ThreeVenuesOfASaturdayThenOfTheSundayAskNothing) {
  OldFormatFixture f;
  f.settings.write("EndDay", "2000/12/31");  // the Sunday before
  std::vector<std::string> lines;
  for (const std::string day : {"01", "02"})
    for (int venue = 5; venue <= 7; ++venue) {
      // Venue 5, day 01 gives the key 0520010101.
      const std::string key = "0" + std::to_string(venue) + "200101" + day;  // meeting 01, day 01 or 02
      const std::string date = day == "01" ? "20010106" : "20010107";
      // A seed of 100 times the venue keeps each venue's horses apart.
      for (auto& l : courseDay(key, date, 1, 100 * venue)) lines.push_back(l);
    }
  f.deliver(lines);
  f.registerArchive();
  EXPECT_TRUE(f.ui.shown.empty());
  EXPECT_EQ(f.settings.read("EndDay"), "2001/01/07");
  for (const char* key : {"0520010101", "0720010101", "0520010102", "0720010102"})
    EXPECT_NE(f.results(key, 1).get(L::spIndex, 1), 0) << key;
  EXPECT_TRUE(std::filesystem::exists(f.ctx.folder / "BackUp\\2001成績\\20010106SS.lzh"));
}

TEST(OldFormatRun, CancelAtTheSecondCourseDayKeepsTheFirstWithoutIndices) {
  OldFormatFixture f;
  // Saturday is one day after the stored date; Sunday's 2001/01/20 is fourteen days after Saturday
  // and brings the long-gap question, which Cancel answers.
  f.settings.write("EndDay", "2001/01/05");
  auto lines = courseDay(kSat, "20010106", 2);
  for (auto& l : courseDay(kSun, "20010120", 2)) lines.push_back(l);
  f.deliver(lines);
  f.ui.answers = {Answer::Cancel};
  f.registerArchive();
  // The first course-day's records stay, but without indices.
  EXPECT_EQ(f.results(kSat, 2).text(L::raceNo), "02");
  EXPECT_EQ(f.results(kSat, 2).get(L::spIndex, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(f.resultsFile(kSun)));
  EXPECT_EQ(f.settings.read("EndDay"), "2001/01/05");
  EXPECT_TRUE(f.inErrBackUp());
}

TEST(OldFormatRun, BadInputStopsWithTheDataErrorBox) {
  const std::string good = courseDay(kSat, "20010106", 1)[0];
  struct Case {
    const char* name;
    std::string file;
    int recordsLeft;
  } cases[] = {
      {"incomplete", testing::oldFileOf({good}) + "x", 0},
      // A line of 3175 bytes in a file of whole length.
      {"short line after a good one", testing::oldFileOf({good}) + good.substr(0, 3175) + "\r\n ", 1},
      {"bad meeting key", testing::oldFileOf({"05200101X1" + good.substr(10)}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OldFormatFixture f;
    // The results file goes straight into Work, skipping the archive.
    testing::writeFile(f.ctx.folder / "Work\\zep_sei.dat", c.file);
    f.registerArchive();
    ASSERT_EQ(f.ui.shown.size(), 1u);
    EXPECT_EQ(f.ui.shown[0].title, "ZEPﾃﾞｰﾀ不良");
    EXPECT_TRUE(f.inErrBackUp());
    EXPECT_FALSE(f.workFileLeft());
    // A record is left only when a good line came before the bad one.
    EXPECT_EQ(f.results(kSat, 1).text(L::raceNo) == "01", c.recordsLeft == 1);
    // A failed run never stores a date.
    EXPECT_FALSE(f.settings.contains("EndDay"));
  }
}

TEST(OldFormatRun, MissingBaseTimesStopBeforeAnyLine) {
  OldFormatFixture f(false);
  f.deliver(weekend());
  f.registerArchive();
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "エラー");
  EXPECT_NE(f.ui.shown[0].text.find("time.dbf"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(f.resultsFile(kSat)));
  // The archive stays in ReName and the Work file remains, so the run can be repeated.
  EXPECT_TRUE(f.inReName());
  EXPECT_TRUE(f.workFileLeft());

  // A table shorter than one record is no table either.
  testing::writeFile(f.ctx.folder / "time.dbf", std::string(100, '\0'));
  f.ui.shown.clear();
  f.registerArchive();
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "エラー");
  EXPECT_FALSE(std::filesystem::exists(f.resultsFile(kSat)));
}

TEST(OldFormatRun, BackupFolderFollowsTheFolderSetting) {
  for (int folder : {0, 1, 2}) {
    SCOPED_TRACE(folder);
    OldFormatFixture f;
    // Folder 0 files under BackUp\成績, 1 under the year folder and 2 under neither.
    f.ctx.globals.folder = static_cast<std::int16_t>(folder);
    f.deliver(courseDay(kSat, "20010106", 1));
    f.registerArchive();
    EXPECT_EQ(std::filesystem::exists(f.ctx.folder / "BackUp\\成績\\20010106SS.lzh"), folder == 0);
    EXPECT_EQ(std::filesystem::exists(f.ctx.folder / "BackUp\\2001成績\\20010106SS.lzh"), folder == 1);
    EXPECT_FALSE(f.inReName());
    EXPECT_FALSE(f.inErrBackUp());
  }
}

TEST(OldFormatRun, InterruptedKeyMakesTwoCourseDaysAndALaterLineReplacesAnEarlier) {
  OldFormatFixture f;
  auto a = courseDay(kSat, "20010106", 2);
  auto b = courseDay("0620010101", "20010106", 1);
  auto again = courseDay(kSat, "20010106", 1, 500);  // race 1 once more, other horses
  // The meeting key of kSat is interrupted by the other venue's line, so its lines form two
  // course-days, and the later race 1 follows the first.
  f.deliver({a[0], a[1], b[0], again[0]});
  f.registerArchive();
  EXPECT_TRUE(f.ui.shown.empty());
  // The later line of race 1 wins, as seed 500 gives AB00601.
  EXPECT_EQ(f.results(kSat, 1).text(L::horseId, 1), "AB00601");
  EXPECT_NE(f.results(kSat, 1).get(L::spIndex, 1), 0);
  EXPECT_NE(f.results("0620010101", 1).get(L::spIndex, 1), 0);
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

using testing::courseDay;
using testing::OldFormatFixture;
using L = ResultsLayout;

TEST(OldFormatRunLimits, TheThirtySeventhRaceUndoesTheWholePass) {
  OldFormatFixture f;
  std::vector<std::string> lines;
  // Four course-days of twelve races each: races 1-36 fit, and the thirty-seventh opens the fourth
  // day.
  const char* dates[] = {"20010106", "20010107", "20010108", "20010109"};
  for (int d = 0; d < 4; ++d)
    for (auto& l : courseDay("052001010" + std::to_string(d + 1), dates[d], 12, 1000 * d)) lines.push_back(l);
  f.deliver(lines);
  f.registerArchive();
  ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(f.ui.shown[0].text.substr(0, 2), "9\r");
  // Every record is written; the pass failed in its fourth course-day and
  // left none of its statistics, horse-work histories or date.
  EXPECT_EQ(f.results("0520010104", 12).text(L::raceNo), "12");
  EXPECT_EQ(f.results("0520010104", 1).get(L::spIndex, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(f.ctx.folder / "database\\seiw_data\\course_analyze.dbf"));
  EXPECT_FALSE(std::filesystem::exists(f.ctx.folder / "database\\umaw_data\\kyousouba_w.dbf"));
  // No horse-work file of any name is left behind.
  EXPECT_TRUE(listFiles(f.ctx.folder / "database\\umaw_data").empty());
  EXPECT_FALSE(f.settings.contains("EndDay"));
  EXPECT_TRUE(f.inReName());
  EXPECT_TRUE(f.workFileLeft());
  EXPECT_EQ(f.ctx.start.caption, "");
  EXPECT_EQ(f.ctx.start.progress, 0);
}

TEST(OldFormatRunLimits, ANinthCourseDayStopsTheRun) {
  OldFormatFixture f;
  std::vector<std::string> lines;
  // Venues 00 to 08 on one date give nine course-days of one race each.
  for (int v = 0; v <= 8; ++v)
    lines.push_back(courseDay("0" + std::to_string(v) + "20010101", "20010106", 1, 100 * v)[0]);
  f.deliver(lines);
  f.registerArchive();
  ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"エラー"});
  // The eighth course-day is registered, but the ninth is not written.
  EXPECT_EQ(f.results("0720010101", 1).text(L::raceNo), "01");
  EXPECT_FALSE(std::filesystem::exists(f.resultsFile("0820010101")));
  EXPECT_FALSE(f.settings.contains("EndDay"));
  EXPECT_TRUE(f.inReName());
}

}  // namespace
}  // namespace gallopex
