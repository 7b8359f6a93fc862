// The start window's past race-day list after a press of the data button
// that left its run waiting for the playback (the disk stayed full while
// the press was undoing the new day's archive): the list never names the
// day the run left half registered, neither while the disk stays full nor
// once the playback of a mended disk has taken it back, and a day the list
// names that a playback takes back leaves the list.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/ui/race_card_opener.h"
#include "app/ui/start_window.h"
#include "racecard_registration/race_day_file.h"
#include "storage/race_card_day_record.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/race_day.h"
#include "support/results_lines.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::kRaceDay;

const char* const kEarlierDay = "20200105.dbf";
const char* const kNewDay = "20200112.dbf";

// The members of the new day's archive: its race cards and their horses.
const std::vector<testing::LhaMember>& newDayCards() {
  static const std::vector<testing::LhaMember> members = [] {
    std::vector<testing::LhaMember> m;
    const auto deliveries = testing::raceDayDeliveries();
    for (const auto& member : deliveries[2])
      if (member.name.starts_with("zep_uma") || member.name.starts_with("zep_den")) m.push_back(member);
    return m;
  }();
  return members;
}

// The program folder before the new day, made once: the masters and the
// results of the week before registered, and an earlier race day.
const testing::ProgramFixture& folderBefore() {
  static const testing::ProgramFixture* made = [] {
    auto* p = new testing::ProgramFixture;
    testing::writeSampleBaseTimes(*p);
    const auto deliveries = testing::raceDayDeliveries();
    testing::pressDataButton(*p, deliveries[0]);
    testing::pressDataButton(*p, deliveries[1]);
    std::vector<testing::LhaMember> results;
    for (const auto& member : deliveries[2])
      if (member.name.starts_with("zep_sei")) results.push_back(member);
    testing::pressDataButton(*p, results);
    testing::writeFile(*p / (std::string("database\\deumadata\\") + kEarlierDay),
                       std::string(RaceCardDayRecord::kSize, ' '));
    return p;
  }();
  return *made;
}

// A copy of the folder before the new day, with the new day's archive in
// the download folder.
struct FolderBefore {
  testing::ProgramFixture p;
  FolderBefore() {
    const testing::ProgramFixture& made = folderBefore();
    fs::copy(made.root(), p.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [key, value] : made.settings.values()) p.settings.write(key, value);
    p.ctx.globals = SettingsGlobals::load(p.settings);
    const fs::path download = testing::freshDirectory("download");
    p.ctx.globals.downLoad = download.string() + "/";
    testing::writeLhaArchive(download / "cards.lzh", newDayCards());
  }
};

// The start window on that folder.
struct NewDay : FolderBefore {
  StartWindow window{p.ctx};

  void press() { window.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }
  // The names the past race-day list shows, one blank between two.
  std::string listed() const { return window.pastCardFiles().join(QLatin1Char(' ')).toStdString(); }
  bool waiting() const { return fs::exists(RollbackJournal::pathIn(p.ctx.folder)); }
  bool dayOnTheDisk() const { return fs::exists(raceDayFilePath(p.ctx.folder, kRaceDay)); }
};

// The writes and syncs of the press when it meets no fault.
struct StepsOfThePress {
  int writes = 0, syncs = 0;
};
StepsOfThePress stepsOfThePress() {
  NewDay f;
  injectStorageFault(std::nullopt);
  f.press();
  EXPECT_EQ(f.p.ui.titles().back(), "処理完了");
  EXPECT_EQ(f.listed(), std::string(kEarlierDay) + " " + kNewDay);
  return {storageStepsSeen(StorageStep::Write), storageStepsSeen(StorageStep::Sync)};
}

