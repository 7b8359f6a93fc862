// A run left waiting for its playback: the disk stayed full while a press
// of the data button was undoing an archive, so the press left its journal
// for the playback at the next press or start, and the program went on.
// A command that writes the database meanwhile (the memo, the keyed odds,
// the final odds a card build writes) first plays the run back; when that
// cannot finish it shows its error box and writes nothing. What a command
// reports as done is never taken back by a later playback.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "context/message_boxes.h"
#include "exports/horse_memo.h"
#include "intake/intake_run.h"
#include "masters/register_odds.h"
#include "racecard/odds_entry.h"
#include "racecard/race_card_session.h"
#include "racecard/race_odds.h"
#include "registration/pass_recovery.h"
#include "storage/racehorse_record.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/folder_state.h"
#include "support/horse_lines.h"
#include "support/intake_lines.h"
#include "support/race_day.h"
#include "support/stopped_writes.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::kRaceDay;

// The registered race day with what the user stored on it before the
// re-delivery: the memo "前のメモ" of the first runner of 東京 race 1 and
// keyed odds of races 1 and 2 ("odds" 0: no build takes final odds yet),
// race 1 shown on the race card; the day's horses (the first with more
// prize money) and race cards and the odds of races 1 and 2 delivered
// again wait in the download folder.
struct DayStart;

struct Day {
  testing::ProgramFixture p;
  RaceCardSession session{p.ctx};
  fs::path download;

  // The day in folders of its own.
  Day() : download(testing::freshDirectory("download")) {
    testing::registerRaceDay(p);
    p.ctx.globals.odds = 0;
    EXPECT_TRUE(saveHorseMemo(p.ctx, memoRunner(), "前のメモ"));
    EXPECT_TRUE(keyOdds(1, {"10", "20", "30", "40"}));
    EXPECT_TRUE(keyOdds(2, {"11", "22", "33"}));
    session.openRecentDay(0);
    EXPECT_EQ(session.selectRace(0).outcome, RaceCardOutcome::Built);

    p.ctx.globals.downLoad = download.string() + "/";
    std::vector<testing::LhaMember> cards;
    const auto deliveries = testing::raceDayDeliveries();
    for (auto member : deliveries[2]) {
      // The first horse, the memo's, comes with more prize money: the run
      // rewrites its master record.
      if (member.name == "zep_uma.zd2") testing::putHorseField(member.bytes, RacehorseLayout::mainPrize, "0099000000");
      if (member.name.starts_with("zep_uma") || member.name.starts_with("zep_den")) cards.push_back(member);
    }
    testing::writeLhaArchive(download / "d1.lzh", cards);
    testing::writeLhaArchive(
        download / "d2.lzh",
        {{"zep_ods.zd2", testing::oddsLine("04", 1, kRaceDay, {"00025", "00036", "00047", "00058"}) + "\r\n" +
                             testing::oddsLine("04", 2, kRaceDay, {"00069", "00071", "00082"}) + "\r\n"}});
    p.ui.shown.clear();
  }
  // The day of start, in its folders put back as they were.
  explicit Day(const DayStart& start);

  MemoRunner memoRunner() const {
    MemoRunner r{.state = {}, .horseNo = 1, .horseName = "サクラハヤテ"};
    r.state.venueSlot = "0";
    r.state.raceIndex = "0";
    r.state.dayKey = kRaceDay;
    return r;
  }
  std::string memo() const { return loadHorseMemo(p.ctx, memoRunner()).text; }

  bool keyOdds(int race, const std::vector<std::string>& values) {
    OddsEntry entry(p.ctx.folder,
                    {.meetingCaption = "1回　東京　2日目", .raceKey = "04202001020" + std::to_string(race),
                     .raceDate = kRaceDay, .runnerCount = static_cast<int>(values.size())},
                    false);
    for (const auto& v : values) entry.enter(v);
    return storeOddsEntry(p.ctx, entry);
  }
  // The stored odds of a race of 東京, as the odds column shows them.
  std::string odds(int race) const {
    const OddsRecord record = readStoredOdds(p.ctx.folder, "04", kRaceDay);
    std::string text;
    for (int h = 1; h <= 4; ++h) text += oddsCellText(record.get(OddsLayout::winOdds, race, h)) + " ";
    return text;
  }

