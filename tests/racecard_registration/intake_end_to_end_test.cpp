#include <gtest/gtest.h>

#include "support/card_lines.h"
#include "intake/intake_run.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "support/results_lines.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/record_file.h"
#include "support/lha_writer.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;

struct DataButton : ::testing::Test {
  testing::ProgramFixture p;
  fs::path download = testing::freshDirectory("download");
  void SetUp() override {
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
    testing::writeSampleBaseTimes(p);
  }
  RaceCardDayRecord dayRecord(std::string_view dayKey, int n) {
    RaceCardDayRecord r;
    EXPECT_TRUE(RecordFile::openForReading(raceDayFilePath(p.ctx.folder, dayKey), RaceCardDayRecord::kSize).read(n, r));
    return r;
  }
};

// Race cards of one race with the given horses, and their racehorse lines.
struct CardDelivery {
  std::string races, runners, horses;
};
CardDelivery cards(const testing::RaceLineSpec& race, const std::vector<std::string>& ids, const std::string& dataDate,
                   const std::vector<std::string>& pastHorseNos) {
  auto s = race;
  s.runners = static_cast<int>(ids.size());
  CardDelivery d;
  d.races = testing::joinLines({testing::raceLine(s)});
  std::vector<std::string> runners, horses;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(s), .horseId = ids[i]}));
    horses.push_back(testing::horseLine({.horseId = ids[i], .dataDate = dataDate, .run1Key = "042020010101",
                                         .run1HorseNo = pastHorseNos[i], .run1Date = "20200105"}));
  }
  d.runners = testing::joinLines(runners);
  d.horses = testing::joinLines(horses);
  return d;
}

