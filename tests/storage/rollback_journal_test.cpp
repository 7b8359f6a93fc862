#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "storage/cache_page.h"
#include "storage/folder_sync.h"
#include "storage/journal_run.h"
#include "storage/name_moves.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/stopped_writes.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::readFile;
using testing::writeFile;
namespace fs = std::filesystem;

constexpr int kLength = 100;

std::string record(char c) { return std::string(kLength, c); }

struct Journal : ::testing::Test {
  testing::ProgramFixture f;
  fs::path works = f / "database\\umaw_data\\kyousouba_w.dbf";
  fs::path course = f / "database\\seiw_data\\course_analyze.dbf";
  fs::path results = f / "database\\sei_data\\0420200101.dbf";
  fs::path outside = f / "Work\\outside.dbf";
  const std::string before = record('a') + record('b') + record('c');
  void SetUp() override {
    writeFile(works, before);
    f.settings.write("EndDay", "2020/01/04");
  }
};

TEST_F(Journal, ThePassSeesItsWritesWhichReachTheFilesWithTheCommit) {
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    EXPECT_EQ(RollbackJournal::active(), &journal);
    auto file = RecordFile::openForWriting(works, kLength);
    file.write(2, record('B'));
    file.write(5, record('E'));  // beyond the end, after a gap
    std::string r;
    EXPECT_TRUE(file.read(2, r));
    EXPECT_EQ(r, record('B'));
    EXPECT_TRUE(file.read(4, r));  // the gap reads as zeros
    EXPECT_EQ(r, std::string(kLength, '\0'));
    EXPECT_FALSE(file.read(6, r));
    EXPECT_EQ(file.appendNumber(), 6);
    // Another reader of the file sees the same.
    EXPECT_TRUE(RecordFile::openForReading(works, kLength).read(5, r));
    EXPECT_EQ(r, record('E'));
    // Nothing has reached the files of the database yet; a file outside
    // the database folders is written at once.
    EXPECT_EQ(readFile(works), before);
    RecordFile::openForWriting(results, kLength).write(1, record('R'));
    EXPECT_EQ(readFile(results), "");
    RecordFile::openForWriting(outside, kLength).write(1, record('O'));
    EXPECT_EQ(readFile(outside), record('O'));
    EXPECT_TRUE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
    journal.commit("2020/01/05");
  }
  EXPECT_EQ(RollbackJournal::active(), nullptr);
  EXPECT_EQ(readFile(works), record('a') + record('B') + record('c') + std::string(kLength, '\0') + record('E'));
  EXPECT_EQ(readFile(results), record('R'));
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/05");
  EXPECT_FALSE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
  EXPECT_FALSE(RollbackJournal::playBack(f.ctx.folder, f.settings));
}

// The pages a pass has read are kept for it: a reader sees each later
// write, whichever handle made it, and the old bytes the journal takes
// from those pages put the file back as it was.
TEST_F(Journal, PagesReadOnceSeeTheLaterWritesAndTheOldBytesStayTrue) {
  // Records 40 to 42 lie across the first page boundary.
  std::string big;
  for (int n = 0; n < 45; ++n) big += record(static_cast<char>('A' + n % 26));
  writeFile(course, big);
  for (const bool commit : {false, true}) {
    writeFile(course, big);
    RollbackJournal journal(f.ctx.folder, f.settings);
    auto reader = RecordFile::openForReading(course, kLength);
    std::string r;
    for (int n = 1; n <= 45; ++n) ASSERT_TRUE(reader.read(n, r)) << n;
    EXPECT_FALSE(reader.read(46, r));
    {
      auto writer = RecordFile::openForWriting(course, kLength);
      for (int n = 40; n <= 42; ++n) writer.write(n, record('x'));
      writer.write(47, record('y'));
    }
    for (int n = 39; n <= 43; ++n) {
      ASSERT_TRUE(reader.read(n, r)) << n;
      EXPECT_EQ(r, n >= 40 && n <= 42 ? record('x') : big.substr(static_cast<std::size_t>(n - 1) * kLength, kLength))
          << n;
    }
    EXPECT_TRUE(reader.read(47, r));
    EXPECT_EQ(r, record('y'));
    EXPECT_EQ(reader.recordCount(), 47);
    // A file read, removed and made again is read anew.
    EXPECT_TRUE(RecordFile::openForReading(works, kLength).read(1, r));
    removeFile(works);
    RecordFile::openForWriting(works, kLength).write(1, record('W'));
    EXPECT_TRUE(RecordFile::openForReading(works, kLength).read(1, r));
    EXPECT_EQ(r, record('W'));
    if (commit) {
      journal.commit("2020/01/05");
      std::string expected = big;
      expected.replace(39 * kLength, 3 * kLength, std::string(3 * kLength, 'x'));
      expected += std::string(kLength, '\0') + record('y');
      EXPECT_EQ(readFile(course), expected);
      EXPECT_EQ(readFile(works), record('W'));
    } else {
      journal.rollBack();
      EXPECT_EQ(readFile(course), big);
      EXPECT_EQ(readFile(works), before);
    }
  }
}

