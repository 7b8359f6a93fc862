// The temporary files of the files written whole (settings, exports, PDF
// prints, copies): each writer has one of its own, so writers of one file at
// once never mix their bytes; a writer killed before its rename leaves
// nothing that lasts, a writer at work keeps its file through the sweeps of
// others, and no file but the program's own is ever removed. Each way of
// making them is tried: an unnamed file, and a named one where the file
// system offers no unnamed files.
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
#include "support/killed_writes.h"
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

// A writer killed just before its rename leaves its temporary file, whole
// and named, whichever way it was made; the next write into the folder,
// of whatever file, removes it, and nothing else: a user's backup,
// QSaveFile's temporary file, and a folder or a link (to a file elsewhere)
// named as the program names its temporary files stay.
TEST(ReplacingFile, ALeftoverGoesWithTheNextWriteIntoItsFolderAndNothingElse) {
  for (const Way& way : kWays) {
    const fs::path dir = testing::freshDirectory("shared");
    const fs::path elsewhere = testing::freshDirectory("elsewhere") / "kept.txt";
    testing::writeFile(elsewhere, "kept");
    testing::writeFile(dir / "a.csv", "earlier");
    testing::writeFile(dir / "a.csv.backup", "backup");
    testing::writeFile(dir / "a.csv.AbC123", "QSaveFile's");
    fs::create_directory(dir / "a.csv.gallopex-tmp-Folder01");
    fs::create_symlink(elsewhere, dir / "a.csv.gallopex-tmp-Linked01");
    const std::vector<std::string> kept = {"a.csv", "a.csv.AbC123", "a.csv.backup", "a.csv.gallopex-tmp-Linked01"};
    const int status = statusOf(startChild(way, [&] {
      setBeforeReplaceHook([](const fs::path&) { ::kill(::getpid(), SIGKILL); });
      ReplacingFile file(dir / "a.csv");
      file.write("new");
      file.finish();
      return 0;
    }));
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
    ASSERT_TRUE(WIFSIGNALED(status)) << way.name;
    const std::vector<std::string> left = testing::namesBesides(dir, kept);
    ASSERT_EQ(left.size(), 1u) << way.name;
    EXPECT_EQ(testing::readFile(dir / left[0]), "new") << way.name;

    ReplacingFile other(dir / "b.csv");
    other.write("b");
    other.finish();
    EXPECT_EQ(testing::namesBesides(dir, kept), std::vector<std::string>{"b.csv"}) << way.name;
    EXPECT_EQ(testing::readFile(dir / "a.csv") + " " + testing::readFile(dir / "a.csv.backup") + " " +
                  testing::readFile(dir / "a.csv.AbC123") + " " + testing::readFile(elsewhere),
              "earlier backup QSaveFile's kept")
        << way.name;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "a.csv.gallopex-tmp-Folder01"))) << way.name;
    EXPECT_TRUE(fs::is_symlink(dir / "a.csv.gallopex-tmp-Linked01")) << way.name;
  }
}

