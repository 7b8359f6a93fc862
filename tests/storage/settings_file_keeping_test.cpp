// The settings file is kept as its owner keeps it: a link stays a link, its
// permission bits stay, a file or folder its user may not write is not
// written, processes that save it at once never break it, a save changes
// only the keys it saves, and a file whose group the store cannot read back
// is written so that it can be.
#include <gtest/gtest.h>

#include <QDate>
#include <QDebug>
#include <QLockFile>
#include <QPointF>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <map>
#include <optional>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/file_time.h"
#include "storage/lock_file.h"
#include "storage/replacing_file.h"
#include "storage/settings_store.h"
#include "storage/vb_runtime.h"
#include "support/failing_removals.h"
#include "support/qt_settings_keys.h"
#include "support/raised_error.h"
#include "support/refused_modes.h"
#include "support/seconds_disk.h"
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

// Where the file system keeps no permission bits (a change of mode fails:
// ENOSYS on FAT through FUSE, EPERM where a mount refuses it), a save of
// an existing file goes on and replaces it, as other programs' saves do.
TEST(SettingsFile, ASaveGoesOnWhereModesCannotBeSet) {
  for (const auto& [name, err] : {std::pair{"ENOSYS", ENOSYS}, std::pair{"EPERM", EPERM}}) {
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    testing::writeFile(file, "[Gallopex]\nEndDay=2020/01/04\n");
    ::chmod(file.c_str(), 0640);
    const auto out = inChild([&, err = err] {
      if (!testing::refuseModeChanges(err)) return std::string("no filter");
      auto store = openSettingsFile(file);
      const int number = errorNumberRaisedBy([&] { store->write("Place-1", "x"); });
      return std::to_string(number) + " " + store->read("Place-1");
    });
    ASSERT_TRUE(out) << name;
    if (*out == "no filter") GTEST_SKIP() << "no filter against changes of mode here";
    EXPECT_EQ(*out, "0 x") << name;
    EXPECT_EQ(qtRead(file, "EndDay") + " " + qtRead(file, "Place-1"), "2020/01/04 x") << name;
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

// A sign that one process gives others once it has come so far: a byte
// through a pipe.
class Sign {
 public:
  Sign() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Sign() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  Sign(const Sign&) = delete;
  Sign& operator=(const Sign&) = delete;
  void give() const { [[maybe_unused]] const ssize_t n = ::write(fds_[1], "!", 1); }
  // Whether it was given within half a minute.
  bool awaited() const {
    pollfd in{fds_[0], POLLIN, 0};
    char sign = 0;
    return ::poll(&in, 1, 30'000) == 1 && ::read(fds_[0], &sign, 1) == 1;
  }

 private:
  int fds_[2];
};

// Saves of distinct keys into one settings file from several processes at
// once, each a loop of its own that may open the file by another name (a
// link to it), beside one QSettings program (a QSettings object kept open,
// a key set and synced in each round) when qtRounds says so: how many of
// all the keys the file holds at the end, to QSettings.
//
// The QSettings program opens the file before the savers start. QSettings
// reads a file it opens without its lock, and takes the file's size and
// time after its contents: a save that lands between the two (by any
// program, QSettings' own too) is one it holds as read and never reads,
// and its next save writes the file without it. No saver can keep a
// reader from that, so the savers wait for it.
int keysKeptBySavesAtOnce(const std::vector<fs::path>& names, int saves, const fs::path& qtName, int qtRounds) {
  std::vector<std::optional<std::string>> results(names.size() + 1);
  std::vector<std::thread> threads;
  const Sign opened;
  if (qtRounds > 0) {
    threads.emplace_back([&] {
      results.back() = inChild([&] {
        QSettings qt(QString::fromStdString(qtName.string()), QSettings::IniFormat);
        opened.give();
        int failures = 0;
        for (int i = 0; i < qtRounds; ++i) {
          qt.setValue(QStringLiteral("Gallopex/Q-%1").arg(i), "v");
          qt.sync();
          failures += qt.status() != QSettings::NoError;
        }
        return std::to_string(failures);
      });
    });
    EXPECT_TRUE(opened.awaited()) << "the QSettings program opens the file";
  }
  for (std::size_t n = 0; n < names.size(); ++n)
    threads.emplace_back([&, n] {
      results[n] = inChild([&] {
        int failures = 0;
        for (int i = 0; i < saves; ++i)
          failures += errorNumberRaisedBy(
                          [&] { openSettingsFile(names[n])->write("S" + std::to_string(n) + "-" + std::to_string(i), "v"); }) != 0;
        return std::to_string(failures);
      });
    });
  for (auto& t : threads) t.join();
  for (std::size_t n = 0; n < names.size(); ++n) EXPECT_EQ(results[n].value_or("no end"), "0") << "saver " << n;
  if (qtRounds > 0) {
    EXPECT_EQ(results.back().value_or("no end"), "0") << "the QSettings program";
  }
  QSettings read(QString::fromStdString(qtName.string()), QSettings::IniFormat);
  read.beginGroup("Gallopex");
  return static_cast<int>(read.childKeys().size());
}

// Two settings folders whose files are links to one file (dotfiles shared
// by two accounts or two program folders) save at once: they wait for each
// other at the lock beside the file the links lead to, and no key is lost.
TEST(SettingsFile, TwoLinksToOneFileSaveAtOnceAndLoseNoKey) {
  constexpr int kSaves = 60;
  const fs::path home = testing::freshDirectory("home");
  fs::create_directories(home / "dotfiles");
  std::vector<fs::path> links;
  for (const char* folder : {"a", "b"}) {
    fs::create_directories(home / folder);
    fs::create_symlink("../dotfiles/Gallopex.ini", home / folder / "Gallopex.ini");
    links.push_back(home / folder / "Gallopex.ini");
  }
  EXPECT_EQ(keysKeptBySavesAtOnce(links, kSaves, home / "dotfiles" / "Gallopex.ini", 0), 2 * kSaves);
  for (const char* folder : {"a", "b", "dotfiles"})
    EXPECT_EQ(testing::fileNames(home / folder), std::vector<std::string>{"Gallopex.ini"}) << folder;
}

// A QSettings program saving the file beside two processes of the store:
// each takes the lock of the other (QSettings' own lock file, beside the
// name it opens), and no key is lost, whether all open the file, all open
// a link to it, or the QSettings program the file and one of the two a link.
TEST(SettingsFile, AQSettingsProgramSavingBesideTheStoreLosesNoKeyNorDoesTheStore) {
  constexpr int kSaves = 50;
  constexpr int kQtRounds = 20;
  struct Case {
    const char* name;
    bool storeThroughALink[2];
    bool qtThroughALink;
  };
  const Case cases[] = {{"all on the file", {false, false}, false},
                        {"all on a link", {true, true}, true},
                        {"the store on the file and a link, QSettings on the file", {false, true}, false}};
  for (const Case& c : cases) {
    const fs::path dir = testing::freshDirectory("ini");
    const fs::path file = dir / "Gallopex.ini";
    const fs::path link = dir / "link.ini";
    fs::create_symlink("Gallopex.ini", link);
    const auto nameOf = [&](bool throughALink) { return throughALink ? link : file; };
    EXPECT_EQ(keysKeptBySavesAtOnce({nameOf(c.storeThroughALink[0]), nameOf(c.storeThroughALink[1])}, kSaves,
                                    nameOf(c.qtThroughALink), kQtRounds),
              2 * kSaves + kQtRounds)
        << c.name;
    EXPECT_EQ(testing::fileNames(dir), (std::vector<std::string>{"Gallopex.ini", "link.ini"})) << c.name;
    EXPECT_TRUE(fs::is_symlink(link)) << c.name;
  }
}

// A value saved in place of one of the same length right after a
// QSettings program saved the file is seen by that program's next save,
// which keeps it: QSettings takes a file for the one it last wrote while
// its size and modification time (to the millisecond) are the same, and
// the store's file is later than the one it replaces, though the file
// system's clock gives both one time. Forced as one tick of the clock (the
// new file given the replaced one's time before its rename), and on a disk
// that keeps whole seconds (where it can be mounted), whose clock gives
// both one second unless a second passes between them.
TEST(SettingsFile, AValueOfTheSameLengthSavedWithinOneTickIsSeenByAQSettingsProgram) {
  struct Case {
    const char* name;
    bool oneTickForced;
    bool onASecondsDisk;
  };
  const Case cases[] = {{"within one tick of the clock", true, false},
                        {"on a disk that keeps whole seconds", false, true}};
  for (const Case& c : cases) {
    const fs::path dir = testing::freshDirectory("tick");
    std::optional<testing::SecondsDisk> disk;
    if (c.onASecondsDisk) {
      disk.emplace(dir / "disk");
      if (!disk->mounted) {
        std::printf("settings file: no disk of whole seconds can be mounted here, not tried\n");
        continue;
      }
    }
    const fs::path file = (disk ? disk->dir : dir) / "Gallopex.ini";
    openSettingsFile(file)->write("EndDay", "2020/01/04");
    const auto out = inChild([&] {
      if (c.oneTickForced)
        setBeforeReplaceHook([&file](const fs::path& temporary) {
          struct stat replaced {};
          if (::stat(file.c_str(), &replaced) != 0) return;
          const timespec times[2] = {replaced.st_atim, replaced.st_mtim};
          ::utimensat(AT_FDCWD, temporary.c_str(), times, 0);
        });
      QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
      qt.setValue("Gallopex/A", "1");
      qt.sync();
      const int number = errorNumberRaisedBy([&] { openSettingsFile(file)->write("EndDay", "2020/01/05"); });
      qt.setValue("Gallopex/B", "2");
      qt.sync();
      return std::to_string(number) + " " + std::to_string(qt.status());
    });
    EXPECT_EQ(out.value_or("no end"), "0 0") << c.name;
    EXPECT_EQ(qtRead(file, "EndDay") + " " + qtRead(file, "A") + " " + qtRead(file, "B"), "2020/01/05 1 2")
        << c.name;
  }
}

// The time of a wait whose pauses take none: each moves its clocks on by
// its length, from the time of day it starts at, so that a wait goes the
// same way however busy the machine is. Put in while alive.
class PausesThatTakeNoTime : public LockTime {
 public:
  explicit PausesThatTakeNoTime(std::chrono::system_clock::time_point start) : start_(start) { setLockTime(this); }
  ~PausesThatTakeNoTime() override { setLockTime(nullptr); }
  PausesThatTakeNoTime(const PausesThatTakeNoTime&) = delete;
  PausesThatTakeNoTime& operator=(const PausesThatTakeNoTime&) = delete;
  std::chrono::system_clock::time_point timeOfDay() const override { return start_ + paused_; }
  std::chrono::steady_clock::time_point steady() const override { return std::chrono::steady_clock::time_point{} + paused_; }
  void pause(std::chrono::milliseconds length) override {
    paused_ += length;
    last_ = length;
    longest_ = std::max(longest_, length);
  }
  // How long it paused in all, and how long the last and the longest pause
  // were.
  long long paused() const { return paused_.count(); }
  long long lastPause() const { return last_.count(); }
  long long longestPause() const { return longest_.count(); }

 private:
  std::chrono::system_clock::time_point start_;
  std::chrono::milliseconds paused_{0};
  std::chrono::milliseconds last_{0};
  std::chrono::milliseconds longest_{0};
};

// A lock file left behind is no lock: the save takes it, and removes it
// after, at the first try at which it counts as left behind. Such are one
// whose process died (QSettings' names its process, program and machine);
// one of another user, which QLockFile itself would wait for without end
// (a folder that the user may write, the lock file not); one untouched for
// longer than QLockFile's stale time, whatever process it names; one that
// names this very process, whose removal failed before; one that a kill
// cut short in its number (QLockFile reads the number without its last
// digit, of no process): all taken at once. One that a kill left empty
// before its holder wrote its number is taken once it is a second old (a
// fresh one may be a holder's that is writing it): waited for in pauses no
// longer than the longest, and taken at the first try after that second.
// The waits go by a time
// whose pauses take none, from when the save starts: a lock file made
// "just now" is given that time.
TEST(SettingsFile, ALockFileLeftBehindIsNoLock) {
  const std::string machine = QSysInfo::machineHostName().toStdString();
  struct Case {
    const char* name;
    std::string text;  // "" is an empty file
    bool namesTheSaver;  // written by the process that saves, as its QLockFile writes it
    bool ofAnotherUser;
    int secondsOld;
    const char* taken;
  };
  const char* const atOnce = "at once";
  const char* const afterASecond = "at the first try after a second";
  const std::string dead = "999999\nGallopex\n" + machine + "\n";
  const std::string elsewhere = "999999\nGallopex\nelsewhere\n";
  const Case cases[] = {{"of a process that died", dead, false, false, 0, atOnce},
                        {"of another user's process that died", dead, false, true, 0, atOnce},
                        {"of another machine, untouched for a minute", elsewhere, false, false, 60, atOnce},
                        {"left empty a minute ago", "", false, false, 60, atOnce},
                        {"left empty just now", "", false, false, 0, afterASecond},
                        {"cut short in its number just now", "4242", false, false, 0, atOnce},
                        {"of this very process", "", true, false, 0, atOnce}};
  std::vector<fs::path> files;
  std::vector<std::optional<std::string>> results(std::size(cases));
  std::vector<std::thread> savers;
  for (const Case& c : cases) {
    const fs::path dir = testing::freshDirectory("ini");
    const fs::path file = dir / "Gallopex.ini";
    const fs::path lock = file.string() + ".lock";
    files.push_back(file);
    testing::writeFile(lock, c.text);
    ::chmod(lock.c_str(), 0644);
    if (c.secondsOld > 0) fs::last_write_time(lock, fs::last_write_time(lock) - std::chrono::seconds(c.secondsOld));
    ::chmod(dir.c_str(), 0777);
    // The cases run at once, each in a process of its own.
    savers.emplace_back([&, file, lock, n = savers.size()] {
      results[n] = inChild(
          [&] {
            ::alarm(10);  // a save that waits for good ends here
            if (c.namesTheSaver) {
              QLockFile own(QString::fromStdString(lock.string() + ".own"));
              if (!own.tryLock(0)) return std::string("no lock of its own");
              testing::writeFile(lock, testing::readFile(lock.string() + ".own"));
            }
            const auto start = std::chrono::system_clock::now();
            if (c.secondsOld == 0) {
              const timespec times[2] = {timespecOf(start), timespecOf(start)};
              ::utimensat(AT_FDCWD, lock.c_str(), times, 0);
            }
            const PausesThatTakeNoTime time(start);
            const int number = errorNumberRaisedBy([&] { openSettingsFile(file)->write("EndDay", "x"); });
            std::string taken = atOnce;
            if (time.paused() > 0) taken = "after " + std::to_string(time.paused()) + " ms";
            if (time.paused() > 1000 && time.paused() - time.lastPause() <= 1000 &&
                time.longestPause() <= 50)
              taken = afterASecond;
            return std::to_string(number) + " " + taken;
          },
          c.ofAnotherUser);
    });
  }
  for (auto& t : savers) t.join();
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    EXPECT_EQ(results[n].value_or("no end"), std::string("0 ") + c.taken) << c.name;
    EXPECT_EQ(qtRead(files[n], "EndDay"), "x") << c.name;
    EXPECT_EQ(testing::fileNames(files[n].parent_path()), std::vector<std::string>{"Gallopex.ini"}) << c.name;
  }
}

// A lock file that the disk will not let go (a failing device, a folder
// that forbids its removal) ends the save that meets it in the error box
// at once, the file as it was: the save before it could not remove its
// own lock file, and the next one finds it there. It never waits for it
// (the wait goes by a time whose pauses take none, and makes no pause).
// Once the disk lets it go, the next save takes it, as one whose process
// is gone.
TEST(SettingsFile, ALockFileThatCannotBeRemovedEndsTheSaveInTheErrorBox) {
  struct Case {
    int systemError;
    const char* numbers;  // of the save whose lock stays, and of the next
  };
  for (const Case& c : {Case{EIO, "0 57"}, Case{EPERM, "0 70"}}) {
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    const char* const why = std::strerror(c.systemError);
    const auto out = inChild([&] {
      ::alarm(10);
      if (!testing::failRemovals(c.systemError)) return std::string("no filter");
      auto store = openSettingsFile(file);
      const int saved = errorNumberRaisedBy([&] { store->write("EndDay", "2020/01/04"); });
      const PausesThatTakeNoTime time(std::chrono::system_clock::now());
      const int next = errorNumberRaisedBy([&] { store->write("EndDay", "2020/01/05"); });
      return std::to_string(saved) + " " + std::to_string(next) +
             (time.paused() > 0 ? " after " + std::to_string(time.paused()) + " ms of pauses" : "");
    });
    EXPECT_EQ(out.value_or("no end"), c.numbers) << why;
    EXPECT_EQ(qtRead(file, "EndDay"), "2020/01/04") << why;
    EXPECT_EQ(testing::fileNames(file.parent_path()),
              (std::vector<std::string>{"Gallopex.ini", "Gallopex.ini.lock", "Gallopex.ini.lock.rmlock"}))
        << why;
    EXPECT_EQ(errorNumberRaisedBy([&] { openSettingsFile(file)->write("EndDay", "2020/01/06"); }), 0) << why;
    EXPECT_EQ(qtRead(file, "EndDay"), "2020/01/06") << why;
    EXPECT_EQ(testing::fileNames(file.parent_path()), std::vector<std::string>{"Gallopex.ini"}) << why;
  }
}

// A holder that keeps the lock (a QSettings program, another instance) is
// waited for, but no longer than the longest wait: then the save fails as
// on a failing device (57), and the holder's lock stays its own. The wait
// goes by a time whose pauses take none: it ends when its pauses make the
// longest wait, none longer than the longest pause.
TEST(LockFile, AHolderThatKeepsTheLockIsWaitedForNoLongerThanTheLongestWait) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  QLockFile holder(QString::fromStdString(file.string() + ".lock"));
  ASSERT_TRUE(holder.tryLock(0));
  const std::string held = testing::readFile(file.string() + ".lock");
  const auto out = inChild([&] {
    ::alarm(10);
    const PausesThatTakeNoTime time(std::chrono::system_clock::now());
    const int number = errorNumberRaisedBy([&] { const LockFile lock(file, std::chrono::milliseconds(300)); });
    return std::to_string(number) + " after " + std::to_string(time.paused()) + " ms, pauses up to " +
           std::to_string(time.longestPause()) + " ms";
  });
  EXPECT_EQ(out.value_or("no end"), "57 after 300 ms, pauses up to 50 ms");
  EXPECT_TRUE(holder.isLocked());
  EXPECT_EQ(testing::readFile(file.string() + ".lock"), held);
}

// A lock file that names this process is one it left behind only while no
// lock of this process has its name: so two threads that lock the file
// wait for each other, also while one lets go (QLockFile closes the file,
// and drops its flock, before it removes it). Here the file of a lock held
// is put in that state by hand: moved aside, a copy in its place.
TEST(LockFile, ALockFileNamingThisProcessIsWaitedForWhileThisProcessHoldsItsName) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  const fs::path lock = file.string() + ".lock";
  const fs::path aside = lock.string() + ".aside";
  {
    const LockFile held(file);
    fs::rename(lock, aside);
    testing::writeFile(lock, testing::readFile(aside));
    EXPECT_EQ(errorNumberRaisedBy([&] { const LockFile second(file, std::chrono::milliseconds(300)); }), 57);
    EXPECT_EQ(testing::readFile(lock), testing::readFile(aside));
    fs::rename(aside, lock);
  }
  EXPECT_EQ(testing::fileNames(file.parent_path()), std::vector<std::string>{});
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

// Every key QSettings reads in the file but those left out.
std::map<std::string, std::string> qtKeysOf(const fs::path& file,
                                            const std::function<bool(const std::string&)>& leftOut) {
  std::map<std::string, std::string> keys = testing::qtSettingsKeys(file);
  std::erase_if(keys, [&](const auto& key) { return leftOut(key.first); });
  return keys;
}

// Every key but the group's own (the store's keys).
std::map<std::string, std::string> otherKeysOf(const fs::path& file) {
  return qtKeysOf(file, [](const std::string& key) {
    return key.starts_with("Gallopex/") && std::count(key.begin(), key.end(), '/') == 1;
  });
}

// Sections of typed values as QSettings writes them (a list, a byte array,
// a size, a rectangle, a point and a date), and a section under the group
// that the store does not read.
std::string typedSections() {
  const fs::path file = testing::freshDirectory("typed") / "typed.ini";
  {
    QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
    qt.setValue("Other/list", QStringList{"a", "b, c"});
    qt.setValue("Other/bytes", QByteArray("\x01\x02raw\"", 7));
    qt.setValue("Other/size", QSize(3, 4));
    qt.setValue("Other/rect", QRect(1, 2, 3, 4));
    qt.setValue("Other/point", QPointF(1.5, -2));
    qt.setValue("Other/date", QDate(2020, 1, 4));
  }
  return testing::readFile(file) + "\n[Gallopex\\sub]\nkey=under the group\nsize=@Size(5 6)\n\n";
}

// Keys of the group that the store does not read, as QSettings writes them
// (a list, a size, a byte array, a rectangle, text that starts with "@"),
// with a comment by hand among them, and sections around the group: saves
// that change, add and remove keys of the group leave every other key as
// QSettings reads it, its type and value, and the comment stays.
TEST(SettingsFile, ASaveChangesOnlyTheKeysItSaves) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  {
    QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
    qt.setValue("Gallopex/Recent", QStringList{"a", "b, c"});
    qt.setValue("Gallopex/Size", QSize(640, 480));
    qt.setValue("Gallopex/Bytes", QByteArray("\x01\x02raw\"", 7));
    qt.setValue("Gallopex/Rect", QRect(1, 2, 3, 4));
    qt.setValue("Gallopex/Mark", "@at");
    qt.setValue("Gallopex/EndDay", "2020/01/04");
    qt.setValue("Gallopex/Place-1", "a");
  }
  const std::string header = "[Gallopex]\n";
  const std::string comment = "; sizes kept by hand\n";
  std::string text = testing::readFile(file);
  text.insert(text.find(header) + header.size(), comment);
  testing::writeFile(file, typedSections() + text);
  const auto saved = [](const std::string& key) {
    return key == "Gallopex/EndDay" || key == "Gallopex/Place-1" || key == "Gallopex/Place-2";
  };
  const auto before = qtKeysOf(file, saved);
  ASSERT_EQ(before.count("Gallopex/Size"), 1u);
  for (int start = 1; start <= 2; ++start) {
    auto store = openSettingsFile(file);
    store->saveTogether([&] {
      store->write("EndDay", "2020/01/0" + std::to_string(start + 4));
      store->remove("Place-1");
      store->write("Place-2", "b" + std::to_string(start));
    });
  }
  EXPECT_EQ(qtKeysOf(file, saved), before);
  EXPECT_NE(testing::readFile(file).find(header + comment), std::string::npos) << testing::readFile(file);
  EXPECT_EQ(qtRead(file, "EndDay") + " " + qtRead(file, "Place-1") + " " + qtRead(file, "Place-2"),
            "2020/01/06 (none) b2");
}