TEST_F(Journal, PlayBackPutsBackWhatAPassLeftUndone) {
  for (const bool hadEndDay : {true, false}) {
    writeFile(works, before);
    fs::remove(course);
    if (!hadEndDay) f.settings.remove("EndDay");
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      auto file = RecordFile::openForWriting(works, kLength);
      file.write(1, record('A'));
      file.write(3, record('C'));
      file.write(1, record('X'));  // a second change keeps the first old bytes
      file.write(4, record('D'));
      RecordFile::openForWriting(course, kLength).write(1, record('S'));
      journal.flush();
      EXPECT_EQ(readFile(works), record('X') + record('b') + record('C') + record('D'));
      // Stopped after "EndDay" was stored, before the journal was deleted.
      f.settings.write("EndDay", "2020/01/05");
    }
    EXPECT_EQ(RollbackJournal::active(), nullptr);
    EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
    EXPECT_EQ(readFile(works), before);
    EXPECT_FALSE(fs::exists(course));  // created by the pass
    EXPECT_EQ(f.settings.contains("EndDay"), hadEndDay);
    if (hadEndDay) {
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
    }
    EXPECT_FALSE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
    EXPECT_FALSE(RollbackJournal::playBack(f.ctx.folder, f.settings));
  }
}

TEST_F(Journal, AFailingPassIsRolledBackAtOnceAndANewPassPlaysAnOldJournalBackFirst) {
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    RecordFile::openForWriting(works, kLength).write(2, record('B'));
    journal.flush();
    journal.rollBack();
    EXPECT_EQ(RollbackJournal::active(), nullptr);
  }
  EXPECT_EQ(readFile(works), before);
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    RecordFile::openForWriting(works, kLength).write(3, record('C'));
    journal.flush();
  }
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    EXPECT_EQ(readFile(works), before);
    journal.commit(std::nullopt);
  }
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
}

// A write of the bytes a file holds already leaves the file out of the
// transaction: nothing of it is journaled, written back or synced. A write
// that grows the file is a change, zeros or not.
TEST_F(Journal, AWriteOfTheBytesAFileHoldsAlreadyChangesNothing) {
  struct Case {
    const char* what;
    int record;
    std::string bytes;
    bool change;
  };
  const Case cases[] = {{"the same record", 2, record('b'), false},
                        {"one byte other", 2, record('b').replace(99, 1, "x"), true},
                        {"zeros past the end", 4, std::string(kLength, '\0'), true}};
  for (const Case& c : cases) {
    writeFile(works, before);
    injectStorageFault(std::nullopt);
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      RecordFile::openForWriting(works, kLength).write(c.record, c.bytes);
      journal.commit(std::nullopt);
    }
    EXPECT_EQ(storageStepsSeen(StorageStep::Sync) > 0, c.change) << c.what;
    std::string expected = before;
    if (c.record == 4) expected += c.bytes;
    else expected.replace(static_cast<std::size_t>(c.record - 1) * kLength, kLength, c.bytes);
    EXPECT_EQ(readFile(works), expected) << c.what;
  }
}