TEST_F(DataButton, ResultsRacehorsesAndRaceCardsOfTwoDays) {
  // Day one: the results of 2020/01/05 (four runners, speed indices -2, -7,
  // -10, -13; pace-day indices 101, 98, 98, 100; race index and turf course
  // index 22), with the racehorses and race cards of 2020/01/12, whose
  // runners come in the reverse order of their finish.
  const auto results = testing::resultsFiles({testing::sampleTurfRace()});
  const auto one = cards({.meetingKey = "0420200102", .date = "20200112"}, {"ab00004", "ab00003", "ab00002", "ab00001"},
                         "20200105", {"04", "03", "02", "01"});
  testing::writeLhaArchive(download / "one.lzh", {{"zep_sei1.zd2", results.races},
                                                   {"zep_sei2.zd2", results.runners},
                                                   {"zep_uma.zd2", one.horses},
                                                   {"zep_den1.zd2", one.races},
                                                   {"zep_den2.zd2", one.runners}});
  // Day two: racehorses and race cards of 2020/01/13, eight days after the
  // last results: the gap question is answered OK (the default button).
  const auto two = cards({.meetingKey = "0520200102", .date = "20200113"}, {"ab00002", "cd00005"}, "20200112",
                         {"02", "  "});
  testing::writeLhaArchive(download / "two.lzh", {{"zep_uma.zd2", two.horses},
                                                   {"zep_den1.zd2", two.races},
                                                   {"zep_den2.zd2", two.runners}});
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾃﾞｰﾀ間隔ﾁｪｯｸ", "処理完了"}));
  EXPECT_EQ(p.settings.read("EndDay"), "2020/01/05");
  EXPECT_TRUE(listFiles(p / "ReName").empty());
  EXPECT_TRUE(listFiles(p / "Err-BackUp").empty());
  EXPECT_TRUE(listFiles(p / "Work").empty());

  // Day one's race-day file: the runner figures come from the results.
  const auto r = dayRecord("20200112", 1);
  EXPECT_EQ(r.text(D::raceKey), "042020010201");
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const int h = 5 - i;  // the horse's number in the past race
    const std::int16_t sp[] = {-2, -7, -10, -13};
    const std::int16_t paceDay[] = {101, 98, 98, 100};
    EXPECT_EQ(r.get(D::pastSpeedIndex, i, 1), sp[h - 1]);
    EXPECT_EQ(r.get(D::pastPredicted, i, 1), -666);
    EXPECT_EQ(r.get(D::pastMarkCode, i, 1), h);
    EXPECT_EQ(r.get(D::pastLevel, i, 1), -666);
    EXPECT_EQ(r.get(D::pastRaceIndex, i, 1), 22);
    EXPECT_EQ(r.get(D::pastInt7737, i, 1), 22);
    EXPECT_EQ(r.text(D::pastTimeDiffIndex, i, 1), h == 1 ? "000" : "   ");
    EXPECT_EQ(r.get(D::pastVunPoint, i, 1), -888);
    EXPECT_EQ(r.get(D::pastSpeedIndex, i, 2), -888);  // no second run
    EXPECT_EQ(r.get(D::weeksBetweenRuns, i, 0), 1);
    EXPECT_EQ(r.get(D::spIndex, i), sp[h - 1]);
    EXPECT_EQ(r.get(D::prevValue, i), sp[h - 1]);
    EXPECT_EQ(r.get(D::runnerInt3865, i), sp[h - 1]);
    EXPECT_EQ(r.get(D::runningStyleValue, i), paceDay[h - 1]);
    EXPECT_EQ(r.get(D::spMark, i), h);
    EXPECT_EQ(r.get(D::vunPoint, i), -888);
    EXPECT_EQ(r.text(D::jockeyText, i).substr(10), std::string(32, '0'));  // no jockey file
    EXPECT_EQ(r.get(D::dayHorseRecordNo, i), i);
  }
  EXPECT_EQ(r.get(D::raceLevel), -10);  // (-7 - 10 - 13) / 3
  EXPECT_TRUE(fs::exists(dayHorseFilePath(p.ctx.folder, "20200112")));
  EXPECT_TRUE(fs::exists(raceCardFilePath(p.ctx.folder, "0420200102")));

  // Day two: its own race-day and horse files; the venue slots are day two's.
  const auto r2 = dayRecord("20200113", 1);
  EXPECT_EQ(r2.get(D::pastSpeedIndex, 1, 1), -7);
  EXPECT_EQ(r2.get(D::pastSpeedIndex, 2, 1), -888);
  EXPECT_EQ(r2.get(D::spIndex, 2), -666);
  EXPECT_EQ(r2.get(D::spMark, 1), 1);
  RacehorseRecord h;
  RecordFile::openForReading(dayHorseFilePath(p.ctx.folder, "20200113"), RacehorseRecord::kSize).read(2, h);
  EXPECT_EQ(h.text(RacehorseLayout::horseId), "cd00005");
  EXPECT_EQ(racehorseRecordNumber(p.ctx.folder, "cd00005"), 5);
  EXPECT_EQ(p.ctx.start.recentCardList, std::vector<std::string>{"01回　中山　02日目　(01 月　13 日)  20200113"});
  EXPECT_EQ(p.settings.read("Place-1"), p.ctx.start.recentCardList[0]);
  EXPECT_EQ(p.ctx.start.venueButtons[0], "中山　");

  // Race cards alone for the day whose results are registered: refused.
  p.ui.shown.clear();
  const auto again = cards({.meetingKey = "0420200101", .date = "20200105"}, {"ab00001"}, "20200105", {"01"});
  testing::writeLhaArchive(download / "again.lzh", {{"zep_den1.zd2", again.races}, {"zep_den2.zd2", again.runners}});
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "登録確認", "ﾃﾞｰﾀ間隔ﾁｪｯｸ", "処理完了"}));
  EXPECT_FALSE(fs::exists(raceDayFilePath(p.ctx.folder, "20200105")));
  EXPECT_EQ(listFiles(p / "Err-BackUp").size(), 1u);
  // Refused before anything was written: the recent race days stay.
  EXPECT_EQ(p.ctx.start.recentCardList, std::vector<std::string>{"01回　中山　02日目　(01 月　13 日)  20200113"});
  EXPECT_EQ(p.ctx.start.venueButtons[0], "中山　");
}

}  // namespace
}  // namespace gallopex