// A file whose name is as long as a name may be (255 bytes, 85 Japanese
// characters) is written, whichever way its temporary file is made: the
// temporary file's name cuts the file's short, at a character's start.
// Killed before its rename, the writer leaves that file, which the next
// write removes.
TEST(ReplacingFile, AFileOfTheLongestNameIsWrittenAndItsLeftoverGoes) {
  std::string longest;
  for (int i = 0; i < 85; ++i) longest += "馬";
  ASSERT_EQ(longest.size(), 255u);
  for (const Way& way : kWays) {
    const fs::path dir = testing::freshDirectory("long");
    const auto write = [&](const std::string& bytes) {
      return testing::errorNumberRaisedBy([&] {
        ReplacingFile file(dir / longest);
        file.write(bytes);
        file.finish();
      });
    };
    const int written = statusOf(startChild(way, [&] { return write("whole"); }));
    if (WIFEXITED(written) && WEXITSTATUS(written) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
    EXPECT_EQ(WIFEXITED(written) ? WEXITSTATUS(written) : -1, 0) << way.name;
    EXPECT_EQ(testing::readFile(dir / longest), "whole") << way.name;

    const int killed = statusOf(startChild(way, [&] {
      setBeforeReplaceHook([](const fs::path&) { ::kill(::getpid(), SIGKILL); });
      return write("killed");
    }));
    ASSERT_TRUE(WIFSIGNALED(killed)) << way.name;
    const std::vector<std::string> left = testing::namesBesides(dir, {longest});
    ASSERT_EQ(left.size(), 1u) << way.name;
    const std::string kept = left[0].substr(0, left[0].find(".gallopex-tmp-"));
    EXPECT_EQ(kept.size() % 3, 0u) << way.name << ": " << left[0];
    EXPECT_EQ(longest.rfind(kept, 0), 0u) << way.name << ": " << left[0];

    EXPECT_EQ(write("next"), 0) << way.name;
    EXPECT_EQ(testing::fileNames(dir), std::vector<std::string>{longest}) << way.name;
    EXPECT_EQ(testing::readFile(dir / longest), "next") << way.name;
  }
}

// A temporary file whose writer is at work is no leftover: a writer held
// just before its rename, its file whole and named, keeps it through
// another writer's write into the folder and a sweep of the folder, and
// then renames it into place.
TEST(ReplacingFile, ATemporaryFileWhoseWriterIsAtWorkStays) {
  for (const Way& way : kWays) {
    const fs::path dir = testing::freshDirectory("shared");
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = startChild(way, [&] {
      ::close(ready[0]);
      ::close(go[1]);
      setBeforeReplaceHook([&](const fs::path&) {
        char c = 'x';
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) < 0) ::_exit(1);
      });
      return testing::errorNumberRaisedBy([&] {
        ReplacingFile file(dir / "a.csv");
        file.write("the writer's");
        file.finish();
      });
    });
    ::close(ready[1]);
    ::close(go[0]);
    char c = 0;
    const bool held = ::read(ready[0], &c, 1) == 1;
    const std::vector<std::string> named = testing::fileNames(dir);
    ReplacingFile other(dir / "b.csv");
    other.write("b");
    other.finish();
    removeTemporaryLeftovers(dir);
    const std::vector<std::string> besides = testing::namesBesides(dir, {"b.csv"});
    ::close(go[1]);
    ::close(ready[0]);
    const int status = statusOf(writer);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWay) GTEST_SKIP() << "no filter against unnamed files here";
    ASSERT_TRUE(held) << way.name;
    EXPECT_EQ(named.size(), 1u) << way.name;
    EXPECT_EQ(besides, named) << way.name;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << way.name;
    EXPECT_EQ(testing::fileNames(dir), (std::vector<std::string>{"a.csv", "b.csv"})) << way.name;
    EXPECT_EQ(testing::readFile(dir / "a.csv"), "the writer's") << way.name;
  }
}

// The names a user, QSaveFile or an older version give files beside the
// settings file, and a folder and a link named as the program names its
// temporary files: none of them is the program's to remove.
const std::vector<std::string> kNotTheProgramsOwn = {
    "Gallopex.ini.AbC123", "Gallopex.ini.backup", "Gallopex.ini.before", "Gallopex.ini.old123",
    "Gallopex.ini.gallopex-tmp-Linked01"};

void putNotTheProgramsOwn(const fs::path& dir) {
  for (const std::string& name : kNotTheProgramsOwn)
    if (name.find("-tmp-") == std::string::npos) testing::writeFile(dir / name, "the user's " + name);
  fs::create_directory(dir / "Gallopex.ini.gallopex-tmp-Folder01");
  fs::create_symlink("Gallopex.ini", dir / "Gallopex.ini.gallopex-tmp-Linked01");
}

// Besides the settings file's own name (or its link's) and the lock file
// a killed save leaves, which is no lock once its process is gone.
std::vector<std::string> leftoversIn(const fs::path& dir) {
  std::vector<std::string> kept = kNotTheProgramsOwn;
  kept.push_back("Gallopex.ini");
  kept.push_back("Gallopex.ini.lock");
  return testing::namesBesides(dir, kept);
}