// The archives of a run share its journal: each commit is kept, its pages
// waiting for the checkpoint, a failing archive is undone alone (whether
// its pages reached the files or not), and the checkpoint makes the run
// final; a run stopped before its checkpoint is taken back whole by the
// next playback, the archive filed by it back where it waited.
TEST_F(Journal, ARunUndoesAFailingArchiveAloneAndIsTakenBackWholeBeforeItsCheckpoint) {
  for (const auto& [checkpointed, flushed] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
    writeFile(works, before);
    fs::remove(course);
    f.settings.write("EndDay", "2020/01/04");
    f.settings.remove("Place-1");
    const fs::path waiting = f / "ReName\\20200105SUA.Lzh";
    const fs::path filed = f / "BackUp\\20200105SUA.Lzh";
    fs::remove(filed);
    writeFile(waiting, "archive");
    {
      JournalRun run(f.ctx.folder, f.settings);
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        RecordFile::openForWriting(works, kLength).write(1, record('A'));
        RecordFile::openForWriting(course, kLength).write(1, record('S'));
        renameFile(waiting, filed);
        journal.commit("2020/01/05");
      }
      EXPECT_TRUE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
      EXPECT_EQ(readFile(works), before);
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        auto file = RecordFile::openForWriting(works, kLength);
        file.write(1, record('Z'));
        file.write(5, record('Y'));
        removeFile(course);
        f.settings.write("Place-1", "failed");
        if (flushed) journal.flush();
        journal.rollBack();
      }
      EXPECT_EQ(readFile(works), flushed ? record('A') + record('b') + record('c') : before);
      EXPECT_EQ(readFile(course), flushed ? record('S') : "");
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/05");
      EXPECT_FALSE(f.settings.contains("Place-1"));
      {
        // The next archive reads what the first one stored, not what the
        // undone one had written.
        RollbackJournal journal(f.ctx.folder, f.settings);
        const auto reader = RecordFile::openForReading(works, kLength);
        std::string r;
        EXPECT_TRUE(reader.read(1, r));
        EXPECT_EQ(r, record('A'));
        EXPECT_EQ(reader.recordCount(), 3);
        auto file = RecordFile::openForWriting(works, kLength);
        file.write(3, record('C'));
        // Past a gap where the undone archive had written: the gap holds zeros.
        file.write(6, record('D'));
        EXPECT_TRUE(reader.read(5, r));
        EXPECT_EQ(r, std::string(kLength, '\0'));
        journal.commit("2020/01/06");
      }
      // Between the archives there is no leftover to play back.
      EXPECT_FALSE(RollbackJournal::playBack(f.ctx.folder, f.settings));
      if (checkpointed) run.checkpoint();
    }  // without the checkpoint: stopped as by a kill
    if (checkpointed) {
      EXPECT_FALSE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
      EXPECT_FALSE(RollbackJournal::playBack(f.ctx.folder, f.settings));
      EXPECT_EQ(readFile(works), record('A') + record('b') + record('C') + std::string(2 * kLength, '\0') + record('D'));
      EXPECT_EQ(readFile(course), record('S'));
      EXPECT_EQ(readFile(filed), "archive");
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/06");
    } else {
      EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
      EXPECT_EQ(readFile(works), before);
      EXPECT_FALSE(fs::exists(course));
      EXPECT_EQ(readFile(waiting), "archive");
      EXPECT_FALSE(fs::exists(filed));
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
    }
    // Nothing set aside is left behind, and the run's page memory is gone.
    EXPECT_EQ(CachePage::blocksHeld(), 0u);
    EXPECT_EQ(testing::fileNames(f / "database\\seiw_data"),
              checkpointed ? std::vector<std::string>{"course_analyze.dbf"} : std::vector<std::string>{});
  }
}