  bool waiting() const { return fs::exists(RollbackJournal::pathIn(p.ctx.folder)); }
};

// The day made once: each day made from it starts in its two folders put
// back as they were, with its settings, and shows race 1 again, as a day
// in folders of its own would, without making their tree again.
struct DayStart {
  const Day made;
  const testing::FolderState program{made.p.root()};
  const testing::FolderState downloads{made.download};
};

Day::Day(const DayStart& start) : p(start.made.p.root()), download(start.made.download) {
  start.program.putBack(p.root());
  start.downloads.putBack(download);
  for (const auto& [key, value] : start.made.p.settings.values()) p.settings.write(key, value);
  p.ctx.globals = start.made.p.ctx.globals;
  p.ctx.start = start.made.p.ctx.start;
  session.openRecentDay(0);
  EXPECT_EQ(session.selectRace(0).outcome, RaceCardOutcome::Built);
  p.ui.shown.clear();
}

// A command run after the press: whether it reported done, and what of
// the database it writes.
struct Command {
  const char* name;
  std::function<bool(Day&)> run;
  std::function<std::string(const Day&)> state;
};

const Command kCommands[] = {
    {"memo save", [](Day& d) { return saveHorseMemo(d.p.ctx, d.memoRunner(), "後のメモ"); },
     [](const Day& d) { return d.memo(); }},
    {"keyed odds", [](Day& d) { return d.keyOdds(2, {"5.5", "6.5", "7.5"}); },
     [](const Day& d) { return d.odds(2); }},
    // The card's build writes the final odds of the run race 1; the window
    // shows the error of a build that failed.
    {"final odds of a card build",
     [](Day& d) {
       d.p.ctx.globals.odds = 1;
       const RaceCard& card = d.session.selectRace(0);
       if (card.error) showErrorBox(d.p.ui, *card.error);
       return card.outcome == RaceCardOutcome::Built;
     },
     [](const Day& d) { return d.odds(1); }},
};

// The writes of a press of the re-delivery that meets no fault.
int writesOfTheReDelivery(const DayStart& start) {
  Day day(start);
  injectStorageFault(std::nullopt);
  runIntake(day.p.ctx);
  EXPECT_EQ(day.p.ui.titles().back(), "処理完了");
  return storageStepsSeen(StorageStep::Write);
}

