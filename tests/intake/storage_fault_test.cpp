// A full or failing disk during the data button: a write that gets "no
// space", a write or a sync that gets an I/O error, at points spread over
// the registration of archives of every kind. The run stops at the
// archive with the error box, the archive waits in ReName/ with the later
// ones, and the next press, the disk mended, leaves every file of the
// database, "EndDay" and "Place-1".."Place-6" as one clean run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "context/start_window_labels.h"
#include "intake/intake_run.h"
#include "old_format/old_format_fixture.h"
#include "storage/folder_sync.h"
#include "storage/journal_run.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/disk_faults.h"
#include "support/folder_state.h"
#include "support/immutable_file.h"
#include "support/unsavable_store.h"
#include "support/intake_lines.h"
#include "support/race_day.h"
#include "support/results_lines.h"
#include "support/stopped_writes.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFixture;

// Old-format results of the day before the week-before results, the
// race-day deliveries, and the odds of the race day.
std::vector<std::vector<testing::LhaMember>> deliveries() {
  auto all = testing::raceDayDeliveries();
  all.push_back({{"zep_sei.dat", testing::oldFileOf(testing::courseDay("0620200101", "20200103", 2))}});
  all.push_back({{"zep_ods.zd2", testing::oddsLine("04", 1, testing::kRaceDay, {"00040", "00015", "00032", "00021"}) +
                                     "\r\n" +
                                     testing::oddsLine("05", 1, testing::kRaceDay, {"00023", "00041"}) + "\r\n"}});
  return all;
}

// The database, "EndDay", "Place-1".."Place-6", and the names in the
// folders the archives pass through.
testing::FolderSnapshot stateOf(ProgramFixture& p) {
  auto s = testing::snapshotOf(p / "DataBase", p.settings);
  for (int k = 1; k <= 6; ++k) {
    const std::string key = "Place-" + std::to_string(k);
    s[key + "="] = p.settings.contains(key) ? p.settings.read(key) : "(none)";
  }
  for (const char* folder : {"ReName", "Lzh", "Err-BackUp", "Work"})
    for (const auto& f : listFiles(p / folder)) s[std::string(folder) + "/" + f.filename().string()] = "";
  for (const auto& entry : fs::recursive_directory_iterator(p / "BackUp"))
    if (entry.is_regular_file()) s["BackUp/" + entry.path().lexically_relative(p / "BackUp").string()] = "";
  return s;
}

struct Start;

struct Press {
  ProgramFixture p;
  fs::path download;
  // A press in folders of its own. The first held deliveries are
  // registered by a press of their own first: the press under test meets
  // a database that holds them.
  explicit Press(std::size_t held = 0) : download(testing::freshDirectory("download")) {
    testing::writeSampleBaseTimes(p);
    const auto all = deliveries();
    for (std::size_t k = 0; k < held; ++k) testing::pressDataButton(p, all[k]);
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
    for (std::size_t k = held; k < all.size(); ++k)
      testing::writeLhaArchive(download / ("d" + std::to_string(k + 1) + ".lzh"), all[k]);
    restart();
  }
  // A press in the folders of start, put back as they were.
  explicit Press(const Start& start);
  ~Press() {
    std::error_code ignored;
    if (ownsDownload_) fs::remove_all(download, ignored);
  }
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;
  void press() { runIntake(p.ctx); }
  // What start-up shows of the settings, as after a kill the program
  // starts again.
  void restart() {
    p.ctx.start = StartWindowModel{};
    loadRecentRaceDays(p.ctx);
    showLastResultsDate(p.ctx);
  }

 private:
  bool ownsDownload_ = true;
};

// Where the presses of a test start, made once by a press of its own:
// each press made from it starts in its two folders, put back as they
// were, with its settings and what its user saw, as a press in folders of
// its own would, without making their tree again.
struct Start {
  explicit Start(std::size_t held = 0) : made(held), program(made.p.root()), downloads(made.download) {}
  const Press made;
  const testing::FolderState program;
  const testing::FolderState downloads;
};

Press::Press(const Start& start) : p(start.made.p.root()), download(start.made.download), ownsDownload_(false) {
  start.program.putBack(p.root());
  start.downloads.putBack(download);
  for (const auto& [key, value] : start.made.p.settings.values()) p.settings.write(key, value);
  p.ui.shown = start.made.p.ui.shown;
  p.ctx.globals = start.made.p.ctx.globals;
  restart();
}