// What a run's archives leave for its end, the settings and the filing
// of each archive, waits for the checkpoint, and the journal is synced
// once for them all: a run stopped before it leaves the store and the
// archives as they were.
TEST_F(Journal, ARunFilesItsArchivesAndSavesItsSettingsAtItsCheckpoint) {
  for (const bool checkpointed : {true, false}) {
    writeFile(works, before);
    f.settings.write("EndDay", "2020/01/04");
    const fs::path first = f / "ReName\\20200105SUA.Lzh";
    const fs::path second = f / "ReName\\20200106SUA.Lzh";
    const fs::path undone = f / "ReName\\20200107SUA.Lzh";
    const fs::path filed = f / "BackUp\\20200105SUA.Lzh";
    const fs::path taken = f / "BackUp\\20200106SUA.Lzh";
    for (const fs::path& p : {filed, taken}) fs::remove(p);
    for (const fs::path& p : {first, second, undone}) writeFile(p, p.filename().string());
    // An earlier delivery of the second day's archive, filed before.
    writeFile(taken, "earlier");
    {
      JournalRun run(f.ctx.folder, f.settings);
      injectStorageFault(std::nullopt);
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        RecordFile::openForWriting(works, kLength).write(1, record('A'));
        moveWhenStored({first, filed});
        journal.commit("2020/01/05");
      }
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        RecordFile::openForWriting(works, kLength).write(2, record('B'));
        moveWhenStored({undone, f / "BackUp\\20200107SUA.Lzh"});
        EXPECT_FALSE(stillThere(undone));
        journal.rollBack();
      }
      EXPECT_TRUE(stillThere(undone));
      EXPECT_FALSE(nameTaken(f / "BackUp\\20200107SUA.Lzh"));
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        moveWhenStored({second, taken});
        journal.commit("2020/01/06");
      }
      // Nothing has moved and nothing is stored yet, but the run sees
      // the archives filed, the names they take and its settings.
      EXPECT_EQ(storageStepsSeen(StorageStep::Sync), 0);
      EXPECT_TRUE(fs::exists(first));
      EXPECT_FALSE(stillThere(first));
      EXPECT_TRUE(nameTaken(filed));
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/06");
      EXPECT_EQ(f.settings.values().at("EndDay"), "2020/01/04");
      if (checkpointed) {
        run.checkpoint();
        // The journal and its folder once, the file changed, and the two
        // folders the names changed in.
        EXPECT_EQ(storageStepsSeen(StorageStep::Sync), 5);
      }
    }  // without the checkpoint: stopped as by a kill
    if (!checkpointed) {
      EXPECT_EQ(f.settings.values().at("EndDay"), "2020/01/04");
      EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
    }
    EXPECT_EQ(readFile(works), checkpointed ? record('A') + record('b') + record('c') : before);
    EXPECT_EQ(f.settings.values().at("EndDay"), checkpointed ? "2020/01/06" : "2020/01/04");
    EXPECT_EQ(fs::exists(first), !checkpointed);
    EXPECT_EQ(fs::exists(second), !checkpointed);
    EXPECT_EQ(readFile(undone), "20200107SUA.Lzh");
    // A filing that met a name taken meanwhile sets that file aside: it
    // is gone with the checkpoint, back with a playback.
    EXPECT_EQ(readFile(taken), checkpointed ? "20200106SUA.Lzh" : "earlier");
    const std::vector<std::string> filedNames =
        checkpointed ? std::vector<std::string>{"20200105SUA.Lzh", "20200106SUA.Lzh"}
                     : std::vector<std::string>{"20200106SUA.Lzh"};
    EXPECT_EQ(testing::fileNames(f / "BackUp"), filedNames);
  }
}

// A run's journal holds the old bytes of the run's start once; an archive
// undoes itself from what it kept. Stopped anywhere in that undoing, the
// next playback still takes the whole run back.
TEST_F(Journal, ARunStoppedWhileAnArchiveUndoesItselfIsTakenBackWhole) {
  const fs::path waiting = f / "ReName\\20200105SUA.Lzh";
  const fs::path filed = f / "BackUp\\20200105SUA.Lzh";
  for (int cut = 1;; ++cut) {
    writeFile(works, before);
    fs::remove(course);
    fs::remove(filed);
    writeFile(waiting, "archive");
    f.settings.write("EndDay", "2020/01/04");
    bool whole = false;
    {
      JournalRun run(f.ctx.folder, f.settings);
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        RecordFile::openForWriting(works, kLength).write(1, record('A'));
        journal.commit("2020/01/05");
      }
      RollbackJournal journal(f.ctx.folder, f.settings);
      auto file = RecordFile::openForWriting(works, kLength);
      file.write(1, record('Z'));
      file.write(2, record('Y'));
      file.write(6, record('X'));
      RecordFile::openForWriting(course, kLength).write(1, record('S'));
      renameFile(waiting, filed);
      journal.flush();
      testing::WriteStopper stopper(cut);
      try {
        journal.rollBack();
        whole = true;
      } catch (const testing::Stopped&) {
      }
      if (whole) {
        EXPECT_EQ(readFile(works), record('A') + record('b') + record('c'));
        EXPECT_FALSE(fs::exists(course));
        EXPECT_EQ(readFile(waiting), "archive");
      }
    }  // the run stopped before its checkpoint
    EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings)) << cut;
    EXPECT_EQ(readFile(works), before) << cut;
    EXPECT_FALSE(fs::exists(course)) << cut;
    EXPECT_EQ(readFile(waiting), "archive") << cut;
    EXPECT_FALSE(fs::exists(filed)) << cut;
    EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04") << cut;
    if (whole) break;
  }
}

