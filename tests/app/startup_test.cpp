#include "app/startup.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <map>

#include "storage/replacing_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "support/full_tmpfs.h"
#include "support/killed_writes.h"
#include "support/read_only.h"
#include "support/settings_defaults.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::freshDirectory;

// Whether a file whose name begins with the table's and "." is beside it
// (a temporary file of it left behind).
bool leftBesideTable(const std::filesystem::path& folder) {
  for (const std::string& name : testing::fileNames(folder))
    if (name.rfind("time.dbf.", 0) == 0) return true;
  return false;
}

// A program folder that does not exist yet and an empty store.
struct FirstStart {
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx{ProgramFolder(freshDirectory("start") / "Gallopex"), settings, ui};
  InstanceLock lock;

  StartUpResult run() { return startUpProgram(ctx, lock); }
};

const std::string kEntry1 = "01回　東京　01日目　(10 月　05 日)  20001005";
const std::string kEntry4 = "02回　阪神　08日目　(10 月　05 日)  20001005";

TEST(StartUp, EmptyStoreCreatesTheTreeAndLoadsTheDefaults) {
  FirstStart s;
  ASSERT_EQ(s.run(), StartUpResult::Ready);

  for (const auto& folder : ProgramFolder::folderTree())
    EXPECT_TRUE(std::filesystem::is_directory(s.ctx.folder / folder)) << folder;
  EXPECT_TRUE(std::filesystem::exists(s.ctx.folder.root() / "DataBase" / "Sei_data"));
  EXPECT_EQ(s.settings.read("Gallopex Path"), s.ctx.folder.root().string() + "/");
  // The download folder is the program folder's own, whatever the working
  // folder, and it is there at once.
  const std::string download = s.ctx.folder.root().string() + "/DownLoad/";
  EXPECT_EQ(s.settings.read("DownLoad"), download);
  EXPECT_EQ(s.ctx.globals.downLoad, download);
  EXPECT_NE(std::filesystem::current_path(), s.ctx.folder.root());
  EXPECT_TRUE(std::filesystem::is_directory(download));

  testing::expectStartUpDefaults(s.ctx.globals);

  // Only "Gallopex Path" and "DownLoad" are written.
  EXPECT_EQ(s.settings.values().size(), 2u);

  EXPECT_EQ(s.ctx.start.recentCardList, (std::vector<std::string>{"", ""}));
  for (const auto& caption : s.ctx.start.venueButtons) EXPECT_EQ(caption, "");
  EXPECT_EQ(s.ctx.start.lastResultsLabel, "");

  // The shipped base-time table is put in place.
  EXPECT_EQ(std::filesystem::file_size(s.ctx.folder / "time.dbf"), 3828u);
  EXPECT_TRUE(s.ui.shown.empty());
}

TEST(StartUp, DefaultDownLoadFolderTakesTheSpellingOnDisk) {
  FirstStart s;
  std::filesystem::create_directories(s.ctx.folder.root() / "download");
  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_EQ(s.ctx.globals.downLoad, s.ctx.folder.root().string() + "/download/");
  EXPECT_EQ(defaultDownLoadFolder(s.ctx.folder), s.ctx.globals.downLoad);
}

TEST(StartUp, StoredValuesWinAndAStoredDownLoadIsKept) {
  FirstStart s;
  s.settings.write("DownLoad", "/gone/away/");
  s.settings.write("Handi", "0");
  s.settings.write("Kg", "1");
  s.settings.write("kyakusitu", "-20");
  s.settings.write("nakashuu", "99999");  // no 16-bit number: the default
  s.settings.write("Odds Input", "abc");  // no number: the default
  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_EQ(s.settings.read("DownLoad"), "/gone/away/");
  EXPECT_EQ(s.ctx.globals.downLoad, "/gone/away/");
  EXPECT_EQ(s.ctx.globals.handi, 0);
  EXPECT_EQ(s.ctx.globals.kg, 1);
  EXPECT_EQ(s.ctx.globals.kyakusitu, -20);
  EXPECT_EQ(s.ctx.globals.nakashuu, 30);
  EXPECT_EQ(s.ctx.globals.oddsInput, 3);
}

