// The settings file is kept as its owner keeps it: a link stays a link, its
// permission bits stay, a file or folder its user may not write is not
// written, processes that save it at once never break it, and a file whose
// group the store cannot read back is written so that it can be.
#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/replacing_file.h"
#include "storage/settings_store.h"
#include "storage/vb_runtime.h"
#include "support/raised_error.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

using testing::errorNumberRaisedBy;

unsigned modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs step in a child process: as the user nobody when this is root
// (root's writes pass every mode bit), else as this user. What step
// returns, or nothing when root could not become nobody.
std::optional<std::string> inChild(const std::function<std::string()>& step, bool asNobody = false) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (asNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(2);
    const std::string out = step();
    const bool whole = ::write(pipeFds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    ::_exit(whole ? 0 : 3);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// What QSettings reads in the group of the file.
std::string qtRead(const fs::path& file, const std::string& key) {
  QSettings s(QString::fromStdString(file.string()), QSettings::IniFormat);
  s.beginGroup("Gallopex");
  return s.value(QString::fromStdString(key), "(none)").toString().toStdString();
}

// A settings file that is a symbolic link (into a dotfiles folder) stays
// one, and the file it names is the one written, also through two links;
// a link that names no file yet creates it. Nothing is left beside either.
TEST(SettingsFile, ALinkStaysALinkAndTheFileItNamesIsWritten) {
  struct Case {
    const char* name;
    bool relative;
    bool twoLinks;
    bool dangling;
  };
  const Case cases[] = {{"a relative link", true, false, false},
                        {"an absolute link", false, false, false},
                        {"a link to a link", true, true, false},
                        {"a link that names no file", true, false, true}};
  for (const Case& c : cases) {
    const fs::path home = testing::freshDirectory("home");
    const fs::path config = home / "config" / "Norve Project";
    const fs::path dotfiles = home / "dotfiles";
    fs::create_directories(config);
    fs::create_directories(dotfiles);
    const fs::path real = dotfiles / "Gallopex.ini";
    if (!c.dangling) testing::writeFile(real, "[Gallopex]\nEndDay=2020/01/04\n");
    fs::path to = c.relative ? fs::path("../../dotfiles/Gallopex.ini") : real;
    if (c.twoLinks) {
      fs::create_symlink("Gallopex.ini", dotfiles / "current.ini");
      to = "../../dotfiles/current.ini";
    }
    const fs::path file = config / "Gallopex.ini";
    fs::create_symlink(to, file);
    auto store = openSettingsFile(file);
    ASSERT_EQ(errorNumberRaisedBy([&] { store->write("Place-1", "x"); }), 0) << c.name;
    EXPECT_TRUE(fs::is_symlink(file)) << c.name;
    EXPECT_EQ(fs::read_symlink(file), to) << c.name;
    if (c.twoLinks) {
      EXPECT_TRUE(fs::is_symlink(dotfiles / "current.ini")) << c.name;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real))) << c.name;
    EXPECT_EQ(qtRead(real, "Place-1"), "x") << c.name;
    EXPECT_EQ(qtRead(real, "EndDay"), c.dangling ? "(none)" : "2020/01/04") << c.name;
    EXPECT_EQ(testing::fileNames(config), std::vector<std::string>{"Gallopex.ini"}) << c.name;
    const std::vector<std::string> inDotfiles =
        c.twoLinks ? std::vector<std::string>{"Gallopex.ini", "current.ini"} : std::vector<std::string>{"Gallopex.ini"};
    EXPECT_EQ(testing::fileNames(dotfiles), inDotfiles) << c.name;
  }
}

// The file keeps its permission bits.
TEST(SettingsFile, AFileKeepsItsPermissionBits) {
  for (const unsigned mode : {0600u, 0640u, 0604u, 0660u}) {
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    testing::writeFile(file, "[Gallopex]\nEndDay=2020/01/04\n");
    ::chmod(file.c_str(), mode);
    auto store = openSettingsFile(file);
    store->write("Place-1", "x");
    EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
    EXPECT_EQ(qtRead(file, "Place-1"), "x") << std::oct << mode;
  }
}

// The exports and prints replace their files the same way.
TEST(ReplacingFile, KeepsALinkAndTheModeOfTheFileItReplaces) {
  const fs::path dir = testing::freshDirectory("replace");
  testing::writeFile(dir / "real.csv", "old");
  ::chmod((dir / "real.csv").c_str(), 0600);
  fs::create_symlink("real.csv", dir / "export.csv");
  ReplacingFile file(dir / "export.csv");
  file.write("new");
  file.finish();
  EXPECT_EQ(file.target(), dir / "export.csv");
  EXPECT_TRUE(fs::is_symlink(dir / "export.csv"));
  EXPECT_EQ(testing::readFile(dir / "real.csv"), "new");
  EXPECT_EQ(modeOf(dir / "real.csv"), 0600u);
  EXPECT_EQ(testing::fileNames(dir), (std::vector<std::string>{"export.csv", "real.csv"}));
}