// The disk is full from each write, and from each sync, of the press on.
// At every point that leaves the run waiting, the list after the press,
// which ended with the error box ("61"), is the list before it; a refresh
// with the disk still full keeps it, and one with the disk mended plays
// the run back and lists the folder as it was before the press. The list
// shows no box of its own.
TEST(PastRaceDays, APressThatLeftItsRunWaitingNeverListsTheRunsDay) {
  const StepsOfThePress steps = stepsOfThePress();
  ASSERT_GE(steps.writes, 10);
  ASSERT_GE(steps.syncs, 1);
  int waitingPoints = 0, dayLeftOnTheDisk = 0;
  for (const auto& [step, count, kind] : {std::tuple{StorageStep::Write, steps.writes, "write"},
                                          std::tuple{StorageStep::Sync, steps.syncs, "sync"}}) {
    for (int at = 1; at <= count; ++at) {
      const std::string where = std::string("from ") + kind + " " + std::to_string(at) + " of " + std::to_string(count);
      NewDay f;
      const std::string before = f.listed();
      ASSERT_EQ(before, kEarlierDay);
      injectStorageFault(StorageFault{step, at, ENOSPC, 0});
      f.press();
      if (!f.waiting()) {
        injectStorageFault(std::nullopt);
        continue;
      }
      ++waitingPoints;
      if (f.dayOnTheDisk()) ++dayLeftOnTheDisk;
      EXPECT_EQ(f.listed(), before) << where;
      ASSERT_EQ(f.p.ui.titles().back(), "エラー") << where;
      EXPECT_EQ(f.p.ui.shown.back().text.substr(0, 3), "61\r") << where;
      const std::size_t boxes = f.p.ui.shown.size();

      f.window.refreshPastCards();
      EXPECT_TRUE(f.waiting()) << where;
      EXPECT_EQ(f.listed(), before) << where << ", disk still full";

      injectStorageFault(std::nullopt);
      f.window.refreshPastCards();
      EXPECT_FALSE(f.waiting()) << where;
      EXPECT_FALSE(f.dayOnTheDisk()) << where;
      EXPECT_EQ(f.listed(), before) << where << ", disk mended";
      EXPECT_EQ(f.p.ui.shown.size(), boxes) << where << ": a box of the list's own";
    }
  }
  EXPECT_GE(dayLeftOnTheDisk, 1);
  std::printf("past race days: %d writes and %d syncs in the press, %d points left the run waiting, the day's file "
              "on the disk at %d\n",
              steps.writes, steps.syncs, waitingPoints, dayLeftOnTheDisk);
}

// The list names the new day that a waiting run left on the disk (read
// while the run's journal was out of the way). Opening it plays the run
// back, which takes the day away: the day is refused as not registered,
// and the list shows the folder as the playback left it.
TEST(PastRaceDays, ADayThatThePlaybackTookBackLeavesTheListWhenItIsOpened) {
  for (int at = stepsOfThePress().writes; at >= 1; --at) {
    NewDay f;
    RaceCardOpener opener(f.p.ctx, f.window);
    injectStorageFault(StorageFault{StorageStep::Write, at, ENOSPC, 0});
    f.press();
    injectStorageFault(std::nullopt);
    if (!f.waiting() || !f.dayOnTheDisk()) continue;

    const fs::path journal = RollbackJournal::pathIn(f.p.ctx.folder);
    const fs::path aside = journal.string() + ".aside";
    fs::rename(journal, aside);
    f.window.refreshPastCards();
    fs::rename(aside, journal);
    ASSERT_EQ(f.listed(), std::string(kEarlierDay) + " " + kNewDay) << "from write " << at;

    f.p.ui.shown.clear();
    auto* list = f.window.findChild<QListWidget*>(QStringLiteral("File2"));
    Q_EMIT list->itemDoubleClicked(list->item(1));
    EXPECT_FALSE(opener.window());
    EXPECT_FALSE(f.waiting());
    EXPECT_EQ(f.p.ui.titles(), std::vector<std::string>{"出馬表ﾃﾞｰﾀﾁｪｯｸ"});
    EXPECT_EQ(f.listed(), kEarlierDay);
    return;
  }
  FAIL() << "no write of the press left the run waiting with the day's file on the disk";
}

}  // namespace
}  // namespace gallopex