TEST(StartUp, RecentRaceDaysKeepTheFirstThreeSlotsInPlace) {
  const std::string e = kEntry1, f = kEntry4;
  struct Case {
    std::array<std::string, 6> places;  // "Place-1".."Place-6"; empty = stored empty
    std::vector<std::string> rows;
    std::array<std::string, 6> buttons;
  };
  const std::vector<Case> cases = {
      {{e, "", "", f, "", ""}, {e, "", "", f}, {"東京", "", "", "阪神", "", ""}},
      {{"", "", "", f, "", ""}, {"", "", f}, {"", "", "", "阪神", "", ""}},
      {{"", "", "", "", e, f}, {"", "", e, f}, {"", "", "", "", "東京", "阪神"}},
      {{e, f, e, f, e, f}, {e, f, e, f, e, f}, {"東京", "阪神", "東京", "阪神", "東京", "阪神"}},
  };
  for (const auto& c : cases) {
    FirstStart s;
    for (int k = 1; k <= 6; ++k) s.settings.write("Place-" + std::to_string(k), c.places[k - 1]);
    ASSERT_EQ(s.run(), StartUpResult::Ready);
    EXPECT_EQ(s.ctx.start.recentCardList, c.rows);
    EXPECT_EQ(s.ctx.start.venueButtons, c.buttons);
  }
}

TEST(StartUp, VenueNameIsTheFifthAndSixthCharacter) {
  EXPECT_EQ(venueNameOfEntry(kEntry1), "東京");
  EXPECT_EQ(venueNameOfEntry("01回　中"), "中");
  EXPECT_EQ(venueNameOfEntry("ab"), "");
}

TEST(StartUp, LastResultsLabelShowsTenCharactersOfEndDay) {
  const std::string prefix = "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  ";
  EXPECT_EQ(lastResultsLabelText("2000/12/24"), prefix + "2000/12/24");
  EXPECT_EQ(lastResultsLabelText("2000/12/24 and more"), prefix + "2000/12/24");
  EXPECT_EQ(lastResultsLabelText("2000/1/2"), prefix + "2000/1/2");
  EXPECT_EQ(lastResultsLabelText(""), "");

  FirstStart s;
  s.settings.write("EndDay", "2000/12/24");
  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_EQ(s.ctx.start.lastResultsLabel, prefix + "2000/12/24");
}

TEST(StartUp, SecondInstanceEndsAfterStoringThePathAndCreatingFolders) {
  FirstStart first;
  ASSERT_EQ(first.run(), StartUpResult::Ready);
  ASSERT_TRUE(first.lock.held());

  // A second process on the same program folder, with a folder gone.
  std::filesystem::remove_all(first.ctx.folder / "Temp");
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx(first.ctx.folder, settings, ui);
  settings.write("EndDay", "2000/12/24");
  InstanceLock lock;
  EXPECT_EQ(startUpProgram(ctx, lock), StartUpResult::OtherInstanceRunning);
  EXPECT_FALSE(lock.held());
  EXPECT_TRUE(std::filesystem::is_directory(ctx.folder / "Temp"));
  EXPECT_EQ(settings.read("Gallopex Path"), ctx.folder.root().string() + "/");
  EXPECT_FALSE(settings.contains("DownLoad"));
  EXPECT_EQ(ctx.start.lastResultsLabel, "");
  EXPECT_TRUE(ui.shown.empty());

  // Once the first instance has ended, a new start goes through.
  first.lock.release();
  EXPECT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
  EXPECT_TRUE(lock.held());
}