// A file its user made read-only is not replaced, nor is a file in a
// folder the user may not write: the save fails with 70 ("書き込みでき
// ません"), the file and the store stay as they were, and nothing is left
// beside it. Run as an ordinary user, for whom the modes count.
TEST(SettingsFile, AFileOrFolderTheUserMayNotWriteIsNotWritten) {
  struct Case {
    const char* name;
    unsigned folderMode;
    unsigned fileMode;
    bool missingFolder;  // the file's folder is yet to be made, in the folder
  };
  const Case cases[] = {{"a read-only file", 0755, 0444, false},
                        {"a read-only folder", 0555, 0644, false},
                        {"a read-only file in a read-only folder", 0555, 0444, false},
                        {"a folder to make in a read-only folder", 0555, 0, true}};
  const std::string before = "[Gallopex]\nEndDay=2020/01/04\n";
  for (const Case& c : cases) {
    const fs::path dir = testing::freshDirectory("ini");
    const fs::path file = c.missingFolder ? dir / "Norve Project" / "Gallopex.ini" : dir / "Gallopex.ini";
    if (!c.missingFolder) {
      testing::writeFile(file, before);
      [[maybe_unused]] const int owned = ::chown(file.c_str(), kNobody, kNobody);
      ::chmod(file.c_str(), c.fileMode);
    }
    [[maybe_unused]] const int owned = ::chown(dir.c_str(), kNobody, kNobody);
    ::chmod(dir.c_str(), c.folderMode);
    const auto out = inChild(
        [&] {
          auto store = openSettingsFile(file);
          const int number = errorNumberRaisedBy([&] {
            store->saveTogether([&] {
              store->write("EndDay", "2020/01/05");
              store->write("Place-1", "x");
            });
          });
          return std::to_string(number) + " " + store->read("EndDay", "(none)") + " " + store->read("Place-1", "(none)");
        },
        true);
    ::chmod(dir.c_str(), 0755);
    if (!out) GTEST_SKIP() << "root could not act as the user nobody";
    const std::string kept = c.missingFolder ? "(none)" : "2020/01/04";
    EXPECT_EQ(*out, "70 " + kept + " (none)") << c.name;
    if (!c.missingFolder) {
      EXPECT_EQ(testing::readFile(file), before) << c.name;
      EXPECT_EQ(modeOf(file), c.fileMode) << c.name;
      EXPECT_EQ(testing::fileNames(dir), std::vector<std::string>{"Gallopex.ini"}) << c.name;
    } else {
      EXPECT_TRUE(testing::fileNames(dir).empty()) << c.name;
    }
  }
}

// Two processes saving the file at once (two program folders share it),
// and a third reading it meanwhile: no save fails, no read finds the file
// broken or empty, and no save takes back a key that the other saved (each
// process's key only grows, to the reader and to the process itself).
TEST(SettingsFile, ProcessesThatSaveAtOnceNeverFailNorBreakTheFile) {
  constexpr int kSaves = 200;
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  openSettingsFile(file)->write("DownLoad", "/dl/");
  const auto valueOf = [&file](const std::string& key) { return std::stoi(openSettingsFile(file)->read(key, "0")); };
  const auto saver = [&](int n) {
    return [&file, &valueOf, n] {
      const std::string key = "Place-" + std::to_string(n);
      int failures = 0;
      int lost = 0;
      for (int i = 1; i <= kSaves; ++i) {
        auto store = openSettingsFile(file);
        failures += errorNumberRaisedBy([&] {
          store->saveTogether([&] {
            store->write(key, std::to_string(i));
            store->write("EndDay", std::to_string(i));
          });
        }) != 0;
        lost += valueOf(key) < i;
      }
      return std::to_string(failures) + " failed, " + std::to_string(lost) + " lost";
    };
  };
  const auto reader = [&] {
    int broken = 0;
    int lost = 0;
    int seen[2] = {0, 0};
    for (int i = 0; i < 4 * kSaves; ++i) {
      const auto store = openSettingsFile(file);
      broken += store->read("DownLoad") != "/dl/";
      for (int n = 0; n < 2; ++n) {
        const int value = std::stoi(store->read("Place-" + std::to_string(n + 1), "0"));
        lost += value < seen[n];
        seen[n] = std::max(seen[n], value);
      }
    }
    return std::to_string(broken) + " broken, " + std::to_string(lost) + " lost";
  };
  std::optional<std::string> results[3];
  std::thread threads[] = {std::thread([&] { results[0] = inChild(saver(1)); }),
                           std::thread([&] { results[1] = inChild(saver(2)); }),
                           std::thread([&] { results[2] = inChild(reader); })};
  for (auto& t : threads) t.join();
  EXPECT_EQ(results[0].value_or("no result"), "0 failed, 0 lost") << "the first saver";
  EXPECT_EQ(results[1].value_or("no result"), "0 failed, 0 lost") << "the second saver";
  EXPECT_EQ(results[2].value_or("no result"), "0 broken, 0 lost") << "the reader";
  EXPECT_EQ(std::to_string(valueOf("Place-1")) + " " + std::to_string(valueOf("Place-2")),
            std::to_string(kSaves) + " " + std::to_string(kSaves));
  EXPECT_EQ(testing::fileNames(file.parent_path()), std::vector<std::string>{"Gallopex.ini"});
}

