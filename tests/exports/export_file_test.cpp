// An export that fails, at its start, halfway through its writes or at its
// data, leaves an earlier file of the same name as it was, byte for byte,
// and no unfinished file beside it; the failure shows its box.
#include "exports/export_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "exports/prediction_results.h"
#include "exports/race_card_csv.h"
#include "exports/trov_picks.h"
#include "fabricated_day.h"
#include "support/disk_faults.h"
#include "support/file_size_limit.h"
#include "support/killed_writes.h"
#include "support/read_only.h"
#include "support/refused_modes.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::FakeRaceCardDriver;

constexpr uid_t kNobody = 65534;
// What a child that cannot refuse changes of mode ends with.
constexpr int kNoFilter = 99;

struct ExportKind {
  const char* name;
  std::function<bool(AppContext&, FakeRaceCardDriver&)> run;
};

const ExportKind kCsv{"race-card CSV", [](AppContext& ctx, FakeRaceCardDriver& s) { return exportRaceCardCsv(ctx, s); }};
// The exports that build races, so that a build can fail halfway.
const ExportKind kRaceDriving[] = {
    {"TROV pick file", [](AppContext& ctx, FakeRaceCardDriver& s) { return exportBettingPicks(ctx, s); }},
    {"prediction-result CSV", [](AppContext& ctx, FakeRaceCardDriver& s) { return exportPredictionResults(ctx, s); }},
};

void PrintTo(const ExportKind& kind, std::ostream* os) { *os << kind.name; }

std::string caseName(const ::testing::TestParamInfo<ExportKind>& info) {
  std::string name;
  for (char c : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

struct ExportOverEarlierFile : ::testing::TestWithParam<ExportKind> {
  testing::ProgramFixture fx;
  FakeRaceCardDriver session{fx.ui, testing::kDayKey};
  fs::path folder = fx / "Csv&Trov";
  fs::path target;
  const std::string earlier = "earlier export\r\n";

  // A first export names the file; it is then replaced by bytes of an
  // earlier export that no new export would write.
  void SetUp() override {
    testing::fillDay(session);
    session.show(0, 4);
    ASSERT_TRUE(GetParam().run(fx.ctx, session));
    const auto names = testing::fileNames(folder);
    ASSERT_EQ(names.size(), 1u);
    target = folder / names[0];
    testing::writeFile(target, earlier);
    fx.ui.shown.clear();
    session.show(0, 4);
  }

  void expectEarlierFileKept() {
    EXPECT_EQ(testing::readFile(target), earlier);
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{target.filename().string()}) << "nothing left beside it";
    EXPECT_FALSE(fx.ui.busy);
  }
};

TEST_P(ExportOverEarlierFile, AWriteThatFailsHalfwayKeepsTheEarlierFile) {
  {
    testing::FileSizeLimit limit(40);
    EXPECT_FALSE(GetParam().run(fx.ctx, session));
  }
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].title, "エラー");
  EXPECT_EQ(fx.ui.shown[0].text, "61\rディスクの空き容量が不足しています。");
  expectEarlierFileKept();
}

TEST_P(ExportOverEarlierFile, AFolderThatCannotBeWrittenKeepsTheEarlierFile) {
  {
    testing::ReadOnly readOnly({folder});
    if (!readOnly.holds()) GTEST_SKIP() << "root could not act as another user";
    EXPECT_FALSE(GetParam().run(fx.ctx, session));
  }
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].title, "エラー");
  EXPECT_EQ(fx.ui.shown[0].text.substr(0, 3), "70\r");
  expectEarlierFileKept();
}

// A failing disk is named as every storage error is: the writes and the
// sync of an export are steps of the injected storage faults.
TEST_P(ExportOverEarlierFile, AStorageFaultShowsItsErrorAndKeepsTheEarlierFile) {
  for (const testing::DiskFault& fault : testing::kDiskFaults) {
    fx.ui.shown.clear();
    injectStorageFault(StorageFault{fault.step, 1, fault.systemError});
    EXPECT_FALSE(GetParam().run(fx.ctx, session));
    injectStorageFault(std::nullopt);
    ASSERT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
    EXPECT_EQ(fx.ui.shown[0].text.substr(0, 3), std::string(fault.number) + "\r");
    expectEarlierFileKept();
  }
}

// An export folder that cannot be reached (a link to itself) is the path
// error the storage errors name, not a device error.
TEST_P(ExportOverEarlierFile, AFolderThatLoopsIsAPathError) {
  fs::remove_all(folder);
  fs::create_directory_symlink("Csv&Trov", folder);
  EXPECT_FALSE(GetParam().run(fx.ctx, session));
  ASSERT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(fx.ui.shown[0].text.substr(0, 3), "75\r");
}