// A press from start with no fault: the state it leaves, the boxes it
// showed, and the writes and syncs it made.
struct CleanRun {
  testing::FolderSnapshot expected;
  std::vector<std::string> titles;
  std::vector<std::string> errBackUp;
  int writes = 0;
  int syncs = 0;
};

CleanRun cleanRun(const Start& start) {
  Press clean(start);
  injectStorageFault(std::nullopt);
  clean.press();
  CleanRun run;
  run.writes = storageStepsSeen(StorageStep::Write);
  run.syncs = storageStepsSeen(StorageStep::Sync);
  run.expected = stateOf(clean.p);
  run.titles = clean.p.ui.titles();
  for (const auto& f : listFiles(clean.p / "Err-BackUp")) run.errBackUp.push_back(f.filename().string());
  return run;
}

struct Figures {
  int points = 0;
  int identical = 0;
};

// The journal run with a checkpoint after so many files waiting and
// archives that write their pages when they hold so many (0: as the
// program does), back as the program has it when the test is done.
struct JournalTuning {
  JournalTuning(std::size_t checkpointFiles, std::size_t flushPages) {
    JournalRun::setCheckpointFiles(checkpointFiles);
    RollbackJournal::setFlushPages(flushPages);
  }
  ~JournalTuning() {
    JournalRun::setCheckpointFiles(0);
    RollbackJournal::setFlushPages(0);
  }
  JournalTuning(const JournalTuning&) = delete;
  JournalTuning& operator=(const JournalTuning&) = delete;
};

// The disk mended, the next press of the session ends as a clean run does.
void catchUp(Press& run, const testing::FolderSnapshot& expected, const std::string& where, Figures& figures) {
  run.p.ui.shown.clear();
  run.press();

  EXPECT_EQ(run.p.ui.titles().back(), "処理完了") << where;
  const std::string difference = testing::firstDifference(stateOf(run.p), expected);
  EXPECT_EQ(difference, "") << where;
  if (difference.empty()) ++figures.identical;
}

// A press that meets the fault, then the press that catches up.
// Faults at points spread over steps, the first and the last included.
void injectAtPoints(const Start& start, const char* name, StorageStep step, int error, int steps, int points,
                    const testing::FolderSnapshot& expected, Figures& figures) {
  for (int k = 0; k < points; ++k) {
    const int at = 1 + static_cast<int>(static_cast<long long>(k) * (steps - 1) / (points - 1));
    Press run(start);
    injectStorageFault(StorageFault{step, at, error});
    run.press();
    injectStorageFault(std::nullopt);
    const std::string where = std::string(name) + " at step " + std::to_string(at);
    ++figures.points;
    // The box of the error ends the run: no box after it, nothing set aside.
    EXPECT_EQ(run.p.ui.titles().back(), "エラー") << where;
    EXPECT_TRUE(listFiles(run.p / "Err-BackUp").empty()) << where;
    EXPECT_FALSE(listFiles(run.download).empty() && listFiles(run.p / "Lzh").empty() &&
                 listFiles(run.p / "ReName").empty())
        << where;

    catchUp(run, expected, where, figures);
  }
}

TEST(StorageFault, TheRunStopsAtTheArchiveAndTheNextPressCatchesUp) {
  const Start start;
  const auto [expected, titles, errBackUp, writes, syncs] = cleanRun(start);
  ASSERT_EQ(titles.back(), "処理完了");
  for (const auto& title : titles) ASSERT_NE(title, "エラー");
  ASSERT_TRUE(errBackUp.empty());
  ASSERT_GE(writes, 40);
  ASSERT_GE(syncs, 6);

  struct Kind {
    const char* name;
    StorageStep step;
    int error;
    int steps;
    int points;
  };
  const Kind kinds[] = {{"no space on write", StorageStep::Write, ENOSPC, writes, std::min(writes, 60)},
                        {"I/O error on write", StorageStep::Write, EIO, writes, std::min(writes, 40)},
                        {"I/O error on sync", StorageStep::Sync, EIO, syncs, std::min(syncs, 30)}};
  Figures figures;
  for (const Kind& kind : kinds)
    injectAtPoints(start, kind.name, kind.step, kind.error, kind.steps, kind.points, expected, figures);
  std::printf("storage faults: %d writes and %d syncs in a clean run of %zu archives\n", writes, syncs,
              deliveries().size());
  std::printf("storage faults: %d points injected, %d identical to a clean run, %d differing\n", figures.points,
              figures.identical, figures.points - figures.identical);
}

