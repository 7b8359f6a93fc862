// Storage errors are named the way the record files name them, the
// journal's sync included, and a settings store that cannot save says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <system_error>

#include "storage/name_moves.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "support/full_tmpfs.h"
#include "support/raised_error.h"
#include "support/unsavable_store.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

TEST(StorageErrors, SystemErrorsMapToTheRuntimesNumbers) {
  const std::pair<int, int> cases[] = {{ENOSPC, 61}, {EDQUOT, 61}, {EIO, 57},          {ENOENT, 53},
                                       {EACCES, 70}, {EROFS, 70},  {ENOTDIR, 76},      {ENAMETOOLONG, 75},
                                       {EISDIR, 75}, {EXDEV, 75},  {ENOTEMPTY, 75}};
  for (const auto& [error, number] : cases) EXPECT_EQ(errorNumberOf(error), number) << error;
  EXPECT_TRUE(isStorageFailure(61));
  EXPECT_TRUE(isStorageFailure(57));
  EXPECT_FALSE(isStorageFailure(75));
}

// An error code of std::filesystem is named as its system error; one that
// is no system error is a bad path (75).
TEST(StorageErrors, ErrorCodesMapAsTheirSystemErrors) {
  const std::pair<std::error_code, int> cases[] = {
      {std::make_error_code(std::errc::no_space_on_device), 61},
      {std::error_code(EIO, std::system_category()), 57},
      {std::make_error_code(std::errc::permission_denied), 70},
      {std::make_error_code(std::io_errc::stream), 75}};
  for (const auto& [code, number] : cases) EXPECT_EQ(errorNumberOf(code), number) << code.message();
}

using testing::errorNumberRaisedBy;

// A fault of the disk at each step of a transaction: a write of the
// journal or of a page written back, a sync of the journal, its folder or
// a file. The error names the fault (never 75), the storage marks the
// transaction failed, and the playback leaves the files as they were.
TEST(StorageErrors, TheJournalNamesAFaultOfEveryStepAndIsPlayedBack) {
  const std::string before(300, 'a');
  // Runs the transaction with the fault; the error number (0: none).
  const auto transaction = [&](std::optional<StorageFault> fault) {
    testing::ProgramFixture f;
    const fs::path file = f / "database\\sei_data\\0420200101.dbf";
    testing::writeFile(file, before);
    f.settings.write("EndDay", "2020/01/04");
    RollbackJournal journal(f.ctx.folder, f.settings);
    injectStorageFault(fault);
    const int number = errorNumberRaisedBy([&] {
      auto records = RecordFile::openForWriting(file, 100);
      records.write(2, std::string(100, 'b'));
      records.write(5, std::string(100, 'c'));
      RecordFile::openForWriting(f / "database\\sei_data\\0420200102.dbf", 100).write(1, std::string(100, 'd'));
      journal.commit("2020/01/05");
    });
    const std::pair<int, int> steps = {storageStepsSeen(StorageStep::Write), storageStepsSeen(StorageStep::Sync)};
    injectStorageFault(std::nullopt);
    if (number != 0) {
      EXPECT_EQ(journal.failure(), RollbackJournal::Failure::Storage);
      journal.rollBack();
      EXPECT_EQ(testing::readFile(file), before);
      EXPECT_FALSE(fs::exists(f / "database\\sei_data\\0420200102.dbf"));
      EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
      EXPECT_FALSE(fs::exists(RollbackJournal::pathIn(f.ctx.folder)));
    }
    return std::pair{number, steps};
  };
  const auto [none, steps] = transaction(std::nullopt);
  ASSERT_EQ(none, 0);
  ASSERT_GE(steps.first, 4);
  ASSERT_GE(steps.second, 3);
  for (int at = 1; at <= steps.first; ++at) {
    EXPECT_EQ(transaction(StorageFault{StorageStep::Write, at, ENOSPC}).first, 61) << "write " << at;
    EXPECT_EQ(transaction(StorageFault{StorageStep::Write, at, EIO}).first, 57) << "write " << at;
  }
  for (int at = 1; at <= steps.second; ++at)
    EXPECT_EQ(transaction(StorageFault{StorageStep::Sync, at, EIO}).first, 57) << "sync " << at;
}


