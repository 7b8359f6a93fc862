// Start-up undoes a statistics pass that the end of the last session cut short.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "storage/folder_sync.h"
#include "storage/name_moves.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

// A program folder whose horse-work file holds "a" bytes, and a journal
// left by a session that wrote "b" over them and ended there.
struct CutShortSession : ::testing::Test {
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx{ProgramFolder(testing::freshDirectory("start") / "Gallopex"), settings, ui};
  std::filesystem::path works = ctx.folder / "database\\umaw_data\\kyousouba_w.dbf";
  CutShortSession() {
    ctx.folder.createFolderTree();
    testing::writeFile(works, std::string(481, 'a'));
    settings.write("EndDay", "2020/01/04");
  }
  void endSessionInsideAWrite() {
    RollbackJournal journal(ctx.folder, settings);
    RecordFile::openForWriting(works, 481).write(1, std::string(481, 'b'));
    journal.flush();
    settings.write("EndDay", "2020/01/05");  // the session ended here
  }
};

TEST_F(CutShortSession, IsPlayedBackBeforeTheWindowShowsItsDate) {
  endSessionInsideAWrite();
  InstanceLock lock;
  ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
  EXPECT_EQ(testing::readFile(works), std::string(481, 'a'));
  EXPECT_EQ(settings.read("EndDay"), "2020/01/04");
  EXPECT_EQ(ctx.start.lastResultsLabel, "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2020/01/04");
  EXPECT_FALSE(std::filesystem::exists(RollbackJournal::pathIn(ctx.folder)));
}

// A start while the journal cannot be played back (the disk still full)
// fails with the error (61), which main shows as "Gallopex を起動できません",
// and leaves the journal and the files as they were; once there is space
// again, the next start plays it back.
TEST_F(CutShortSession, AStartOnAFullDiskKeepsTheJournalForTheNextStart) {
  endSessionInsideAWrite();
  {
    InstanceLock lock;
    injectStorageFault(StorageFault{StorageStep::Write, 1, ENOSPC, 0});
    try {
      startUpProgram(ctx, lock);
      ADD_FAILURE() << "the start went on over a journal it could not play back";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 61);
    }
    injectStorageFault(std::nullopt);
  }
  EXPECT_TRUE(std::filesystem::exists(RollbackJournal::pathIn(ctx.folder)));
  EXPECT_EQ(testing::readFile(works), std::string(481, 'b'));

  InstanceLock lock;
  ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
  EXPECT_EQ(testing::readFile(works), std::string(481, 'a'));
  EXPECT_EQ(settings.read("EndDay"), "2020/01/04");
  EXPECT_FALSE(std::filesystem::exists(RollbackJournal::pathIn(ctx.folder)));
}

// The names in the folders where a registration sets files aside, one
// folder after another.
std::vector<std::string> namesWhereFilesAreSetAside(const ProgramFolder& folder) {
  std::vector<std::string> names;
  for (const char* where : {"database\\deumadata", "database\\uma_data", "ReName"})
    for (const std::string& name : testing::fileNames(folder / where)) names.push_back(name);
  return names;
}

// Files set aside by a transaction whose journal is gone: left by a commit
// whose sync of the journal's folder failed after the removal (kept, should
// the journal come back), or by a program killed between the journal's
// removal and their deletion. A start deletes them, and nothing else, once
// the journal's absence is on the disk; a start that cannot sync the
// journal's folder keeps them.
TEST_F(CutShortSession, FilesSetAsideThatOutliveTheirJournalGoWithTheNextStart) {
  namespace fs = std::filesystem;
  const fs::path journalPath = RollbackJournal::pathIn(ctx.folder);
  const std::vector<fs::path> removed = {ctx.folder / "database\\deumadata\\20200112.dbf",
                                         ctx.folder / "database\\uma_data\\dummy_data.dbf",
                                         ctx.folder / "ReName\\20200112DU.Lzh"};
  // Beside them, files the starts leave alone: names like those of files
  // set aside, but not theirs.
  const std::vector<fs::path> others = {ctx.folder / "database\\deumadata\\20200113.dbf",
                                        ctx.folder / "database\\uma_data\\horses.jnl-1a",
                                        ctx.folder / "ReName\\20200113DU.Lzh.jnl-"};
  const auto journalFolderUnsynced = [&](const fs::path& folder) {
    return folder == journalPath.parent_path() && !fs::exists(journalPath) ? EIO : 0;
  };
  struct HookOff {
    ~HookOff() { setFolderSyncHook({}); }
  } hookOff;
  for (const bool killed : {false, true}) {
    for (const fs::path& file : removed) testing::writeFile(file, "removed");
    for (const fs::path& file : others) testing::writeFile(file, "kept");
    const auto commitRemovals = [&] {
      RollbackJournal journal(ctx.folder, settings);
      for (const fs::path& file : removed) removeFile(file);
      journal.commit(std::nullopt);
    };
    if (!killed) {
      setFolderSyncHook(journalFolderUnsynced);
      commitRemovals();
    } else {
      // A program of its own, killed once the journal is gone.
      const pid_t pid = ::fork();
      if (pid == 0) {
        setFolderSyncHook([&](const fs::path&) {
          if (!fs::exists(journalPath)) ::kill(::getpid(), SIGKILL);
          return 0;
        });
        commitRemovals();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the program was not killed";
    }
    EXPECT_FALSE(fs::exists(journalPath)) << killed;
    const std::vector<std::string> left = {"20200112.dbf.jnl-1",    "20200113.dbf",          "dummy_data.dbf.jnl-2",
                                           "horses.jnl-1a",         "20200112DU.Lzh.jnl-3", "20200113DU.Lzh.jnl-"};
    EXPECT_EQ(namesWhereFilesAreSetAside(ctx.folder), left) << killed;

    setFolderSyncHook(journalFolderUnsynced);
    {
      InstanceLock lock;
      ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
    }
    EXPECT_EQ(namesWhereFilesAreSetAside(ctx.folder), left) << "kept while the journal may come back; " << killed;

    setFolderSyncHook({});
    {
      InstanceLock lock;
      ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
    }
    const std::vector<std::string> rest = {"20200113.dbf", "horses.jnl-1a", "20200113DU.Lzh.jnl-"};
    EXPECT_EQ(namesWhereFilesAreSetAside(ctx.folder), rest) << killed;
    for (const fs::path& file : others) EXPECT_EQ(testing::readFile(file), "kept") << file << killed;
  }
}

}  // namespace
}  // namespace gallopex