// A file whose group the store cannot read back as it stands (a quote left
// open above it takes in the rest of the file) keeps every line that is
// not the group's: the quote is closed where the file ends and the group
// follows, once. QSettings reads every other key as before, typed values
// and the keys under "Gallopex/" that the store does not read too, and
// the group reads back, also after three more starts that each save a key.
TEST(SettingsFile, AFileWhoseGroupCannotBeReadBackKeepsEveryOtherLine) {
  const std::string typed = typedSections();
  const std::pair<const char*, std::string> cases[] = {
      {"a comment with an open quote", "# 27\" screen\n[Gallopex]\nEndDay=2020/01/04\n" + typed},
      {"other sections around it", "[Other]\nX=1\n# 27\" screen\n[Gallopex]\nEndDay=2020/01/04\n[Third]\nY=2\n"},
      {"a value with an open quote", "Note=27\" screen\n[Gallopex]\nEndDay=2020/01/04\n"},
      {"sections of every kind", "root=1\nsl/ash=2\n[general]\ng=3\n[Zeta]\nz=1\n[Alpha]\na=1\n[Zeta]\nz=9\n; c\n"
                                 "[B]\nk=27\" screen\n[Gallopex]\nEndDay=2020/01/04\n"},
      {"typed values above a value with an open quote",
       typed + "[Note]\nNote=27\" screen\n[Gallopex]\nEndDay=2020/01/04\n[Third]\nY=2\n"},
      {"a list with an open quote", typed + "[Third]\nlist=a, \"b, c\n[Gallopex]\nEndDay=2020/01/04\n"},
      {"an open quote that ends in a backslash", typed + "[Third]\nk=\"ends in a backslash\\"}};
  for (const auto& [name, text] : cases) {
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    testing::writeFile(file, text);
    const auto before = otherKeysOf(file);
    {
      auto store = openSettingsFile(file);
      store->saveTogether([&] {
        store->write("Gallopex Path", "/g/");
        store->write("Place-1", "x");
      });
    }
    EXPECT_EQ(otherKeysOf(file), before) << name;
    EXPECT_EQ(qtRead(file, "Gallopex Path") + " " + qtRead(file, "Place-1"), "/g/ x") << name;
    const std::string rewritten = testing::readFile(file);
    EXPECT_TRUE(rewritten.starts_with(text)) << name;
    // Three more starts, each saving a key: the group read back each time.
    for (int start = 1; start <= 3; ++start) {
      auto store = openSettingsFile(file);
      EXPECT_EQ(store->read("Place-1"), "x") << name << " start " << start;
      store->write("EndDay", "2020/01/0" + std::to_string(start));
    }
    const auto groups = [](const std::string& bytes) {
      int n = 0;
      for (std::size_t at = 0; (at = bytes.find("[Gallopex]\n", at)) != std::string::npos; ++at) ++n;
      return n;
    };
    EXPECT_EQ(groups(testing::readFile(file)), groups(rewritten)) << name;
    EXPECT_EQ(otherKeysOf(file), before) << name;
    EXPECT_EQ(qtRead(file, "EndDay") + " " + qtRead(file, "Gallopex Path"), "2020/01/03 /g/") << name;
  }
}