// What a start on the program folder of ctx ends in: "started", the error
// number and the text of the error box, or the text of another failure.
std::string startOutcome(AppContext& ctx) {
  InstanceLock lock;
  try {
    startUpProgram(ctx, lock);
    return "started";
  } catch (const vb::Error& e) {
    return std::to_string(e.number()) + " " + e.text();
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A program folder where the instance lock cannot be made is a storage
// failure like any other: the start ends in its error (a folder that may
// not be written: 70; a disk full to its last block and its last file:
// 61), which main shows in the error box, never in the system's text.
TEST(StartUp, AnInstanceLockThatCannotBeMadeEndsInTheStorageError) {
  {
    FirstStart first;
    ASSERT_EQ(first.run(), StartUpResult::Ready);
    first.lock.release();
    std::filesystem::remove(first.ctx.folder.root() / std::string(InstanceLock::kFileName));
    const testing::ReadOnly readOnly({first.ctx.folder.root()});
    if (readOnly.holds()) {
      EXPECT_EQ(startOutcome(first.ctx), "70 " + vb::errorText(vb::kPermissionDenied)) << "a read-only folder";
    } else {
      std::printf("start-up: root could not act as another user, the read-only folder not tried\n");
    }
  }
  const auto disk = freshDirectory("full");
  // Room for the folder tree and a few files more, which fill() leaves
  // to be taken by empty files.
  const testing::FullTmpfs tmpfs(disk, "256k,nr_inodes=128");
  if (!tmpfs.mounted) {
    std::printf("start-up: no tmpfs can be mounted here, its full disk not tried\n");
    return;
  }
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx(ProgramFolder(disk / "Gallopex"), settings, ui);
  ctx.folder.createFolderTree();
  tmpfs.fill();
  for (int n = 0; n < 1000; ++n) {
    const int fd = ::open((disk / ("file" + std::to_string(n))).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) break;
    ::close(fd);
  }
  EXPECT_EQ(startOutcome(ctx), "61 " + vb::errorText(vb::kDiskFull)) << "a full disk";
}

TEST(StartUp, ExistingFileOfAFolderNameIsLeftAlone) {
  FirstStart s;
  testing::writeFile(s.ctx.folder.root() / "Temp", "not a folder");
  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_EQ(testing::readFile(s.ctx.folder.root() / "Temp"), "not a folder");
}

TEST(StartUp, BaseTimeTableIsInstalledOnlyWhenMissingOrShort) {
  const auto shipped = freshDirectory("shipped") / "time.dbf";
  testing::writeFile(shipped, std::string(3828, '\x01'));
  const ProgramFolder folder(freshDirectory("program"));

  EXPECT_FALSE(installBaseTimeTable(folder, {freshDirectory("none") / "time.dbf"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "time.dbf"));

  EXPECT_TRUE(installBaseTimeTable(folder, {shipped}));
  EXPECT_EQ(testing::readFile(folder / "time.dbf"), std::string(3828, '\x01'));

  // A table in place stays as it is.
  testing::writeFile(folder / "time.dbf", std::string(3828, '\x02'));
  EXPECT_TRUE(installBaseTimeTable(folder, {shipped}));
  EXPECT_EQ(testing::readFile(folder / "time.dbf"), std::string(3828, '\x02'));

  // A short one is replaced.
  testing::writeFile(folder / "time.dbf", "short");
  EXPECT_TRUE(installBaseTimeTable(folder, {shipped}));
  EXPECT_EQ(std::filesystem::file_size(folder / "time.dbf"), 3828u);
  EXPECT_FALSE(leftBesideTable(folder.root()));
}


// A start killed just before it renames the base-time table into place
// leaves the whole table beside its place under a name of its own, and no
// table; the next start puts the table in place and removes that file,
// and a user's backup of the table beside it stays.
TEST(StartUp, ATableKilledBeforeItsRenameLeavesNothingAfterTheNextStart) {
  FirstStart s;
  testing::writeFile(s.ctx.folder.root() / "time.dbf.backup", "the user's backup");
  ASSERT_TRUE(testing::killedJustBeforeRename([&] { s.run(); }));
  EXPECT_FALSE(std::filesystem::exists(s.ctx.folder / "time.dbf"));
  const std::vector<std::string> kept = {std::string(InstanceLock::kFileName), "time.dbf.backup"};
  const std::vector<std::string> left = testing::namesBesides(s.ctx.folder.root(), kept);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("time.dbf.", 0), 0u) << left[0];

  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_TRUE(s.ui.shown.empty());
  EXPECT_EQ(testing::readFile(s.ctx.folder / "time.dbf"), testing::readFile(shippedTimeTableCandidates().back()));
  EXPECT_EQ(testing::namesBesides(s.ctx.folder.root(), kept), std::vector<std::string>{"time.dbf"});
  EXPECT_EQ(testing::readFile(s.ctx.folder.root() / "time.dbf.backup"), "the user's backup");
}

// What writes killed just before their renames left in the program folder
// and the folders of its tree that take whole files (the table, the
// exports, the archives copied in from another file system) goes at the
// next start, though nothing is written there again; a user's backup
// beside each file stays.
TEST(StartUp, LeftoversInTheProgramFolderGoAtTheNextStart) {
  FirstStart s;
  ASSERT_EQ(s.run(), StartUpResult::Ready);
  s.lock.release();
  const std::pair<const char*, const char*> files[] = {{"", "time.dbf"},
                                                       {"Csv&Trov", "02000110501.csv"},
                                                       {"Lzh", "dl0001.lzh"},
                                                       {"ReName", "20011027K.Lzh"},
                                                       {"Err-BackUp", "dl0002.lzh"}};
  std::map<std::filesystem::path, std::vector<std::string>> kept;
  for (const auto& [folderName, fileName] : files) {
    const std::filesystem::path folder = *folderName ? s.ctx.folder / folderName : s.ctx.folder.root();
    const std::string file = fileName;
    testing::writeFile(folder / (file + ".backup"), "the user's backup");
    kept[folder] = testing::fileNames(folder);
    ASSERT_TRUE(testing::killedJustBeforeRename([&] {
      ReplacingFile written(folder / file);
      written.write("new");
      written.finish();
    })) << file;
    ASSERT_EQ(testing::namesBesides(folder, kept[folder]).size(), 1u) << file;
  }

  ASSERT_EQ(s.run(), StartUpResult::Ready);
  EXPECT_TRUE(s.ui.shown.empty());
  for (const auto& [folder, names] : kept) EXPECT_EQ(testing::fileNames(folder), names) << folder;
}

// A full or failing disk while the table is installed: start-up shows the
// error box with the storage error and goes on; no table cut short is ever
// in place, and the next start installs it.
TEST(StartUp, ATableThatCannotBeWrittenIsReportedAndNeverLeftHalfWritten) {
  struct Case {
    const char* name;
    StorageStep step;
    int at;
    int systemError;
    int number;
    bool tableInPlace;  // written whole and renamed before the failure
  };
  const Case cases[] = {
      {"no space writing the table", StorageStep::Write, 1, ENOSPC, vb::kDiskFull, false},
      {"I/O error writing the table", StorageStep::Write, 1, EIO, vb::kDeviceIo, false},
      {"I/O error syncing the table", StorageStep::Sync, 1, EIO, vb::kDeviceIo, false},
      {"I/O error syncing its folder", StorageStep::Sync, 2, EIO, vb::kDeviceIo, true},
  };
  const std::string shipped = testing::readFile(shippedTimeTableCandidates().back());
  for (const Case& c : cases) {
    FirstStart s;
    injectStorageFault(StorageFault{c.step, c.at, c.systemError});
    const StartUpResult result = s.run();
    injectStorageFault(std::nullopt);
    EXPECT_EQ(result, StartUpResult::Ready) << c.name;
    ASSERT_EQ(s.ui.shown.size(), 1u) << c.name;
    EXPECT_EQ(s.ui.shown[0].title, "エラー") << c.name;
    EXPECT_EQ(s.ui.shown[0].text,
              std::to_string(c.number) + "\r" + vb::Error(c.number).text() + "\r基準タイムファイル time.dbf")
        << c.name;
    // The rest of start-up has run.
    EXPECT_EQ(s.ctx.globals.downLoad, defaultDownLoadFolder(s.ctx.folder)) << c.name;
    EXPECT_FALSE(leftBesideTable(s.ctx.folder.root())) << c.name;
    if (c.tableInPlace) {
      EXPECT_EQ(testing::readFile(s.ctx.folder / "time.dbf"), shipped) << c.name;
    } else {
      EXPECT_FALSE(std::filesystem::exists(s.ctx.folder / "time.dbf")) << c.name;
    }

    // The disk mended, the next start puts the table in place without a box.
    s.ui.shown.clear();
    s.lock.release();
    ASSERT_EQ(s.run(), StartUpResult::Ready) << c.name;
    EXPECT_TRUE(s.ui.shown.empty()) << c.name;
    EXPECT_EQ(testing::readFile(s.ctx.folder / "time.dbf"), shipped) << c.name;
  }
}

}  // namespace
}  // namespace gallopex
