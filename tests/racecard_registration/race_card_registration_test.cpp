/*
 * Runs registerRaceCards over a CardFixture folder. It checks where meetings and races land, the
 * check of race dates against EndDay, and each way a run can stop: a run-time error, a runner with
 * no racehorse, bad lines, a refusal before writing and a stop while writing. It also covers a
 * leftover pending file, registering a day again, racehorses delivered together with race cards,
 * record numbers past 16 bits and the figures taken from past results. CardRun builds both work
 * files from Race specs. Tests that spoil the files call writeDelivery and then registerRaceCards
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "context/message_boxes.h"
#include "card_fixture.h"
#include "support/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_race_cards.h"
#include "racecard_registration/register_racehorses.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"

namespace gallopex {
namespace {

using testing::joinLines;
using testing::RaceLineSpec;
using D = RaceCardDayLayout;
using C = RaceCardLayout;

// A race of a delivery with its runners' HorseIds.
struct Race {
  // Its runners count is always overwritten by writeDelivery with the size of horses.
  RaceLineSpec line;
  std::vector<std::string> horses;
};

struct CardRun : testing::CardFixture {
  // raceTail is added after the joined race lines so that a file can be made to end in a partial
  // line. Each race is copied so its runner count can be set.
  void writeDelivery(const std::vector<Race>& races, std::string_view raceTail = "") {
    std::vector<std::string> raceLines, runnerLines;
    for (auto r : races) {
      r.line.runners = static_cast<int>(r.horses.size());
      raceLines.push_back(testing::raceLine(r.line));
      for (const auto& h : r.horses) runnerLines.push_back(testing::runnerLine({.raceKey = raceKeyOf(r.line), .horseId = h}));
    }
    testing::writeFile(archive, "archive");
    testing::writeFile(fx / "Work\\zep_den1.zd2", joinLines(raceLines) + std::string(raceTail));
    testing::writeFile(fx / "Work\\zep_den2.zd2", joinLines(runnerLines));
  }
  void deliver(const std::vector<Race>& races) {
    writeDelivery(races);
    registerRaceCards(fx.ctx, archive);
  }
  RaceCardDayRecord dayRecord(std::string_view dayKey, int n) {
    RaceCardDayRecord r;
    EXPECT_TRUE(RecordFile::openForReading(raceDayFilePath(fx.ctx.folder, dayKey), RaceCardDayRecord::kSize).read(n, r))
        << n;
    return r;
  }
  // n is the race's ordinal within its meeting, the record number used in the card file.
  RaceCardRecord cardRecord(std::string_view meetingKey, int n) {
    RaceCardRecord r;
    EXPECT_TRUE(RecordFile::openForReading(raceCardFilePath(fx.ctx.folder, meetingKey), RaceCardRecord::kSize).read(n, r));
    return r;
  }
  // The state after a refusal or data error. The archive is moved into Err-BackUp under its own
  // name. The work files and the pending race-day file are gone, the day file was never made, and
  // the start window's list, buttons, caption and progress are cleared.
  void expectStoppedAndCleared() {
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_TRUE(std::filesystem::exists(fx / "Err-BackUp\\20011028DD.lzh"));
    EXPECT_FALSE(std::filesystem::exists(fx / "Work\\zep_den1.zd2"));
    EXPECT_FALSE(std::filesystem::exists(fx / "Work\\zep_den2.zd2"));
    EXPECT_FALSE(std::filesystem::exists(pendingRaceDayFilePath(fx.ctx.folder)));
    EXPECT_FALSE(std::filesystem::exists(raceDayFilePath(fx.ctx.folder, "20011028")));
    EXPECT_TRUE(fx.ctx.start.recentCardList.empty());
    for (const auto& b : fx.ctx.start.venueButtons) EXPECT_EQ(b, "");
    EXPECT_EQ(fx.ctx.start.caption, "");
    EXPECT_EQ(fx.ctx.start.progress, 0);
  }
};

TEST_F(CardRun, MeetingsTakeTheirVenueSlotsAndRacesTheirRecords) {
  horses({"AB00001", "AB00002", "AB00003", "AB00004", "AB00005", "AB00006"});
  // Seeding "old" shows that registration replaces the whole list and clears places it no longer
  // uses.
  fx.ctx.start.recentCardList = {"old"};
  fx.settings.write("Place-5", "old");
  // Meeting 04 has two races and takes slot 0, and meeting 05 takes slot 1. The day-flag '1'
  // meeting takes slot 3 although slot 2 is free.
  deliver({{{.meetingKey = "0420010401", .raceNo = 1}, {"AB00001", "AB00002"}},
           {{.meetingKey = "0420010401", .raceNo = 2, .title = "ﾌﾂｳ"}, {"AB00003"}},
           {{.meetingKey = "0520010408", .raceNo = 1}, {"AB00004"}},
           {{.meetingKey = "0120010402", .raceNo = 11, .date = "20011028", .dayFlag = '1'}, {"AB00005", "AB00006"}}});
  EXPECT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;

  // The start window and the settings: slots 0, 1 and 3.
  const std::vector<std::string> rows = {"04回　東京　01日目　(10 月　28 日)  20011028",
                                         "04回　中山　08日目　(10 月　28 日)  20011028", "",
                                         "04回　阪神　02日目　(10 月　28 日)  20011028"};
  EXPECT_EQ(fx.ctx.start.recentCardList, rows);
  EXPECT_EQ(fx.settings.read("Place-1"), rows[0]);
  EXPECT_EQ(fx.settings.read("Place-2"), rows[1]);
  EXPECT_EQ(fx.settings.read("Place-3"), "");
  EXPECT_EQ(fx.settings.read("Place-4"), rows[3]);
  // The earlier "old" place is cleared because slot 4 stays unused.
  EXPECT_EQ(fx.settings.read("Place-5"), "");
  const std::array<std::string, 6> buttons = {"東京　", "中山　", "", "阪神　", "", ""};
  EXPECT_EQ(fx.ctx.start.venueButtons, buttons);

  // The race-day file under its day name, one record per race at slot * 12 + ordinal.
  EXPECT_FALSE(std::filesystem::exists(pendingRaceDayFilePath(fx.ctx.folder)));
  // The highest record is slot 3's first race, 3 * 12 + 1 = 37, so the file holds 37 records of
  // 8097 bytes.
  EXPECT_EQ(std::filesystem::file_size(raceDayFilePath(fx.ctx.folder, "20011028")), 37u * 8097u);
  const auto r1 = dayRecord("20011028", 1);
  // The label is Shift-JIS, padded to 16 bytes.
  EXPECT_EQ(r1.text(D::meetingLabel), text::fixedWidth(text::utf8ToSjis("4回　東京　1日目"), 16));
  EXPECT_EQ(r1.text(D::raceKey), "042001040101");
  EXPECT_EQ(r1.text(D::raceTitle), text::fixedWidth(text::utf8ToSjis("ﾃｽﾄ特別"), 30));
  EXPECT_EQ(r1.get(D::distance), 1600);
  EXPECT_EQ(r1.get(D::runnerCount), 2);
  EXPECT_EQ(r1.text(D::postTime), "15:25");
  EXPECT_EQ(r1.text(D::courseFlags), "1000");
  EXPECT_EQ(r1.text(D::horseId, 2), "AB00002");
  EXPECT_EQ(r1.text(D::weightCarried, 1), "550");
  // Runners are numbered through the day-horse file in delivery order. Race 1 has runners 1 and 2,
  // race 2 has 3, race 3 has 4, and race 4 has 5 and 6.
  EXPECT_EQ(r1.get(D::dayHorseRecordNo, 2), 2);
  const auto r2 = dayRecord("20011028", 2);
  EXPECT_EQ(r2.text(D::meetingLabel), r1.text(D::meetingLabel));  // carried by the meeting's later races
  EXPECT_EQ(r2.get(D::dayHorseRecordNo, 1), 3);
  EXPECT_EQ(r2.text(D::horseId, 2), "AB00002") << "slots after the runner count keep the earlier race";
  // Meeting 05 sits at slot 1, so its first race is record 13.
  EXPECT_EQ(dayRecord("20011028", 13).text(D::raceKey), "052001040801");
  const auto r37 = dayRecord("20011028", 37);
  EXPECT_EQ(r37.text(D::raceKey), "012001040211");
  EXPECT_EQ(r37.text(D::meetingLabel), text::fixedWidth(text::utf8ToSjis("4回　阪神　2日目"), 16));
  EXPECT_EQ(r37.get(D::dayHorseRecordNo, 2), 6);
  EXPECT_EQ(r37.text(D::dayFlag), "1");

  // The race-card files, record = the race's ordinal in its meeting.
  const auto c2 = cardRecord("0420010401", 2);
  EXPECT_EQ(c2.text(C::raceNo), "02");
  EXPECT_EQ(c2.text(C::horseId, 1), "AB00003");
  // As in the day record, runner 2's place in race 2's card still holds race 1's runner.
  EXPECT_EQ(c2.text(C::horseId, 2), "AB00002");
  EXPECT_EQ(c2.text(C::workoutKind, 1, 1), "1");
  EXPECT_EQ(c2.text(C::workoutKind, 2, 1), "0");
  EXPECT_EQ(c2.text(C::workoutComment, 3, 1).substr(0, 2), "W3");
  EXPECT_EQ(c2.text(C::partnerKind, 1), "2");
  EXPECT_EQ(c2.text(C::runnerLine702, 1).substr(0, 4), "TAIL");
  EXPECT_EQ(cardRecord("0120010402", 1).text(C::raceNo), "11");

  // The day's horse file, the archive filed, the work files gone.
  EXPECT_TRUE(std::filesystem::exists(dayHorseFilePath(fx.ctx.folder, "20011028")));
  EXPECT_FALSE(std::filesystem::exists(pendingDayHorseFilePath(fx.ctx.folder)));
  // With the fixture's folder setting, the copy goes under a folder named by the year of the race
  // day.
  EXPECT_TRUE(std::filesystem::exists(fx / "BackUp\\2001出馬表\\20011028DD.lzh"));
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_TRUE(listFiles(fx / "Work").empty());
  EXPECT_EQ(fx.ctx.start.caption, "");
  EXPECT_EQ(fx.ctx.start.progress, 0);
}

TEST_F(CardRun, DatesAreCheckedAgainstTheLastResults) {
  struct Case {
    const char* name;
    // With nullptr, EndDay is left unset, as before any results were registered.
    const char* endDay;  // nullptr: never written
    // Each date becomes its own meeting, with venue 04, 05 and so on, so the first date is the
    // first meeting.
    std::vector<std::string> dates;  // one meeting each
    std::vector<Answer> answers;
    std::vector<std::string> titles;
    bool registered;
  };
  // One to seven days pass without a box. "same day" is refused because the first meeting falls on
  // EndDay. "same day later meeting" passes because only a later meeting falls on it. Two gapped
  // meetings raise the question once.
  const std::vector<Case> cases = {
      {"seven days", "2001/10/21", {"20011028"}, {}, {}, true},
      {"six days", "2001/10/22", {"20011028"}, {}, {}, true},
      {"one day", "2001/10/27", {"20011028"}, {}, {}, true},
      {"no results yet", nullptr, {"20011028"}, {}, {"成績ﾃﾞｰﾀﾁｪｯｸ"}, false},
      {"older", "2001/10/29", {"20011028"}, {}, {"ﾃﾞｰﾀ間隔ﾁｪｯｸ"}, false},
      {"same day", "2001/10/28", {"20011028", "20011104"}, {}, {"ﾃﾞｰﾀ間隔ﾁｪｯｸ"}, false},
      {"same day later meeting", "2001/10/28", {"20011029", "20011028"}, {}, {}, true},
      {"gap asked once", "2001/10/20", {"20011028", "20011029"}, {Answer::Ok}, {"ﾃﾞｰﾀ間隔ﾁｪｯｸ"}, true},
      {"gap cancelled", "2001/10/20", {"20011028"}, {Answer::Cancel}, {"ﾃﾞｰﾀ間隔ﾁｪｯｸ"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ProgramFixture f;
    if (c.endDay) f.settings.write("EndDay", c.endDay);
    // Horses first, in a fixture of their own program folder.
    std::vector<std::string> lines = {testing::horseLine({.horseId = "AB00001"})};
    testing::writeFile(f / "Work\\zep_uma.zd2", joinLines(lines));
    // The racehorses come from the work file written just above.
    registerRacehorses(f.ctx, f / "ReName\\.Lzh");
    std::vector<std::string> races, runners;
    int venue = 4;
    for (const auto& d : c.dates) {
      RaceLineSpec s{.meetingKey = "0" + std::to_string(venue++) + "20010401", .date = d, .runners = 1};
      races.push_back(testing::raceLine(s));
      runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(s)}));
    }
    const auto arch = f / "ReName\\20011028DD.lzh";
    testing::writeFile(arch, "archive");
    testing::writeFile(f / "Work\\zep_den1.zd2", joinLines(races));
    testing::writeFile(f / "Work\\zep_den2.zd2", joinLines(runners));
    // The answers queued for the gap question; a case without answers gets none.
    f.ui.answers.assign(c.answers.begin(), c.answers.end());
    registerRaceCards(f.ctx, arch);
    EXPECT_EQ(f.ui.titles(), c.titles);
    // The day file is named by the first meeting's date, and exists only if the delivery was
    // registered.
    EXPECT_EQ(std::filesystem::exists(raceDayFilePath(f.ctx.folder, c.dates[0])), c.registered);
    EXPECT_EQ(std::filesystem::exists(f / "Err-BackUp\\20011028DD.lzh"), !c.registered);
    EXPECT_EQ(f.ctx.start.recentCardList.size(), c.registered ? c.dates.size() : 0u);
    // A case with answers must have shown the question. A case without answers whose box was shown
    // must have shown a critical refusal carrying the not-registered text.
    if (!c.titles.empty() && !c.answers.empty()) {
      EXPECT_EQ(f.ui.shown[0].icon, MessageIcon::Question);
      EXPECT_EQ(f.ui.shown[0].buttons, MessageButtons::OkCancel);
    } else if (!c.titles.empty()) {
      EXPECT_EQ(f.ui.shown[0].icon, MessageIcon::Critical);
      EXPECT_NE(f.ui.shown[0].text.find("\rこのﾃﾞｰﾀは登録されません。\r"), std::string::npos);
    }
  }
}

TEST_F(CardRun, EndDayThatIsNoDateEndsWithTheErrorNumber) {
  horses({"AB00001"});
  // Month 13, day 45 is no date, so reading EndDay raises a run-time error. Its box shows the
  // error number as its text.
  fx.settings.write("EndDay", "2001/13/45");
  deliver({{{}, {"AB00001"}}});
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].title, "エラー");
  EXPECT_EQ(fx.ui.shown[0].text, "13");
  EXPECT_EQ(fx.ui.shown[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(std::filesystem::exists(archive)) << "a run-time error leaves the archive to the intake";
  // The stop comes before any pending race-day file is made.
  EXPECT_FALSE(std::filesystem::exists(pendingRaceDayFilePath(fx.ctx.folder)));
}

TEST_F(CardRun, RunnerWithoutRacehorseStopsTheRun) {
  horses({"AB00001", "AB00002"});
  // Race 2's AB00009 was never registered as a racehorse.
  deliver({{{.raceNo = 1}, {"AB00001", "AB00002"}}, {{.raceNo = 2}, {"AB00001", "AB00009"}}});
  ASSERT_EQ(fx.ui.titles(), std::vector<std::string>{"競走馬ﾃﾞｰﾀ無し"});
  EXPECT_EQ(fx.ui.shown[0].icon, MessageIcon::Critical);
  EXPECT_EQ(fx.ui.shown[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(fx.ui.shown[0].text,
            "このﾃﾞｰﾀは出馬表のみです。このﾃﾞｰﾀを使用する場合は成績+競走馬の登録が必要です。\r"
            "使用するﾃﾞｰﾀは「成績」と「出馬表+競走馬」のセットか\r"
            "「成績+競走馬」と「出馬表」のセットかどちらかに統一しましょう。");
  // Checked before anything was written, so not even race 1's card file exists.
  expectStoppedAndCleared();
  // Every runner is checked before anything is written.
  EXPECT_FALSE(std::filesystem::exists(raceCardFilePath(fx.ctx.folder, "0420010401")));
}

TEST_F(CardRun, ARefusedDeliveryLeavesTheRecentRaceDaysAndAStopWhileWritingEmptiesThem) {
  horses({"AB00001"});
  const std::vector<std::string> rows = {"05回　東京　08日目　(10 月　21 日)  20011021", "",
                                         "04回　京都　08日目　(10 月　21 日)  20011021"};
  // Seeds the same recent days into the start window and into Place-1 and Place-3 before each
  // round.
  const auto setRecentDays = [&] {
    fx.ctx.start.recentCardList = rows;
    fx.ctx.start.venueButtons = {"東京　", "", "京都　", "", "", ""};
    fx.settings.write("Place-1", rows[0]);
    fx.settings.write("Place-3", rows[2]);
  };
  const auto expectRecentDays = [&](const char* name) {
    EXPECT_EQ(fx.ctx.start.recentCardList, rows) << name;
    EXPECT_EQ(fx.ctx.start.venueButtons[2], "京都　") << name;
    EXPECT_EQ(fx.settings.read("Place-1"), rows[0]) << name;
    EXPECT_EQ(fx.settings.read("Place-3"), rows[2]) << name;
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* title;
  };
  // Each spoil changes a good delivery after it is written. One adds a stray byte so the race file
  // no longer ends on a whole line. One moves EndDay past the race date. One rewrites the delivery
  // with a runner AB00002 that has no racehorse record.
  const std::vector<Case> refusals = {
      {"bad length", [&] { testing::writeFile(fx / "Work\\zep_den1.zd2", testing::readFile(fx / "Work\\zep_den1.zd2") + "x"); },
       "ZEPﾃﾞｰﾀ不良"},
      {"date check", [&] { fx.settings.write("EndDay", "2001/10/29"); }, "ﾃﾞｰﾀ間隔ﾁｪｯｸ"},
      {"runner without a racehorse record",
       [&] {
         writeDelivery({{{.raceNo = 1}, {"AB00001"}}, {{.raceNo = 2}, {"AB00002"}}});
       },
       "競走馬ﾃﾞｰﾀ無し"},
  };
  for (const auto& c : refusals) {
    setRecentDays();
    // Reset each round because the date-check case moves EndDay.
    fx.settings.write("EndDay", "2001/10/21");
    fx.ui.shown.clear();
    writeDelivery({{{}, {"AB00001"}}});
    c.spoil();
    registerRaceCards(fx.ctx, archive);
    EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{c.title}) << c.name;
    EXPECT_FALSE(std::filesystem::exists(archive)) << c.name;
    expectRecentDays(c.name);
  }

  // A stop once the writing has started: the race-day file cannot be made.
  setRecentDays();
  fx.settings.write("EndDay", "2001/10/21");
  fx.ui.shown.clear();
  // A directory stands at the pending race-day path, so the file cannot be made. The stop comes
  // after the recent days were already cleared for the new run.
  testing::writeFile(pendingRaceDayFilePath(fx.ctx.folder) / "in the way", "");
  deliver({{{}, {"AB00001"}}});
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_TRUE(fx.ctx.start.recentCardList.empty());
  for (const auto& b : fx.ctx.start.venueButtons) EXPECT_EQ(b, "");
  EXPECT_EQ(fx.settings.read("Place-1"), "");
  EXPECT_EQ(fx.settings.read("Place-3"), "");
}

TEST_F(CardRun, BadLinesTakeTheDataErrorExit) {
  horses({"AB00001", "AB00002"});
  struct Case {
    const char* name;
    std::string races;
    std::string runners;
    std::string_view reason;
  };
  // All the bad lines below are made from one good race line and its runner line.
  const RaceLineSpec one{.runners = 1};
  const std::string race = testing::raceLine(one);
  const std::string runner = testing::runnerLine({.raceKey = raceKeyOf(one)});
  // A runner of race 2, while the delivery holds only race 1.
  const std::string otherRace = testing::runnerLine({.raceKey = "042001040102"});
  std::string badDate = race;
  testing::put(badDate, 13, "20011328");
  std::string badVenue = race;
  // Byte 1 set to "1" turns meeting key 04... into 14..., a venue outside 00-09.
  testing::put(badVenue, 1, "1");
  std::string badPrefix = runner;
  testing::put(badPrefix, 26, "A.");
  std::string badFlag = race;
  // Byte 331, the day flag. A blank and '1' are the accepted kinds.
  badFlag[330] = '2';
  // Thirteen races of one meeting would run into the next slot's records.
  std::vector<std::string> thirteen, thirteenRunners;
  // Ordinal 13 of slot 0 would be record 13, the first record of slot 1.
  for (int k = 1; k <= 13; ++k) {
    const RaceLineSpec s{.raceNo = k, .runners = 1};
    thirteen.push_back(testing::raceLine(s));
    thirteenRunners.push_back(testing::runnerLine({.raceKey = raceKeyOf(s)}));
  }
  // A file with no whole lines, or an empty delivery, gives kReasonIncomplete. Every other case
  // gives kReasonLayout.
  const std::vector<Case> cases = {
      {"no whole lines", joinLines({race}) + "x", joinLines({runner}), kReasonIncomplete},
      {"empty delivery", "", "", kReasonIncomplete},
      {"short runner line", joinLines({race}), joinLines({runner.substr(0, 700)}), kReasonLayout},
      {"runner of another race", joinLines({race}), joinLines({otherRace}), kReasonLayout},
      {"race date that is no date", joinLines({badDate}), joinLines({runner}), kReasonLayout},
      {"venue outside 00-09", joinLines({badVenue}), joinLines({runner}), kReasonLayout},
      {"HorseId prefix that cannot name a file", joinLines({race}), joinLines({badPrefix}), kReasonLayout},
      {"day flag of no known kind", joinLines({badFlag}), joinLines({runner}), kReasonLayout},
      {"thirteen races of a meeting", joinLines(thirteen), joinLines(thirteenRunners), kReasonLayout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx.ui.shown.clear();
    // Removes the last case's error copy so that expectStoppedAndCleared checks this case's own
    // copy.
    std::filesystem::remove(fx / "Err-BackUp\\20011028DD.lzh");
    testing::writeFile(archive, "archive");
    testing::writeFile(fx / "Work\\zep_den1.zd2", c.races);
    testing::writeFile(fx / "Work\\zep_den2.zd2", c.runners);
    registerRaceCards(fx.ctx, archive);
    ASSERT_EQ(fx.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"});
    EXPECT_EQ(fx.ui.shown[0].text, std::string(c.reason) +
                                       "\r致命的なﾃﾞｰﾀｴﾗｰなので処理を中止します。"
                                       "\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。");
    EXPECT_EQ(fx.ui.shown[0].icon, MessageIcon::Critical);
    expectStoppedAndCleared();
  }
}

TEST_F(CardRun, RunnerFileEndingEarlyIsARuntimeError) {
  horses({"AB00001"});
  writeDelivery({{{}, {"AB00001"}}});
  // The race line still says one runner, but the runner file holds none.
  testing::writeFile(fx / "Work\\zep_den2.zd2", "");
  registerRaceCards(fx.ctx, archive);
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
  // A run-time error leaves the archive where it was, unlike a refusal.
  EXPECT_TRUE(std::filesystem::exists(archive));
  EXPECT_TRUE(fx.ctx.start.recentCardList.empty());
  EXPECT_FALSE(std::filesystem::exists(pendingRaceDayFilePath(fx.ctx.folder)));
}

TEST_F(CardRun, LeftoverDataFileNeverReachesTheDay) {
  horses({"AB00001"});
  // A leftover pending file of 72 records, 6 slots * 12 ordinals, all 'X'.
  testing::writeFile(pendingRaceDayFilePath(fx.ctx.folder), std::string(72 * 8097, 'X'));
  deliver({{{}, {"AB00001"}}});
  EXPECT_TRUE(fx.ui.shown.empty());
  // One record only, so the new day file was made fresh rather than on top of the leftover bytes.
  EXPECT_EQ(std::filesystem::file_size(raceDayFilePath(fx.ctx.folder, "20011028")), 8097u);
}

TEST_F(CardRun, RaceCardsWithoutRacehorseDeliveryMakeNoDayHorseFile) {
  horses({"AB00001"});
  // Without a pending day-horse file, the delivery counts as race cards with no racehorses.
  std::filesystem::remove(pendingDayHorseFilePath(fx.ctx.folder));
  testing::writeFile(dayHorseFilePath(fx.ctx.folder, "20011028"), "an earlier registration of the day");
  deliver({{{}, {"AB00001"}}});
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(raceDayFilePath(fx.ctx.folder, "20011028")));
  // The earlier day-horse file of the day is removed, not kept.
  EXPECT_FALSE(std::filesystem::exists(dayHorseFilePath(fx.ctx.folder, "20011028")));
  EXPECT_TRUE(std::filesystem::exists(fx / "BackUp\\2001出馬表\\20011028DD.lzh"));
}

TEST_F(CardRun, RegisteringTheDayAgainReplacesItsFiles) {
  horses({"AB00001", "AB00002"});
  deliver({{{.raceNo = 1}, {"AB00001"}}, {{.raceNo = 2}, {"AB00002"}}});
  horses({"AB00002"});
  deliver({{{.raceNo = 5}, {"AB00002"}}});
  EXPECT_TRUE(fx.ui.shown.empty());
  // The second run has one race, race 5 with ordinal 1, so the day file shrinks to one record.
  EXPECT_EQ(std::filesystem::file_size(raceDayFilePath(fx.ctx.folder, "20011028")), 8097u);
  EXPECT_EQ(dayRecord("20011028", 1).text(D::raceKey), "042001040105");
  EXPECT_EQ(std::filesystem::file_size(dayHorseFilePath(fx.ctx.folder, "20011028")), 5364u);
  // The meeting's race-card file is overwritten at the delivered ordinals only.
  EXPECT_EQ(cardRecord("0420010401", 1).text(C::raceNo), "05");
  // Record 2 is not in the second delivery, so it still holds race 2 from the first.
  EXPECT_EQ(cardRecord("0420010401", 2).text(C::raceNo), "02");
}

TEST_F(CardRun, RacehorsesWithRaceCardsRegisterBothAndFileTheArchiveOnce) {
  writeDelivery({{{}, {"AB00001", "CD00002"}}});
  testing::writeFile(fx / "Work\\zep_uma.zd2", joinLines({testing::horseLine({.horseId = "AB00001"}),
                                                          testing::horseLine({.horseId = "CD00002"})}));
  // Called with race-card work files present, registerRacehorses also registers the race cards and
  // files the archive only under the race-card backup.
  registerRacehorses(fx.ctx, archive);
  EXPECT_TRUE(fx.ui.shown.empty());
  // CD00002 is the second racehorse registered, so it is record 2.
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "CD00002"), 2);
  EXPECT_TRUE(std::filesystem::exists(raceDayFilePath(fx.ctx.folder, "20011028")));
  RacehorseRecord h;
  RecordFile::openForReading(dayHorseFilePath(fx.ctx.folder, "20011028"), RacehorseRecord::kSize).read(2, h);
  EXPECT_EQ(h.text(RacehorseLayout::horseId), "CD00002");
  EXPECT_TRUE(std::filesystem::exists(fx / "BackUp\\2001出馬表\\20011028DD.lzh"));
  EXPECT_TRUE(listFiles(fx / "ReName").empty());
  EXPECT_TRUE(listFiles(fx / "Work").empty());
}

TEST_F(CardRun, RecordNumbersBeyond16BitsAreFollowed) {
  // 40,000 horses registered before (a sparse file: only its length counts).
  testing::writeFile(racehorseFilePath(fx.ctx.folder), "");
  // Record 40001 is past what 16 bits can number, signed or unsigned, and the day record must
  // still find that horse's text.
  std::filesystem::resize_file(racehorseFilePath(fx.ctx.folder), 40000ull * RacehorseRecord::kSize);
  horses({"AB00001"});
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "AB00001"), 40001);
  deliver({{{}, {"AB00001"}}});
  EXPECT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;
  EXPECT_EQ(dayRecord("20011028", 1).text(D::horseText, 1).substr(0, 6), text::utf8ToSjis("ﾃｽﾄﾎｰｽ"));
}

TEST_F(CardRun, EachRunnerKeepsItsOwnFiguresWhateverItsRank) {
  // One past race with results: horse 1 ran to a speed index of 40, horse 2 to 60.
  ResultsRecord results;
  // The race key 042001100805 names meeting file 0420011008 and race 05, so the record is written
  // at number 5.
  results.setSpan(0, "042001100805");
  results.setText(ResultsLayout::distance, "1600");
  results.set(ResultsLayout::raceLevel, std::int16_t{50});
  const std::int16_t speed[] = {40, 60};
  for (int h = 1; h <= 2; ++h) {
    results.set(ResultsLayout::spIndex, h, speed[h - 1]);
    results.set(ResultsLayout::threeFIndex, h, std::int16_t{30});
    results.set(ResultsLayout::paceIndex, h, std::int16_t{20});
    results.set(ResultsLayout::paceDayIndex, h, std::int16_t{100});
    // Horse 2 placed 01 with time difference "000", and horse 1 placed 02 with "005".
    results.setText(ResultsLayout::statsPlacing, h, h == 2 ? "01" : "02");
    results.setText(ResultsLayout::runnerLine290, h, h == 2 ? "000" : "005");
  }
  RecordFile::openForWriting(fx / "database\\sei_data\\0420011008.dbf", ResultsRecord::kSize).write(5, results);

  std::vector<std::string> lines;
  for (const auto& [id, no] : {std::pair{"AB00001", "01"}, std::pair{"AB00002", "02"}})
    lines.push_back(testing::horseLine({.horseId = id, .run1Key = "042001100805", .run1HorseNo = no}));
  testing::writeFile(fx / "Work\\zep_uma.zd2", joinLines(lines));
  writeDelivery({{{}, {"AB00001", "AB00002"}}});
  registerRacehorses(fx.ctx, archive);
  ASSERT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;

  const auto r = dayRecord("20011028", 1);
  EXPECT_EQ(r.get(D::pastSpeedIndex, 1, 1), 40);
  EXPECT_EQ(r.get(D::pastSpeedIndex, 2, 1), 60);
  EXPECT_EQ(r.get(D::pastSpeedIndex, 1, 2), -888);  // no second run
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.get(D::spIndex, i), speed[i - 1]);
    EXPECT_EQ(r.get(D::prevValue, i), speed[i - 1]);
    EXPECT_EQ(r.get(D::runnerInt3865, i), speed[i - 1]);
    EXPECT_EQ(r.get(D::runningStyleValue, i), 100);
  }
  // The marks rank the speed indices: horse 2 with 60 gets mark 1 and horse 1 with 40 gets mark 2.
  EXPECT_EQ(r.get(D::spMark, 1), 2);
  EXPECT_EQ(r.get(D::spMark, 2), 1);
  EXPECT_EQ(r.get(D::prevMark, 2), 1);
  EXPECT_EQ(r.get(D::runnerInt3901, 2), 1);
  // VUN: the winner 50, the other 50 - 5 at 1600 m.
  EXPECT_EQ(r.get(D::vunPoint, 1), 45);
  EXPECT_EQ(r.get(D::vunPoint, 2), 50);
  EXPECT_EQ(r.get(D::vunMark, 1), 2);
  EXPECT_EQ(r.get(D::prevMark2, 2), 1);
  // Two runners: no 2nd to 4th runner level to take the race level from.
  EXPECT_EQ(r.get(D::raceLevel), -666);
}

}  // namespace
}  // namespace gallopex