// A base-time table that start-up could not install (a full disk) or that
// is cut short: the data button shows the table's error box before the
// first archive and touches nothing; every archive waits where it is (the
// download folder, Lzh/), none is set aside, and once the table is back the
// next press leaves what a clean run leaves.
TEST(StorageFault, WithoutTheBaseTimeTableTheDataButtonTakesNoArchive) {
  Press clean;
  clean.press();
  const auto expected = stateOf(clean.p);
  ASSERT_EQ(clean.p.ui.titles().back(), "処理完了");

  struct Case {
    const char* name;
    std::string tableBytes;  // what time.dbf holds, or nothing for none
    int number;
  };
  const Case cases[] = {{"no table", "", vb::kFileNotFound}, {"a table cut short", std::string(1000, '\0'), vb::kPastEnd}};
  for (const Case& c : cases) {
    Press run;
    const std::string table = testing::readFile(run.p / "time.dbf");
    fs::remove(run.p / "time.dbf");
    if (!c.tableBytes.empty()) testing::writeFile(run.p / "time.dbf", c.tableBytes);
    // An archive that a stopped run left in Lzh/ waits with the downloads.
    fs::rename(run.download / "d1.lzh", run.p / "Lzh" / "d1.lzh");
    const auto downloads = testing::fileNames(run.download);
    const auto before = stateOf(run.p);

    run.press();
    ASSERT_EQ(run.p.ui.shown.size(), 1u) << c.name;
    EXPECT_EQ(run.p.ui.shown[0].title, "エラー") << c.name;
    EXPECT_EQ(run.p.ui.shown[0].text,
              std::to_string(c.number) + "\r" + vb::Error(c.number).text() + "\r基準タイムファイル time.dbf")
        << c.name;
    EXPECT_EQ(testing::firstDifference(stateOf(run.p), before), "") << c.name;
    EXPECT_EQ(testing::fileNames(run.download), downloads) << c.name;
    EXPECT_EQ(testing::fileNames(run.p / "Lzh"), std::vector<std::string>{"d1.lzh"}) << c.name;
    EXPECT_FALSE(run.p.ui.busy) << c.name;

    testing::writeFile(run.p / "time.dbf", table);
    run.p.ui.shown.clear();
    run.press();
    EXPECT_EQ(run.p.ui.titles().back(), "処理完了") << c.name;
    EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "") << c.name;
  }
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

// A clean press: the state it leaves and the number of its writes that
// reach a file of the database.
std::pair<testing::FolderSnapshot, int> cleanRunAndItsWrites(const Start& start) {
  Press clean(start);
  testing::WriteStopper counter;
  clean.press();
  return {stateOf(clean.p), counter.writes()};
}

// Kills the press before each of its writes in turn, each time in the
// folders of start put back; the next press leaves the state of a clean
// run.
void killAtEveryWrite(const Start& start, const testing::FolderSnapshot& expected, int writes,
                      const std::string& mode) {
  for (int n = 1; n <= writes; ++n) {
    Press run(start);
    {
      testing::WriteStopper stopper(n);
      EXPECT_THROW(run.press(), testing::Stopped) << n;
    }
    run.restart();
    run.press();
    EXPECT_EQ(run.p.ui.titles().back(), "処理完了") << n;
    EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "")
        << "killed before write " << n << " of " << writes << mode;
  }
}

// The program killed before any write that reaches a file of the database
// (the pages of an archive written at its commit, old bytes or a rename
// played back); the next press leaves the state of a clean run.
// Also when the run makes its archives durable one by one.
TEST(KilledDataButton, AKillAtAnyWriteIsUndoneByTheNextPress) {
  const Start start;
  for (const std::size_t checkpointFiles : {std::size_t{0}, std::size_t{1}}) {
    const JournalTuning tuning(checkpointFiles, 0);
    const auto [expected, writes] = cleanRunAndItsWrites(start);
    ASSERT_GE(writes, 10);
    killAtEveryWrite(start, expected, writes, ", checkpoint files " + std::to_string(checkpointFiles));
  }
}

