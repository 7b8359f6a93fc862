// Start-up undoes a statistics pass that the end of the last session cut short.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/startup.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

TEST(StartUpJournal, APassCutShortIsPlayedBackBeforeTheWindowShowsItsDate) {
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx{ProgramFolder(testing::freshDirectory("start") / "Gallopex"), settings, ui};
  ctx.folder.createFolderTree();
  const auto works = ctx.folder / "database\\umaw_data\\kyousouba_w.dbf";
  testing::writeFile(works, std::string(481, 'a'));
  settings.write("EndDay", "2020/01/04");
  {
    RollbackJournal journal(ctx.folder, settings);
    RecordFile::openForWriting(works, 481).write(1, std::string(481, 'b'));
    journal.flush();
    settings.write("EndDay", "2020/01/05");  // the session ended here
  }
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
TEST(StartUpJournal, AStartOnAFullDiskKeepsTheJournalForTheNextStart) {
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx{ProgramFolder(testing::freshDirectory("start") / "Gallopex"), settings, ui};
  ctx.folder.createFolderTree();
  const auto works = ctx.folder / "database\\umaw_data\\kyousouba_w.dbf";
  testing::writeFile(works, std::string(481, 'a'));
  {
    RollbackJournal journal(ctx.folder, settings);
    RecordFile::openForWriting(works, 481).write(1, std::string(481, 'b'));
    journal.flush();
  }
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
  EXPECT_FALSE(std::filesystem::exists(RollbackJournal::pathIn(ctx.folder)));
}

}  // namespace
}  // namespace gallopex