// Files with a quote put in at any place (a hand edit gone wrong), saved
// by the store: QSettings reads every key that is not the group's as
// before, and the store reads back the keys of its group it read and the
// one it saved.
TEST(SettingsFile, AQuoteAnywhereInTheFileKeepsTheOtherKeysAndTheGroup) {
  const std::string base = typedSections() + "[Gallopex]\nDownLoad=/dl/\nEndDay=2020/01/04\n\n[Third]\nY=2\n";
  // QSettings tells of the variants a quote breaks; that is no news here.
  const QtMessageHandler told = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  std::mt19937 random(42);
  int failures = 0;
  for (int round = 0; round < 150 && failures < 3; ++round) {
    std::string text = base;
    const int quotes = 1 + static_cast<int>(random() % 2);
    for (int q = 0; q < quotes; ++q) text.insert(random() % (text.size() + 1), 1, '"');
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    testing::writeFile(file, text);
    const auto before = otherKeysOf(file);
    std::string read;
    {
      auto store = openSettingsFile(file);
      read = store->read("DownLoad", "(none)") + "|" + store->read("EndDay", "(none)");
      store->write("Place-1", "x");
    }
    const auto again = openSettingsFile(file);
    const bool kept = otherKeysOf(file) == before && qtRead(file, "Place-1") == "x" &&
                      again->read("DownLoad", "(none)") + "|" + again->read("EndDay", "(none)") == read &&
                      again->read("Place-1") == "x";
    EXPECT_TRUE(kept) << "the file:\n" << text << "\nsaved:\n" << testing::readFile(file);
    failures += !kept;
  }
  qInstallMessageHandler(told);
}

}  // namespace
}  // namespace gallopex