// The disk stays full from each write of a press of the re-delivery on.
// At every point that leaves the run waiting, each command runs on a disk
// mended or still full, and then the playback of the next start: a
// command that reported done keeps what it wrote, one that was refused
// showed the error box ("61") and wrote nothing.
TEST(WaitingRun, ACommandAfterARunLeftWaitingIsKeptOrRefusedNeverTakenBack) {
  const DayStart start;
  const int writes = writesOfTheReDelivery(start);
  ASSERT_GE(writes, 10);
  int waitingPoints = 0, kept = 0, refused = 0;
  for (int at = 1; at <= writes; ++at) {
    const auto pressMeetingAFullDisk = [at](Day& day) {
      injectStorageFault(StorageFault{StorageStep::Write, at, ENOSPC, 0});
      runIntake(day.p.ctx);
    };
    {
      Day day(start);
      pressMeetingAFullDisk(day);
      injectStorageFault(std::nullopt);
      EXPECT_EQ(day.p.ui.titles().back(), "エラー") << "from write " << at;
      if (!day.waiting()) continue;
    }
    ++waitingPoints;
    for (const Command& command : kCommands) {
      for (const bool mended : {true, false}) {
        const std::string where = std::string(command.name) + " from write " + std::to_string(at) + " of " +
                                  std::to_string(writes) + (mended ? ", disk mended" : ", disk still full");
        Day day(start);
        const std::string before = command.state(day);
        pressMeetingAFullDisk(day);
        ASSERT_TRUE(day.waiting()) << where;
        if (mended) injectStorageFault(std::nullopt);
        day.p.ui.shown.clear();
        const bool done = command.run(day);
        injectStorageFault(std::nullopt);
        const std::string afterCommand = command.state(day);

        playBackInterruptedPass(day.p.ctx);
        EXPECT_FALSE(day.waiting()) << where;
        if (done) {
          ++kept;
          EXPECT_TRUE(mended) << where;
          EXPECT_NE(afterCommand, before) << where;
          EXPECT_EQ(command.state(day), afterCommand) << where << ": taken back by the playback";
        } else {
          ++refused;
          EXPECT_FALSE(mended) << where;
          ASSERT_EQ(day.p.ui.titles(), std::vector<std::string>{"エラー"}) << where;
          EXPECT_EQ(day.p.ui.shown[0].text.substr(0, 3), "61\r") << where;
          EXPECT_EQ(command.state(day), before) << where;
        }
      }
    }
  }
  EXPECT_GE(waitingPoints, 3);
  std::printf("waiting run: %d writes in the re-delivery, %d points left the run waiting, %d commands kept, "
              "%d refused\n",
              writes, waitingPoints, kept, refused);
}

// A race-card window opened while a run waits (a view): with the disk
// mended it plays the run back first and shows the day as the database
// was before the press, never the run's half-written records; with the
// disk still full it shows the error box ("61") and changes nothing.
TEST(WaitingRun, AViewOpenedWhileARunWaitsReadsTheDatabaseAsThePlaybackLeavesIt) {
  const DayStart start;
  const int writes = writesOfTheReDelivery(start);
  int waitingPoints = 0, holdingPartOfTheRun = 0;
  for (int at = 1; at <= writes; ++at) {
    for (const bool mended : {true, false}) {
      const std::string where = "from write " + std::to_string(at) + (mended ? ", disk mended" : ", disk still full");
      Day day(start);
      const auto before = testing::snapshotOf(day.p / "DataBase", day.p.settings);
      injectStorageFault(StorageFault{StorageStep::Write, at, ENOSPC, 0});
      runIntake(day.p.ctx);
      if (mended) injectStorageFault(std::nullopt);
      if (!day.waiting()) {
        injectStorageFault(std::nullopt);
        continue;
      }
      const auto pressed = testing::snapshotOf(day.p / "DataBase", day.p.settings);
      if (mended) {
        ++waitingPoints;
        auto files = pressed;
        files.erase(RollbackJournal::pathIn(day.p.ctx.folder).lexically_relative(day.p / "DataBase").string());
        if (testing::firstDifference(files, before) != "") ++holdingPartOfTheRun;
      }
      RaceCardSession window(day.p.ctx);
      const RaceDayOpening opening = window.openRecentDay(0);
      injectStorageFault(std::nullopt);
      if (mended) {
        EXPECT_EQ(opening.outcome, DayOpeningOutcome::Opened) << where;
        EXPECT_FALSE(day.waiting()) << where;
        EXPECT_EQ(testing::firstDifference(testing::snapshotOf(day.p / "DataBase", day.p.settings), before), "")
            << where;
      } else {
        ASSERT_EQ(opening.outcome, DayOpeningOutcome::Failed) << where;
        EXPECT_EQ(opening.error->number(), 61) << where;
        EXPECT_TRUE(day.waiting()) << where;
        EXPECT_EQ(testing::firstDifference(testing::snapshotOf(day.p / "DataBase", day.p.settings), pressed), "")
            << where;
      }
    }
  }
  EXPECT_GE(holdingPartOfTheRun, 1);
  std::printf("waiting run: %d points left the run waiting, the database holding part of it at %d\n", waitingPoints,
              holdingPartOfTheRun);
}

}  // namespace
}  // namespace gallopex