// Archives that write their pages into the files before their end, as
// an archive too large for the memory does: the program killed before any
// write that reaches a file of the database, the next press leaves the
// state of a clean run.
TEST(KilledDataButton, AKillAtAnyWriteOfArchivesThatWriteTheirPagesEarlyIsUndone) {
  const Start start;
  const int writesAtTheEnd = cleanRunAndItsWrites(start).second;
  const JournalTuning earlyPages(0, 4);
  const auto [expected, writes] = cleanRunAndItsWrites(start);
  // Pages written early are written again by later changes.
  ASSERT_GT(writes, writesAtTheEnd);
  killAtEveryWrite(start, expected, writes, ", pages written by four");
}

// A kill in the middle of the playback of a journal left by a kill: the
// next press plays the journal back whole.
TEST(KilledDataButton, AKillDuringThePlaybackIsTakenUpByTheNextPlayback) {
  const Start start;
  const auto [expected, writes] = cleanRunAndItsWrites(start);
  int playbacksCut = 0;
  for (int n = 2; n <= writes; n += std::max(1, writes / 4)) {
    for (int m = 1; m <= 6; ++m) {
      Press run(start);
      {
        testing::WriteStopper stopper(n);
        EXPECT_THROW(run.press(), testing::Stopped);
      }
      run.restart();
      const bool left = fs::exists(RollbackJournal::pathIn(run.p.ctx.folder));
      {
        testing::WriteStopper stopper(m);
        try {
          run.press();
        } catch (const testing::Stopped&) {
          if (left && fs::exists(RollbackJournal::pathIn(run.p.ctx.folder))) ++playbacksCut;
          run.restart();
        }
      }
      run.press();
      EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "")
          << "killed before write " << n << ", then before write " << m << " of the next press";
    }
  }
  EXPECT_GE(playbacksCut, 10);
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {


// The names below the program folder of files set aside by the journal
// ("<name>.jnl-<number>").
std::vector<std::string> setAsideUnder(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().filename().string().find(".jnl-") != std::string::npos)
      names.push_back(entry.path().lexically_relative(root).string());
  return names;
}

// A press whose files set aside cannot all be deleted at its end keeps
// them where they were set aside, for a playback should the journal come
// back: the journal's removal does not reach the disk (the sync of its
// folder fails once the journal is gone), or the disk will not let one of
// them go. With "Folder" = 2 they include the archives registered (removed
// from ReName/); none is ever filed as a bad archive in Err-BackUp/. The
// next press deletes them once the journal's absence is on the disk, and
// leaves what a clean run leaves.
TEST(StorageFault, FilesSetAsideThatOutliveTheirJournalGoWithTheNextPress) {
  enum class Fault { JournalRemovalUnsynced, OneArchiveStays };
  struct Case {
    const char* name;
    std::int16_t folder;  // "Folder": 2 deletes the archives registered
    Fault fault;
  };
  for (const Case& c : {Case{"journal's removal unsynced", 1, Fault::JournalRemovalUnsynced},
                        Case{"journal's removal unsynced, archives deleted", 2, Fault::JournalRemovalUnsynced},
                        Case{"an archive set aside that will not go", 2, Fault::OneArchiveStays}}) {
    Press clean;
    clean.p.ctx.globals.folder = c.folder;
    clean.press();
    const auto expected = stateOf(clean.p);

    Press run;
    run.p.ctx.globals.folder = c.folder;
    // A data.dbf left by a stopped run, which the race cards remove.
    testing::writeFile(run.p / "database\\deumadata\\data.dbf", "left");
    const fs::path journal = RollbackJournal::pathIn(run.p.ctx.folder);
    // The first archive set aside in ReName/, made to stay once the
    // journal is gone (whether the file system could).
    testing::ImmutableFile stays;
    std::optional<bool> madeToStay;
    setFolderSyncHook([&](const fs::path& folder) {
      if (folder != journal.parent_path() || fs::exists(journal)) return 0;
      if (c.fault == Fault::JournalRemovalUnsynced) return EIO;
      for (const fs::path& file : listFiles(run.p / "ReName"))
        if (!madeToStay && file.filename().string().find(".jnl-") != std::string::npos) madeToStay = stays.set(file);
      return 0;
    });
    run.press();
    setFolderSyncHook({});
    if (c.fault == Fault::OneArchiveStays) {
      ASSERT_TRUE(madeToStay.has_value()) << "no archive set aside in ReName/";
      if (!*madeToStay) {
        std::printf("skipped \"%s\": no immutable file can be made here\n", c.name);
        continue;
      }
    }
    EXPECT_EQ(run.p.ui.titles().back(), "処理完了") << c.name;
    const std::string left = testing::firstDifference(stateOf(run.p), expected);
    EXPECT_NE(left.find(".jnl-"), std::string::npos) << c.name << ": " << left;
    EXPECT_EQ(testing::fileNames(run.p / "Err-BackUp"), testing::fileNames(clean.p / "Err-BackUp")) << c.name;

    // The disk lets it go again.
    stays.clear();
    run.press();
    EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "") << c.name;
    EXPECT_EQ(setAsideUnder(run.p.root()), std::vector<std::string>{}) << c.name;
  }
}