// A disk that stays full under a run: the roll-back of an archive cannot
// write the old bytes it took into the journal. It raises the error, and
// the run is never checkpointed, the disk mended or not: neither the
// failed archive's settings nor the run's are saved, the archive filed by
// the run stays where it was, and the journal takes the run back.
TEST_F(Journal, ARollBackThatCannotWriteLeavesTheRunToItsPlayback) {
  const fs::path archive = f / "ReName\\20200105SUA.Lzh";
  writeFile(archive, "archive");
  {
    JournalRun run(f.ctx.folder, f.settings);
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      RecordFile::openForWriting(works, kLength).write(1, record('A'));
      moveWhenStored({archive, f / "BackUp\\20200105SUA.Lzh"});
      journal.commit("2020/01/05");
    }
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      RecordFile::openForWriting(works, kLength).write(2, record('B'));
      f.settings.write("Place-1", "the failed archive's day");
      f.settings.write("EndDay", "2020/01/06");
      injectStorageFault(StorageFault{StorageStep::Write, 1, ENOSPC, 0});
      EXPECT_THROW(journal.rollBack(), vb::Error);
      EXPECT_EQ(RollbackJournal::active(), nullptr);
      // Once more, as the registration's own error path does: nothing left.
      EXPECT_NO_THROW(journal.rollBack());
    }
    injectStorageFault(std::nullopt);
    EXPECT_THROW(run.checkpoint(), vb::Error);
    EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
    EXPECT_FALSE(f.settings.contains("Place-1"));
  }
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
  EXPECT_FALSE(f.settings.contains("Place-1"));
  EXPECT_EQ(readFile(archive), "archive");
  EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
  EXPECT_EQ(readFile(works), before);
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
}

// A power cut before the journal's removal is on the disk brings the
// journal back, and its playback needs the files the transactions set
// aside: they are deleted only after the journal's folder is synced once
// the journal is gone. Here the power goes at that sync, the disk still
// holding the journal (a link to it kept), after a transaction of its own
// and at a run's checkpoint: the playback finds everything it needs.
TEST_F(Journal, TheFilesSetAsideOutliveTheJournalUntilItsRemovalIsOnTheDisk) {
  const fs::path journalPath = RollbackJournal::pathIn(f.ctx.folder);
  const fs::path onDisk = journalPath.parent_path() / "on-disk.jnl";
  bool cut = false;
  setFolderSyncHook([&](const fs::path&) {
    if (cut || fs::exists(journalPath)) return 0;
    cut = true;
    throw testing::Stopped{};
  });
  struct HookOff {
    ~HookOff() { setFolderSyncHook({}); }
  } hookOff;
  for (const bool inRun : {false, true}) {
    writeFile(works, before);
    writeFile(course, record('s'));
    cut = false;
    try {
      std::optional<JournalRun> run;
      if (inRun) run.emplace(f.ctx.folder, f.settings);
      {
        RollbackJournal journal(f.ctx.folder, f.settings);
        fs::create_hard_link(journalPath, onDisk);
        RecordFile::openForWriting(works, kLength).write(1, record('A'));
        removeFile(course);
        journal.commit("2020/01/05");
      }
      if (run) run->checkpoint();
    } catch (const testing::Stopped&) {
    }
    EXPECT_TRUE(cut) << "no folder sync after the journal's removal; in a run: " << inRun;
    fs::rename(onDisk, journalPath);
    EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings)) << inRun;
    EXPECT_EQ(readFile(works), before) << inRun;
    EXPECT_EQ(readFile(course), record('s')) << inRun;
    EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04") << inRun;
    EXPECT_EQ(testing::fileNames(course.parent_path()), std::vector<std::string>{course.filename().string()})
        << inRun;
  }
}

// A file set aside is kept while a journal that names it is on the disk
// (its playback puts it back) or in force (a run waiting for its
// checkpoint); with the journal gone it goes.
TEST_F(Journal, AFileSetAsideIsKeptWhileAJournalNamesIt) {
  const fs::path aside = course.parent_path() / (course.filename().string() + ".jnl-1");
  writeFile(course, record('s'));
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    removeFile(course);
    RollbackJournal::deleteSetAsideLeftBehind(f.ctx.folder);
    EXPECT_TRUE(fs::exists(aside)) << "in force";
  }  // killed before its commit
  RollbackJournal::deleteSetAsideLeftBehind(f.ctx.folder);
  EXPECT_TRUE(fs::exists(aside)) << "on the disk";
  EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
  EXPECT_EQ(readFile(course), record('s'));
  {
    JournalRun run(f.ctx.folder, f.settings);
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      removeFile(course);
      journal.commit(std::nullopt);
    }
    RollbackJournal::deleteSetAsideLeftBehind(f.ctx.folder);
    EXPECT_TRUE(fs::exists(aside)) << "a run waiting for its checkpoint";
    run.checkpoint();
  }
  EXPECT_EQ(testing::fileNames(course.parent_path()), std::vector<std::string>{});
}