void expectNotTheProgramsOwnKept(const fs::path& dir, const std::string& name) {
  for (const std::string& user : kNotTheProgramsOwn)
    if (user.find("-tmp-") == std::string::npos) {
      EXPECT_EQ(testing::readFile(dir / user), "the user's " + user) << name;
    }
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "Gallopex.ini.gallopex-tmp-Folder01"))) << name;
  EXPECT_TRUE(fs::is_symlink(dir / "Gallopex.ini.gallopex-tmp-Linked01")) << name;
}

// A save killed before its rename, while it writes or with its file whole
// and named, leaves the settings file as it was; its temporary file, where
// it had a name, lasts only until the store is opened again (the next
// start) or saves, beside a plain file, beside the file a link leads to,
// and beside a link made after the kill. A user's files of any other name
// beside it (a backup, QSaveFile's temporary file), and a folder or a link
// of the temporary files' form, stay.
TEST(SettingsFile, ASaveKilledBeforeItsRenameLeavesNothingThatLasts) {
  struct Kill {
    const char* name;
    bool whileWriting;  // else just before the rename
  };
  const Kill kills[] = {{"killed while writing", true}, {"killed just before the rename", false}};
  enum class Layout { Plain, Linked, LinkedAfterTheKill };
  const std::pair<const char*, Layout> layouts[] = {{"a plain file", Layout::Plain},
                                                    {"a link into a dotfiles folder", Layout::Linked},
                                                    {"a file made a link after the kill", Layout::LinkedAfterTheKill}};
  for (const Way& way : kWays) {
    for (const Kill& kill : kills) {
      for (const auto& [layoutName, layout] : layouts) {
        const std::string name = std::string(way.name) + ", " + kill.name + ", " + layoutName;
        const fs::path home = testing::freshDirectory("home");
        const fs::path config = home / "config";
        const fs::path dotfiles = home / "dotfiles";
        fs::create_directories(config);
        fs::create_directories(dotfiles);
        const fs::path file = config / "Gallopex.ini";
        if (layout == Layout::Linked) fs::create_symlink("../dotfiles/Gallopex.ini", file);
        openSettingsFile(file)->write("EndDay", "2020/01/04");
        const std::string before = testing::readFile(file);
        putNotTheProgramsOwn(config);
        if (layout == Layout::Linked) putNotTheProgramsOwn(dotfiles);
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
        const fs::path leftBeside = layout == Layout::Linked ? dotfiles : config;
        const std::vector<std::string> left = leftoversIn(leftBeside);
        ASSERT_EQ(left.size(), way.unnamedFiles && kill.whileWriting ? 0u : 1u) << name;
        if (!left.empty()) {
          EXPECT_EQ(left[0].rfind("Gallopex.ini.gallopex-tmp-", 0), 0u) << name << ": " << left[0];
        }
        if (layout == Layout::LinkedAfterTheKill) {
          fs::rename(file, dotfiles / "Gallopex.ini");
          fs::create_symlink("../dotfiles/Gallopex.ini", file);
        }

        // The next start opens the store: the leftover goes, though
        // nothing is saved.
        auto next = openSettingsFile(file);
        EXPECT_EQ(leftoversIn(config), std::vector<std::string>{}) << name;
        EXPECT_EQ(leftoversIn(dotfiles), std::vector<std::string>{}) << name;
        expectNotTheProgramsOwnKept(config, name);
        next->write("Place-1", "x");
        EXPECT_EQ(leftoversIn(config), std::vector<std::string>{}) << name;
        EXPECT_EQ(leftoversIn(dotfiles), std::vector<std::string>{}) << name;
        expectNotTheProgramsOwnKept(config, name);
        if (layout == Layout::Linked) expectNotTheProgramsOwnKept(dotfiles, name);
        if (layout != Layout::Plain) {
          EXPECT_TRUE(fs::is_symlink(file)) << name;
        }
        const auto reread = openSettingsFile(file);
        EXPECT_EQ(reread->read("EndDay") + " " + reread->read("Place-1") + " " + reread->read("Memo", "(none)"),
                  "2020/01/04 x (none)")
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace gallopex