// A lock file left behind by a process that died (QSettings' holds its
// process number) is no lock: the save takes it, and removes it after.
TEST(SettingsFile, ALockFileLeftByAProcessThatDiedIsNoLock) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  testing::writeFile(file.string() + ".lock", "999999\nGallopex\nhost\n");
  const auto out = inChild([&] { return std::to_string(errorNumberRaisedBy([&] { openSettingsFile(file)->write("EndDay", "x"); })); });
  EXPECT_EQ(out.value_or("no end"), "0");
  EXPECT_EQ(qtRead(file, "EndDay"), "x");
  EXPECT_EQ(testing::fileNames(file.parent_path()), std::vector<std::string>{"Gallopex.ini"});
}

// A key another process saved since this one read the file stays, and the
// keys this process saves go over the other's, as QSettings' sync does.
TEST(SettingsFile, ASaveKeepsWhatAnotherProcessSavedAndGoesOverItsKeys) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  openSettingsFile(file)->write("EndDay", "2020/01/04");
  auto ours = openSettingsFile(file);
  auto other = openSettingsFile(file);
  other->write("EndDay", "2020/01/05");
  other->write("Place-2", "other");
  ours->write("EndDay", "2020/01/04");  // what this store read, saved again
  ours->write("Place-1", "ours");
  EXPECT_EQ(qtRead(file, "EndDay") + " " + qtRead(file, "Place-1") + " " + qtRead(file, "Place-2"),
            "2020/01/04 ours other");
  EXPECT_EQ(ours->read("Place-2"), "other");
}

// A file the store cannot read its group back from (an open quote above
// it swallows it) is written anew as QSettings writes it, once; the saves
// after it keep one readable group.
TEST(SettingsFile, AFileWhoseGroupCannotBeReadBackIsWrittenAnewAsQSettingsWritesIt) {
  const std::pair<const char*, std::string> cases[] = {
      {"a comment with an open quote", "# 27\" screen\n[Gallopex]\nEndDay=2020/01/04\n"},
      {"other sections around it", "[Other]\nX=1\n# 27\" screen\n[Gallopex]\nEndDay=2020/01/04\n[Third]\nY=2\n"},
      {"a value with an open quote", "Note=27\" screen\n[Gallopex]\nEndDay=2020/01/04\n"},
      {"sections of every kind", "root=1\nsl/ash=2\n[general]\ng=3\n[Zeta]\nz=1\n[Alpha]\na=1\n[Zeta]\nz=9\n; c\n"
                                 "[B]\nk=27\" screen\n[Gallopex]\nEndDay=2020/01/04\n"}};
  for (const auto& [name, text] : cases) {
    const fs::path dir = testing::freshDirectory("ini");
    testing::writeFile(dir / "ours.ini", text);
    testing::writeFile(dir / "qt.ini", text);
    {
      auto store = openSettingsFile(dir / "ours.ini");
      store->saveTogether([&] {
        store->write("Gallopex Path", "/g/");
        store->write("Place-1", "x");
      });
      QSettings qt(QString::fromStdString((dir / "qt.ini").string()), QSettings::IniFormat);
      qt.beginGroup("Gallopex");
      for (const char* key : {"Gallopex Path", "Place-1", "EndDay"})
        if (store->contains(key)) qt.setValue(key, QString::fromStdString(store->read(key)));
    }
    EXPECT_EQ(testing::readFile(dir / "ours.ini"), testing::readFile(dir / "qt.ini")) << name;
    // Three more starts, each saving a key.
    for (int start = 1; start <= 3; ++start) {
      auto store = openSettingsFile(dir / "ours.ini");
      EXPECT_EQ(store->read("Place-1"), "x") << name << " start " << start;
      store->write("EndDay", "2020/01/0" + std::to_string(start));
    }
    const std::string lines = "\n" + testing::readFile(dir / "ours.ini");
    EXPECT_EQ(lines.find("\n[Gallopex]\n"), lines.rfind("\n[Gallopex]\n")) << name;
    EXPECT_EQ(qtRead(dir / "ours.ini", "EndDay") + " " + qtRead(dir / "ours.ini", "Gallopex Path"), "2020/01/03 /g/")
        << name;
  }
}

}  // namespace
}  // namespace gallopex