// "EndDay" that cannot be saved when the run stores its archives: the
// error box, and the run's files are undone with its settings, so that
// nothing takes a day for registered; once the store can be written
// again the next press catches up.
// With a checkpoint after every archive, a sync that fails in one takes
// back that archive alone: the archives before it stay registered, it and
// the later ones wait, and the next press ends as a clean run.
TEST(StorageFault, AFailingCheckpointTakesBackWhatItWasToMakeDurable) {
  const JournalTuning everyArchive(1, 0);
  const Start start;
  const CleanRun clean = cleanRun(start);
  const int syncs = clean.syncs;
  const auto& expected = clean.expected;
  ASSERT_EQ(clean.titles.back(), "処理完了");
  Figures figures;
  injectAtPoints(start, "I/O error on sync", StorageStep::Sync, EIO, syncs, std::min(syncs, 24), expected, figures);
  std::printf("checkpoint per archive: %d syncs in a clean run, %d of %d faults identical to it\n", syncs,
              figures.identical, figures.points);
}

TEST(StorageFault, SettingsThatCannotBeSavedStopTheRunWithTheirArchiveUndone) {
  Press clean;
  clean.press();
  const auto expected = stateOf(clean.p);

  Press run;
  testing::UnsavableStore store;
  for (const auto& [key, value] : run.p.settings.values()) store.write(key, value);
  AppContext ctx(run.p.ctx.folder, store, run.p.ui);
  ctx.globals = run.p.ctx.globals;
  ctx.start = run.p.ctx.start;
  const auto before = testing::snapshotOf(run.p / "DataBase", store);
  store.broken = true;
  runIntake(ctx);
  store.broken = false;
  EXPECT_EQ(run.p.ui.titles().back(), "エラー");
  EXPECT_EQ(run.p.ui.shown.back().text.substr(0, 2), "57");
  EXPECT_FALSE(store.contains("EndDay"));
  EXPECT_EQ(testing::firstDifference(testing::snapshotOf(run.p / "DataBase", store), before), "");
  EXPECT_EQ(listFiles(run.p / "ReName").size(), deliveries().size());
  EXPECT_TRUE(listFiles(run.p / "Err-BackUp").empty());

  runIntake(ctx);
  EXPECT_EQ(run.p.ui.titles().back(), "処理完了");
  // The same comparison as a clean run's, with this store's settings.
  for (const auto& [key, value] : store.values()) run.p.settings.write(key, value);
  EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "");
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