// A copy names its failure as the system error it met, a full disk 61 (a
// full tmpfs, where one can be mounted); it leaves an older copy of its new
// name as it was and nothing beside it; a copy over the file itself leaves
// the file whole.
TEST(StorageErrors, ACopyNamesItsFailureAndLeavesTheFileOfItsNewNameAsItWas) {
  const fs::path dir = testing::freshDirectory("copies");
  const fs::path source = dir / "a.lzh";
  const std::string bytes(20000, 'a');
  testing::writeFile(source, bytes);
  fs::create_directory(dir / "full");
  testing::FullTmpfs full(dir / "full");
  struct Case {
    const char* name;
    fs::path from;
    fs::path to;
    int number;
    bool needsTmpfs;
  };
  const Case cases[] = {{"onto a full disk", source, full.dir / "a.lzh", vb::kDiskFull, true},
                        {"from a file that is not there", dir / "missing.lzh", dir / "b.lzh", vb::kFileNotFound, false},
                        {"onto itself", source, source, vb::kPathFileAccess, false}};
  for (const Case& c : cases) {
    if (c.needsTmpfs && !full.mounted) continue;
    if (c.needsTmpfs) {
      testing::writeFile(c.to, "an older copy");
      full.fill();
    }
    EXPECT_EQ(errorNumberRaisedBy([&] { copyFile(c.from, c.to); }), c.number) << c.name;
    if (c.to == source) {
      EXPECT_EQ(testing::readFile(source), bytes) << c.name;
    } else if (c.needsTmpfs) {
      EXPECT_EQ(testing::readFile(c.to), "an older copy") << c.name;
      EXPECT_EQ(testing::fileNames(full.dir), (std::vector<std::string>{"a.lzh", "filler"})) << c.name;
    } else {
      EXPECT_FALSE(fs::exists(c.to)) << c.name;
    }
  }
  if (!full.mounted) GTEST_SKIP() << "no tmpfs could be mounted for the full disk";
  // With room again the copy is whole.
  full.free();
  copyFile(source, full.dir / "a.lzh");
  EXPECT_EQ(testing::readFile(full.dir / "a.lzh"), bytes);
}

// Settings that cannot be saved fail the commit: the files are played
// back with "EndDay", so that the next start neither believes the day
// registered nor finds it half there.
TEST(StorageErrors, SettingsThatCannotBeSavedUndoTheTransaction) {
  testing::ProgramFixture f;
  testing::UnsavableStore settings;
  settings.write("EndDay", "2020/01/04");
  const fs::path file = f / "database\\sei_data\\0420200101.dbf";
  RollbackJournal journal(f.ctx.folder, settings);
  RecordFile::openForWriting(file, 100).write(1, std::string(100, 'x'));
  settings.write("Place-1", "day");
  EXPECT_EQ(settings.read("Place-1"), "day");  // the transaction sees its own settings
  settings.broken = true;
  EXPECT_EQ(errorNumberRaisedBy([&] { journal.commit("2020/01/05"); }), 57);
  settings.broken = false;
  journal.rollBack();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(settings.read("EndDay"), "2020/01/04");
  EXPECT_FALSE(settings.contains("Place-1"));
}

// The real store reports a file it cannot write (here its name is taken
// by a folder) with the error box's number, and reads what the file holds.
TEST(StorageErrors, TheIniFileThatCannotBeWrittenIsAnError) {
  auto store = openUserSettings();
  store->write("Handi", "1");
  const fs::path ini = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Norve Project" / "Gallopex.ini";
  ASSERT_TRUE(fs::exists(ini));
  const std::string saved = testing::readFile(ini);
  fs::remove(ini);
  testing::writeFile(ini / "taken", "");
  EXPECT_EQ(errorNumberRaisedBy([&] { store->write("EndDay", "2020/01/05"); }), 57);
  EXPECT_FALSE(openUserSettings()->contains("EndDay"));
  fs::remove_all(ini);
  testing::writeFile(ini, saved);
}

}  // namespace
}  // namespace gallopex