TEST_F(Journal, ATornEndOfTheJournalIsWhereItEnds) {
  {
    RollbackJournal journal(f.ctx.folder, f.settings);
    auto file = RecordFile::openForWriting(works, kLength);
    file.write(2, record('B'));
    file.write(3, record('C'));
    journal.flush();
  }
  const fs::path path = RollbackJournal::pathIn(f.ctx.folder);
  // The last entry (record 3's old bytes) was cut short while it was
  // written: record 2 is put back, record 3 is not.
  std::string bytes = readFile(path);
  bytes[bytes.size() - 1] ^= 0x5A;
  writeFile(path, bytes);
  f.settings.write("EndDay", "2020/01/05");
  EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings));
  EXPECT_EQ(readFile(works), record('a') + record('b') + record('C'));
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");

  // A header cut short: the pass had changed nothing yet.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{12}}) {
    writeFile(path, bytes.substr(0, cut));
    f.settings.write("EndDay", "2020/01/06");
    EXPECT_FALSE(RollbackJournal::playBack(f.ctx.folder, f.settings)) << cut;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(f.settings.read("EndDay"), "2020/01/06");
  }
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

// A race day's names that a transaction changes: the day's file (a new
// one, created as data.dbf, renamed over it), the day's horses (removed)
// and the archive (filed).
struct DayNames {
  testing::ProgramFixture f;
  const fs::path day = f / "database\\deumadata\\20200112.dbf";
  const fs::path pending = f / "database\\deumadata\\data.dbf";
  const fs::path horses = f / "database\\uma_data\\20200112.dbf";
  const fs::path archive = f / "ReName\\20200112DU.Lzh";
  DayNames() {
    writeFile(day, record('d'));
    writeFile(horses, record('h'));
    writeFile(archive, "archive");
    f.settings.write("Place-1", "before");
  }
  // The changes, within the transaction in force.
  void change(bool fileArchive = true) {
    RecordFile::openForWriting(pending, kLength).write(1, record('n'));
    moveFiles({{pending, day}, {horses, {}}});
    if (fileArchive) renameFile(archive, f / "BackUp\\20200112DU.Lzh");
    f.settings.write("Place-1", "after");
  }
  // Every name, file and setting as before the transaction, the journal gone.
  void expectUndone(const std::string& where) const {
    EXPECT_EQ(readFile(day), record('d')) << where;
    EXPECT_EQ(readFile(horses), record('h')) << where;
    EXPECT_EQ(readFile(archive), "archive") << where;
    EXPECT_EQ(testing::fileNames(day.parent_path()), std::vector<std::string>{"20200112.dbf"}) << where;
    EXPECT_EQ(testing::fileNames(horses.parent_path()), std::vector<std::string>{"20200112.dbf"}) << where;
    EXPECT_FALSE(fs::exists(RollbackJournal::pathIn(f.ctx.folder))) << where;
    EXPECT_EQ(f.settings.read("Place-1"), "before") << where;
  }
};

// Files created, renamed over others and removed come back as they were,
// also when the playback is itself cut short at any of its steps and the
// next playback goes on.
TEST(JournalNames, RenamesAndRemovalsAreUndoneByAPlaybackCutShortAnywhere) {
  int cut = 1;
  for (;; ++cut) {
    DayNames names;
    testing::ProgramFixture& f = names.f;
    {
      RollbackJournal journal(f.ctx.folder, f.settings);
      names.change();
      journal.flush();
      EXPECT_EQ(readFile(names.day), record('n'));
    }  // killed before the commit
    bool whole = false;
    {
      testing::WriteStopper stopper(cut);
      try {
        RollbackJournal::playBack(f.ctx.folder, f.settings);
        whole = true;
      } catch (const testing::Stopped&) {
      }
    }
    if (!whole) {
      EXPECT_TRUE(RollbackJournal::playBack(f.ctx.folder, f.settings)) << cut;
    }
    names.expectUndone("cut before write " + std::to_string(cut));
    if (whole) break;
  }
  // Old bytes, the removal of the file created, three renames undone.
  EXPECT_GE(cut, 5);
}