// The start window shows what the settings hold: the date of "EndDay" and
// the race days of "Place-1".."Place-6".
std::string labelsAgainstSettings(const AppContext& shown, SettingsStore& settings) {
  testing::ScriptedUi ui;
  AppContext fromSettings(shown.folder, settings, ui);
  loadRecentRaceDays(fromSettings);
  showLastResultsDate(fromSettings);
  if (shown.start.lastResultsLabel != fromSettings.start.lastResultsLabel)
    return "last results label \"" + shown.start.lastResultsLabel + "\", settings give \"" +
           fromSettings.start.lastResultsLabel + "\"";
  const auto joined = [](const auto& list) {
    std::string all;
    for (const std::string& entry : list) all += "[" + entry + "]";
    return all;
  };
  // A registration names a button with a full-width space after the
  // venue, start-up without.
  const auto venues = [](std::array<std::string, 6> buttons) {
    for (std::string& button : buttons)
      if (button.ends_with("　")) button.resize(button.size() - std::string_view("　").size());
    return buttons;
  };
  if (venues(shown.start.venueButtons) != venues(fromSettings.start.venueButtons))
    return "venue buttons " + joined(shown.start.venueButtons) + ", settings give " +
           joined(fromSettings.start.venueButtons);
  const auto entries = [](std::vector<std::string> list) {
    std::erase(list, std::string());
    return list;
  };
  if (entries(shown.start.recentCardList) != entries(fromSettings.start.recentCardList))
    return "recent race days " + joined(shown.start.recentCardList) + ", settings give " +
           joined(fromSettings.start.recentCardList);
  return {};
}

// Faults that last over a press that meets a database holding data
// already: every write failing from a point on, or two or three writes in
// a row failing there, while the settings still save. The press stops
// with the error box, its start window shows what the settings hold, and
// once the disk is mended the next press (of the same session) leaves
// the state of a clean run. Also with a checkpoint after every archive,
// or every few, where the failing checkpoint takes back the archives
// since the last one, with archives that write their pages before their
// end (and put back what they wrote when undone), and over an empty
// database. Each of these modes is a test of its own, so that they run
// side by side.
struct LastingFaultsMode {
  std::size_t held;  // 3: the masters and the week before
  std::size_t checkpointFiles;
  std::size_t flushPages;  // an archive writes its pages when it holds so many
  const char* name;
};

const LastingFaultsMode kLastingFaultsModes[] = {{3, 0, 0, "data held, one checkpoint"},
                                                 {3, 1, 0, "data held, a checkpoint per archive"},
                                                 {3, 0, 4, "data held, pages written by four"},
                                                 {0, 0, 0, "no data held, one checkpoint"},
                                                 {0, 1, 0, "no data held, a checkpoint per archive"},
                                                 {0, 6, 0, "no data held, a checkpoint every six files"},
                                                 {0, 0, 4, "no data held, pages written by four"}};

void PrintTo(const LastingFaultsMode& mode, std::ostream* os) { *os << mode.name; }