// A file left beside the export under its name and ".part" (by another
// program, or an older one) is not the export's: a link there is not
// followed, and a folder or a file that may not be written there does not
// stop the export. The export replaces its file whole, as without the
// leftover; the leftover, and the file a link names, stay as they were.
TEST_P(ExportOverEarlierFile, ALeftoverPartBesideTheFileNeitherBlocksNorMisdirectsIt) {
  ASSERT_TRUE(GetParam().run(fx.ctx, session));
  const std::string whole = testing::readFile(target);
  const fs::path part = target.string() + ".part";
  const fs::path elsewhere = fx.root() / "elsewhere.txt";
  enum class Leftover { Link, Folder, ReadOnlyFile, OthersFile };
  const std::pair<const char*, Leftover> cases[] = {{"a link to another file", Leftover::Link},
                                                    {"a folder", Leftover::Folder},
                                                    {"a read-only file", Leftover::ReadOnlyFile},
                                                    {"another user's file", Leftover::OthersFile}};
  for (const auto& [name, leftover] : cases) {
    fs::remove(target);
    testing::writeFile(target, earlier);
    testing::writeFile(elsewhere, "7 bytes");
    fs::remove_all(part);
    // The files are written as the user nobody where this is root, whose
    // writes pass every mode bit; the export's folder and file are theirs.
    const bool asAnotherUser = leftover == Leftover::ReadOnlyFile || leftover == Leftover::OthersFile;
    switch (leftover) {
      case Leftover::Link: fs::create_symlink(elsewhere, part); break;
      case Leftover::Folder: fs::create_directory(part); break;
      case Leftover::ReadOnlyFile: {
        testing::writeFile(part, "left");
        [[maybe_unused]] const int owned = ::chown(part.c_str(), kNobody, kNobody);
        ::chmod(part.c_str(), 0444);
        break;
      }
      case Leftover::OthersFile: testing::writeFile(part, "left"); break;
    }
    if (asAnotherUser) {
      for (const fs::path& path : {folder, target}) {
        [[maybe_unused]] const int owned = ::chown(path.c_str(), kNobody, kNobody);
      }
    }
    const fs::file_type kind = fs::symlink_status(part).type();
    fx.ui.shown.clear();
    bool done = false;
    {
      std::optional<testing::ReadOnly> user;
      if (asAnotherUser) user.emplace(std::vector<fs::path>{});
      if (user && !user->holds()) GTEST_SKIP() << "root could not act as another user";
      done = GetParam().run(fx.ctx, session);
    }
    EXPECT_TRUE(done) << name;
    EXPECT_TRUE(fx.ui.shown.empty()) << name;
    EXPECT_FALSE(fs::is_symlink(target)) << name;
    EXPECT_EQ(testing::readFile(target), whole) << name;
    EXPECT_EQ(testing::readFile(elsewhere), "7 bytes") << name;
    EXPECT_EQ(fs::symlink_status(part).type(), kind) << name;
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(testing::readFile(part), "left") << name;
    }
  }
}

// An export killed just before its rename leaves its whole file beside the
// earlier one under a name of its own, which the next export removes; a
// user's backup of the file beside it stays.
TEST_P(ExportOverEarlierFile, AnExportKilledBeforeItsRenameLeavesNothingAfterTheNextExport) {
  const fs::path backup = target.string() + ".backup";
  testing::writeFile(backup, "the user's backup");
  const std::vector<std::string> kept = {target.filename().string(), backup.filename().string()};
  ASSERT_TRUE(testing::killedJustBeforeRename([&] { GetParam().run(fx.ctx, session); }));
  EXPECT_EQ(testing::readFile(target), earlier);
  const std::vector<std::string> left = testing::namesBesides(folder, kept);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(target.filename().string() + ".", 0), 0u) << left[0];

  session.show(0, 4);
  ASSERT_TRUE(GetParam().run(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_NE(testing::readFile(target), earlier);
  EXPECT_EQ(testing::namesBesides(folder, kept), std::vector<std::string>{});
  EXPECT_EQ(testing::readFile(backup), "the user's backup");
}

// Where the file system keeps no permission bits (a change of mode fails:
// ENOSYS on FAT through FUSE, EPERM where a mount refuses it), an export
// replaces the earlier file as it does elsewhere, without a box.
TEST_P(ExportOverEarlierFile, AnExportGoesOnWhereModesCannotBeSet) {
  for (const auto& [name, err] : {std::pair{"ENOSYS", ENOSYS}, std::pair{"EPERM", EPERM}}) {
    testing::writeFile(target, earlier);
    const pid_t child = ::fork();
    if (child == 0) {
      if (!testing::refuseModeChanges(err)) ::_exit(kNoFilter);
      const bool done = GetParam().run(fx.ctx, session);
      ::_exit(done && fx.ui.shown.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << name;
    if (WEXITSTATUS(status) == kNoFilter) GTEST_SKIP() << "no filter against changes of mode here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    EXPECT_NE(testing::readFile(target), earlier) << name;
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{target.filename().string()}) << name;
  }
}

// A race that fails ends the pick file; the prediction-result CSV writes such
// a race without picks and goes on, so only the pick file is stopped by it.
struct RaceDrivingExportOverEarlierFile : ExportOverEarlierFile {};

TEST_P(RaceDrivingExportOverEarlierFile, ARaceThatFailsHalfwayKeepsTheEarlierFile) {
  session.meetings[0].races[2].fails = true;
  EXPECT_FALSE(GetParam().run(fx.ctx, session));
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
  expectEarlierFileKept();
}

TEST_P(ExportOverEarlierFile, AWholeExportReplacesTheEarlierFile) {
  ASSERT_TRUE(GetParam().run(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_NE(testing::readFile(target), earlier);
  EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{target.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportOverEarlierFile,
                         ::testing::Values(kCsv, kRaceDriving[0], kRaceDriving[1]), caseName);
INSTANTIATE_TEST_SUITE_P(Exports, RaceDrivingExportOverEarlierFile, ::testing::Values(kRaceDriving[0]), caseName);

}  // namespace
}  // namespace gallopex