// The names of some folders as a power cut leaves them: each folder as its
// last sync left it (as it was when the watch began, before any sync); the
// bytes of the files count as synced. Every file is kept by a link in
// keep/, so that a name the power cut brings back finds its file.
class NamesOnTheDisk {
 public:
  NamesOnTheDisk(const std::vector<fs::path>& folders, fs::path keep) : keep_(std::move(keep)) {
    fs::create_directories(keep_);
    for (const fs::path& folder : folders) synced(folder);
  }
  // The names in folder are on the disk.
  void synced(const fs::path& folder) {
    auto& names = onDisk_[folder];
    names.clear();
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path kept = keep_ / std::to_string(inode(entry.path()));
      if (!fs::exists(kept)) fs::create_hard_link(entry.path(), kept);
      names[entry.path().filename()] = inode(entry.path());
    }
  }
  // The power goes: each folder watched gets back the names of its last sync.
  void cut() const {
    for (const auto& [folder, names] : onDisk_) {
      std::vector<fs::path> now;
      for (const auto& entry : fs::directory_iterator(folder)) now.push_back(entry.path());
      for (const fs::path& path : now) {
        const auto name = names.find(path.filename());
        if (name == names.end() || name->second != inode(path)) fs::remove(path);
      }
      for (const auto& [name, node] : names)
        if (!fs::exists(folder / name)) fs::create_hard_link(keep_ / std::to_string(node), folder / name);
    }
  }

 private:
  static std::uintmax_t inode(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("no file " + path.string());
    return st.st_ino;
  }
  fs::path keep_;
  std::map<fs::path, std::map<fs::path, std::uintmax_t>> onDisk_;
};

// What the playback undoes of a transaction's names (renames back, files
// set aside back, a file created removed), and what a run's transaction
// undoes of its own, is on the disk before the journal notes it undone:
// a power cut at any folder sync, or once the undoing is done, loses
// nothing the next playback would not make again.
TEST(JournalNames, WhatIsUndoneIsOnTheDiskBeforeTheJournalSaysSo) {
  struct Case {
    const char* name;
    bool inRun;  // a run's transaction that rolls itself back; else a playback
  };
  for (const Case& c : {Case{"a playback", false}, Case{"a roll-back in a run", true}}) {
    bool whole = false;
    for (int cutAt = 1; !whole; ++cutAt) {
      const std::string where = std::string(c.name) + ", power cut at folder sync " + std::to_string(cutAt);
      DayNames names;
      testing::ProgramFixture& f = names.f;
      std::optional<NamesOnTheDisk> disk;
      int syncs = 0;
      setFolderSyncHook([&](const fs::path& folder) {
        if (!disk) return 0;
        if (++syncs == cutAt) throw testing::Stopped{};
        disk->synced(folder);
        return 0;
      });
      struct HookOff {
        ~HookOff() { setFolderSyncHook({}); }
      } hookOff;
      const auto watch = [&] {
        disk.emplace(std::vector<fs::path>{names.day.parent_path(), names.horses.parent_path(),
                                           names.archive.parent_path(), f / "BackUp",
                                           RollbackJournal::pathIn(f.ctx.folder).parent_path()},
                     testing::freshDirectory("names-on-disk"));
      };
      try {
        std::optional<JournalRun> run;
        if (c.inRun) run.emplace(f.ctx.folder, f.settings);
        RollbackJournal journal(f.ctx.folder, f.settings);
        names.change(!c.inRun);
        journal.flush();
        if (c.inRun) {
          watch();
          journal.rollBack();
        }
        // Else killed before the commit; the next start plays it back.
      } catch (const testing::Stopped&) {
      }
      if (!c.inRun) {
        watch();
        try {
          RollbackJournal::playBack(f.ctx.folder, f.settings);
        } catch (const testing::Stopped&) {
        }
      }
      // No cut: the power goes once the undoing is done.
      whole = syncs < cutAt;
      disk->cut();
      disk.reset();
      RollbackJournal::playBack(f.ctx.folder, f.settings);
      names.expectUndone(where);
    }
  }
}

}  // namespace
}  // namespace gallopex