// "data held, one checkpoint" as a test's name: DataHeldOneCheckpoint.
std::string testNameOf(const ::testing::TestParamInfo<LastingFaultsMode>& info) {
  std::string name;
  bool wordStart = true;
  for (const char c : std::string_view(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

class FaultsThatLast : public ::testing::TestWithParam<LastingFaultsMode> {};

TEST_P(FaultsThatLast, AreTakenBackWholeAndTheNextPressCatchesUp) {
  struct Kind {
    const char* name;
    int error;
    int count;  // writes failing in a row (0: every one from there)
    int points;
  };
  const Kind kinds[] = {{"every write failing (no space)", ENOSPC, 0, 40},
                        {"two writes failing (I/O error)", EIO, 2, 30},
                        {"three writes failing (no space)", ENOSPC, 3, 30}};
  Figures figures;
  const LastingFaultsMode& mode = GetParam();
  const JournalTuning tuning(mode.checkpointFiles, mode.flushPages);
  const Start start(mode.held);
  const CleanRun clean = cleanRun(start);
  const int writes = clean.writes;
  const auto& expected = clean.expected;
  ASSERT_EQ(clean.titles.back(), "処理完了");
  ASSERT_GE(writes, 20);
  for (const Kind& kind : kinds) {
    const int points = std::min(writes, kind.points);
    for (int k = 0; k < points; ++k) {
      const int at = 1 + static_cast<int>(static_cast<long long>(k) * (writes - 1) / (points - 1));
      const std::string where = std::string(kind.name) + " from write " + std::to_string(at) + " of " +
                                std::to_string(writes) + ", " + mode.name;
      Press run(start);
      injectStorageFault(StorageFault{StorageStep::Write, at, kind.error, kind.count});
      run.press();
      injectStorageFault(std::nullopt);
      ++figures.points;
      EXPECT_EQ(run.p.ui.titles().back(), "エラー") << where;
      EXPECT_EQ(labelsAgainstSettings(run.p.ctx, run.p.settings), "") << where;
      catchUp(run, expected, where, figures);
    }
  }
  std::printf("lasting storage faults, %s: %d points injected, %d identical to a clean run, %d differing\n",
              mode.name, figures.points, figures.identical, figures.points - figures.identical);
}

INSTANTIATE_TEST_SUITE_P(StorageFault, FaultsThatLast, ::testing::ValuesIn(kLastingFaultsModes), testNameOf);

// The steps a press made of each kind.
using Steps = std::pair<int, int>;
Steps stepsSeen() { return {storageStepsSeen(StorageStep::Write), storageStepsSeen(StorageStep::Sync)}; }

// A press on a settings file of its own, with a fault armed.
Steps pressOnFile(Press& run, SettingsStore& store, std::optional<StorageFault> fault) {
  AppContext ctx(run.p.ctx.folder, store, run.p.ui);
  ctx.globals = run.p.ctx.globals;
  ctx.start = run.p.ctx.start;
  injectStorageFault(fault);
  runIntake(ctx);
  const Steps steps = stepsSeen();
  injectStorageFault(std::nullopt);
  return steps;
}

std::unique_ptr<SettingsStore> settingsFileOf(const MemorySettingsStore& values, const fs::path& file) {
  auto store = openSettingsFile(file);
  store->hold();
  for (const auto& [key, value] : values.values()) store->write(key, value);
  store->release(true);
  return store;
}

// The settings file cannot be saved at the run's checkpoint: the write or
// the sync of the file beside it, the last of the press, fails. The error
// box, the run taken back with the file as it was, and the next press ends
// as a clean run.
TEST(StorageFault, ASettingsFileThatCannotBeSavedTakesTheRunBack) {
  Press clean;
  injectStorageFault(std::nullopt);
  clean.press();
  const Steps inMemory = stepsSeen();
  const auto expected = stateOf(clean.p);
  Press counted;
  const auto countedStore = settingsFileOf(counted.p.settings, testing::freshDirectory("config") / "Gallopex.ini");
  const Steps onFile = pressOnFile(counted, *countedStore, std::nullopt);
  ASSERT_EQ(counted.p.ui.titles().back(), "処理完了");
  // The save of the file is written and synced as steps of the press.
  ASSERT_GT(onFile.first, inMemory.first);
  ASSERT_GT(onFile.second, inMemory.second);

  for (const testing::DiskFault& fault : testing::kDiskFaults) {
    Press run;
    const fs::path file = testing::freshDirectory("config") / "Gallopex.ini";
    const auto store = settingsFileOf(run.p.settings, file);
    const std::string before = testing::readFile(file);
    const auto database = testing::snapshotOf(run.p / "DataBase", *store);
    const int at = fault.step == StorageStep::Write ? onFile.first : onFile.second;
    pressOnFile(run, *store, StorageFault{fault.step, at, fault.systemError});
    const std::string number = fault.number;
    EXPECT_EQ(run.p.ui.titles().back(), "エラー") << number;
    EXPECT_EQ(run.p.ui.shown.back().text.substr(0, 2), number);
    EXPECT_EQ(testing::readFile(file), before);
    EXPECT_FALSE(store->contains("EndDay"));
    EXPECT_EQ(testing::firstDifference(testing::snapshotOf(run.p / "DataBase", *store), database), "");
    EXPECT_EQ(listFiles(run.p / "ReName").size(), deliveries().size());

    run.p.ui.shown.clear();
    pressOnFile(run, *store, std::nullopt);
    EXPECT_EQ(run.p.ui.titles().back(), "処理完了");
    // The same comparison as a clean run's, with what the file holds.
    const auto saved = openSettingsFile(file);
    for (const std::string key : {"EndDay", "Place-1", "Place-2", "Place-3", "Place-4", "Place-5", "Place-6"}) {
      if (saved->contains(key)) run.p.settings.write(key, saved->read(key));
      else run.p.settings.remove(key);
    }
    EXPECT_EQ(testing::firstDifference(stateOf(run.p), expected), "");
  }
}

}  // namespace
}  // namespace gallopex
