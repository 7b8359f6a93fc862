// The temporary files of the files written whole (settings, exports, PDF
// prints, copies): each writer has one of its own, so writers of one file at
// once never mix their bytes, and a writer killed before its rename leaves
// nothing that lasts. Each way of making them is tried: an unnamed file,
// and a named one where the file system offers no unnamed files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "storage/replacing_file.h"
#include "storage/settings_store.h"
#include "storage/storage_errors.h"
#include "support/disk_faults.h"
#include "support/no_unnamed_files.h"
#include "support/raised_error.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// How the temporary files are made.
struct Way {
  const char* name;
  bool unnamedFiles;  // else the file system offers none, and they are named
};
constexpr Way kWays[] = {{"unnamed temporary files", true}, {"named temporary files", false}};

// What a child that cannot take the way it was given ends with.
constexpr int kNoWay = 99;

// Starts step in a forked child that ends with what step returns, once it
// takes the way of making temporary files.
pid_t startChild(const Way& way, const std::function<int()>& step) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(way.unnamedFiles || testing::forbidUnnamedFiles() ? step() : kNoWay);
  return pid;
}

int statusOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Two processes write one file at once, round after round, each a whole
// file of its own bytes (of different lengths) in many writes: both tell
// success, the file is always one writer's bytes, whole, and nothing is
// left beside it.
TEST(ReplacingFile, TwoWritersAtOnceEachWriteOneWholeFile) {
  constexpr int kRounds = 20;
  const std::string bytes[2] = {std::string(300 * 1024, 'a'), std::string(200 * 1024, 'b')};
  for (const Way& way : kWays) {
    const fs::path dir = testing::freshDirectory("shared");
    const fs::path target = dir / "export.csv";
    int failed = 0;
    int mixed = 0;
    for (int round = 0; round < kRounds; ++round) {
      // Both wait for the pipe to close, so that they start together.
      int start[2];
      ASSERT_EQ(::pipe(start), 0);
      pid_t writers[2];
      for (int w = 0; w < 2; ++w) {
        writers[w] = startChild(way, [&, w] {
          ::close(start[1]);
          char c;
          while (::read(start[0], &c, 1) > 0) {
          }
          return testing::errorNumberRaisedBy([&] {
            ReplacingFile file(target);
            for (std::size_t at = 0; at < bytes[w].size(); at += 16 * 1024) file.write(bytes[w].substr(at, 16 * 1024));
            file.finish();
          });
        });
      }
      ::close(start[0]);
      ::close(start[1]);
      for (const pid_t writer : writers) {
        const int status = statusOf(writer);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
      }
      const std::string written = testing::readFile(target);
      mixed += written != bytes[0] && written != bytes[1];
    }
    EXPECT_EQ(std::to_string(failed) + " failed, " + std::to_string(mixed) + " mixed", "0 failed, 0 mixed") << way.name;
    EXPECT_EQ(testing::fileNames(dir), std::vector<std::string>{"export.csv"}) << way.name;
  }
}

// A write that fails (a full or failing disk) leaves the earlier file as
// it was and nothing beside it, whichever way its temporary file was made.
TEST(ReplacingFile, AFailedWriteLeavesTheEarlierFileAndNothingBesideIt) {
  for (const Way& way : kWays) {
    for (const testing::DiskFault& fault : testing::kDiskFaults) {
      const fs::path dir = testing::freshDirectory("replace");
      testing::writeFile(dir / "export.csv", "earlier");
      const int status = statusOf(startChild(way, [&] {
        injectStorageFault(StorageFault{fault.step, 1, fault.systemError});
        return testing::errorNumberRaisedBy([&] {
          ReplacingFile file(dir / "export.csv");
          file.write("new");
          file.finish();
        });
      }));
      if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
      EXPECT_EQ(WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "killed", fault.number) << way.name;
      EXPECT_EQ(testing::readFile(dir / "export.csv"), "earlier") << way.name;
      EXPECT_EQ(testing::fileNames(dir), std::vector<std::string>{"export.csv"}) << way.name;
    }
  }
}

// The regular files in dir named as a temporary file of the settings file.
std::vector<std::string> temporaryFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : testing::fileNames(dir))
    if (name.size() == std::string("Gallopex.ini.123456").size() && name.rfind("Gallopex.ini.", 0) == 0 &&
        fs::is_regular_file(fs::symlink_status(dir / name)))
      names.push_back(name);
  return names;
}

// A save killed before its rename, while it writes or with its file whole
// and named, leaves the settings file as it was; its temporary file, where
// it had a name, lasts only until the next save, which removes it under
// the lock and keeps the names of that form that are no temporary file of
// the store (a folder, a link) and every other name.
TEST(SettingsFile, ASaveKilledBeforeItsRenameLeavesNothingThatLasts) {
  struct Kill {
    const char* name;
    bool whileWriting;  // else just before the rename
  };
  const Kill kills[] = {{"killed while writing", true}, {"killed just before the rename", false}};
  for (const Way& way : kWays) {
    for (const Kill& kill : kills) {
      const std::string name = std::string(way.name) + ", " + kill.name;
      const fs::path dir = testing::freshDirectory("ini");
      const fs::path file = dir / "Gallopex.ini";
      openSettingsFile(file)->write("EndDay", "2020/01/04");
      const std::string before = testing::readFile(file);
      fs::create_directory(dir / "Gallopex.ini.Folder");
      fs::create_symlink("Gallopex.ini", dir / "Gallopex.ini.Linked");
      testing::writeFile(dir / "Gallopex.ini.backup2", "kept");
      const int status = statusOf(startChild(way, [&] {
        if (kill.whileWriting) {
          // A write past 4 KB ends the process (SIGXFSZ), leaving no core.
          const rlimit noCore{0, 0};
          const rlimit fourKb{4096, 4096};
          if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &fourKb) != 0) return 1;
        } else {
          setBeforeReplaceHook([](const fs::path&) { ::kill(::getpid(), SIGKILL); });
        }
        openSettingsFile(file)->write("Memo", std::string(16 * 1024, 'x'));
        return 0;
      }));
      if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
      ASSERT_TRUE(WIFSIGNALED(status)) << name;
      EXPECT_EQ(testing::readFile(file), before) << name;
      const std::size_t leftAtOnce = way.unnamedFiles && kill.whileWriting ? 0 : 1;
      EXPECT_EQ(temporaryFiles(dir).size(), leftAtOnce) << name;

      auto next = openSettingsFile(file);
      next->write("Place-1", "x");
      EXPECT_EQ(temporaryFiles(dir), std::vector<std::string>{}) << name;
      EXPECT_EQ(testing::fileNames(dir),
                (std::vector<std::string>{"Gallopex.ini", "Gallopex.ini.Linked", "Gallopex.ini.backup2"}))
          << name;
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "Gallopex.ini.Folder"))) << name;
      EXPECT_TRUE(fs::is_symlink(dir / "Gallopex.ini.Linked")) << name;
      const auto reread = openSettingsFile(file);
      EXPECT_EQ(reread->read("EndDay") + " " + reread->read("Place-1") + " " + reread->read("Memo", "(none)"),
                "2020/01/04 x (none)")
          << name;
    }
  }
}

}  // namespace
}  // namespace gallopex
