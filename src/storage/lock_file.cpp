#include "storage/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "storage/file_time.h"
#include "storage/linked_file.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// How old a lock file that names no holder (empty, or cut short in its
// number) must be to count as left behind. Its holder writes its number a
// few system calls after it creates the file and takes an flock on it in
// between, so a live one is seen without both only for those calls: a
// second is far beyond them even on a busy machine, and keeps the wait for
// such a leftover well below two seconds. (Where file times are coarse, a
// fresh file may read as older; the holder's flock still guards it.)
constexpr milliseconds kMoment{1000};

LockTime systemTime;
LockTime* currentTime = &systemTime;

// The lock's own leftovers and those of its guard are cleared by the rules
// of lock_file.h; the guard's guard has QLockFile's alone.
constexpr int kLevelsCleared = 2;

// ---- the locks this process holds ----

std::mutex& heldMutex() {
  static std::mutex mutex;
  return mutex;
}

std::multiset<std::string>& heldNames() {
  static std::multiset<std::string> names;
  return names;
}

std::string keyOf(const fs::path& name) { return name.lexically_normal().string(); }

bool heldHere(const fs::path& name) {
  const std::lock_guard guard(heldMutex());
  return heldNames().count(keyOf(name)) > 0;
}

}  // namespace

// A lock this process holds. Its name counts as held here until the lock
// is let go (its file removed, or its removal failed): only then is a lock
// file that names this process one it left behind, so that two locks of one
// name in this process (two threads) still wait for each other.
class HeldLock {
 public:
  HeldLock(std::unique_ptr<QLockFile> lock, const fs::path& name) : lock_(std::move(lock)), key_(keyOf(name)) {
    const std::lock_guard guard(heldMutex());
    heldNames().insert(key_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    lock_->unlock();
    const std::lock_guard guard(heldMutex());
    heldNames().erase(heldNames().find(key_));
  }

 private:
  std::unique_ptr<QLockFile> lock_;
  std::string key_;
};

namespace {

// Closes a descriptor when it goes, also when an error is raised.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// The holder a lock file names, as QLockFile writes it: its process
// number, its program and its machine, a line each (newer versions add
// lines after them).
struct Holder {
  long long pid = 0;     // 0: none (an empty file, or one cut short in the number)
  std::string machine;   // empty: this machine, as QLockFile reads it
};

Holder holderNamed(int fd) {
  char text[1024];
  ssize_t n;
  do n = ::pread(fd, text, sizeof text, 0);
  while (n < 0 && errno == EINTR);
  Holder holder;
  if (n <= 0) return holder;
  const std::string_view all(text, static_cast<std::size_t>(n));
  const std::size_t numberEnd = all.find('\n');
  if (numberEnd == std::string_view::npos) return holder;
  long long pid = 0;
  const auto [end, ec] = std::from_chars(all.data(), all.data() + numberEnd, pid);
  if (ec != std::errc() || end != all.data() + numberEnd || pid <= 0) return holder;
  holder.pid = pid;
  if (const std::size_t programEnd = all.find('\n', numberEnd + 1); programEnd != std::string_view::npos)
    holder.machine = std::string(all.substr(programEnd + 1, all.find('\n', programEnd + 1) - programEnd - 1));
  return holder;
}

// How long ago the file was last written, either way of the clock.
milliseconds ageOf(const struct stat& st) {
  const auto age = std::chrono::duration_cast<milliseconds>(currentTime->timeOfDay() - timeOf(st.st_mtim));
  return age < milliseconds::zero() ? -age : age;
}

bool processGone(long long pid) {
  return pid > std::numeric_limits<pid_t>::max() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Whether the lock file of name, open as fd, is one that no live holder
// keeps (the rules at the head of lock_file.h; the flock is checked by the
// removal).
bool leftBehind(int fd, const fs::path& name, milliseconds stale) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const milliseconds age = ageOf(st);
  const Holder holder = holderNamed(fd);
  if (holder.pid == 0) return age > kMoment;
  if (holder.machine.empty() || holder.machine == QSysInfo::machineHostName().toStdString()) {
    if (holder.pid == ::getpid()) return !heldHere(name);
    if (processGone(holder.pid)) return true;
  }
  return age > stale;
}

std::unique_ptr<HeldLock> takeAtOnce(const fs::path& name, int levelsCleared);

// Removes the lock file of name when no live holder keeps it; whether it
// is gone (or another file has its name now), so that the lock is worth
// trying again at once. QLockFile removes such files itself only by its own
// rules, and not at all where it may not open them for writing (another
// user's), though the folder lets them be removed. Under the guard that
// QLockFile takes for a removal (the name and ".rmlock"), and only while
// no process holds the file (its holder keeps an flock on it). One that
// cannot be removed is raised as its storage error: waiting would not
// remove it.
bool removeLeftBehind(const fs::path& name, milliseconds stale, int levelsCleared) {
  const OpenFile file{::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (file.fd < 0) return errno == ENOENT;
  if (!leftBehind(file.fd, name, stale)) return false;
  const auto guard = takeAtOnce(name.string() + ".rmlock", levelsCleared);
  if (!guard) return false;
  struct stat held {};
  struct stat named {};
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 || !leftBehind(file.fd, name, stale) || ::fstat(file.fd, &held) != 0)
    return false;
  if (::lstat(name.c_str(), &named) != 0) return errno == ENOENT;
  if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return true;
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
    const int err = errno;
    raiseFileError(err, name);
  }
  return true;
}

// One try at the lock of name: the lock when it is taken. Else cleared
// tells whether a lock file left behind was removed (levelsCleared: how
// many of the lock and its guards have theirs removed by the rules of
// lock_file.h, beside QLockFile's own).
std::unique_ptr<HeldLock> tryTake(const fs::path& name, int levelsCleared, bool& cleared) {
  cleared = false;
  auto lock = std::make_unique<QLockFile>(QFile::decodeName(name.c_str()));
  errno = 0;
  if (lock->tryLock(0)) return std::make_unique<HeldLock>(std::move(lock), name);
  const int err = errno;
  if (lock->error() == QLockFile::PermissionError) raiseCreationError(err != 0 ? err : EACCES, name);
  // No lock file could be made or its holder's number not written (a full disk).
  if (lock->error() == QLockFile::UnknownError) raiseCreationError(err != 0 ? err : EIO, name);
  // A folder or a link of the lock file's name is never taken away.
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) raiseCreationError(EISDIR, name);
  cleared = levelsCleared > 0 && removeLeftBehind(name, milliseconds(lock->staleLockTime()), levelsCleared - 1);
  return nullptr;
}

// The lock of name if it can be taken without waiting (tried again once
// after a leftover is removed); nothing while another holds it.
std::unique_ptr<HeldLock> takeAtOnce(const fs::path& name, int levelsCleared) {
  bool cleared = true;
  for (int tries = 0; cleared && tries < 2; ++tries)
    if (auto held = tryTake(name, levelsCleared, cleared)) return held;
  return nullptr;
}

// Takes the lock of name, waiting while another process holds it, for
// longestWait at most (then raised as a failing device: 57).
std::unique_ptr<HeldLock> take(const fs::path& name, milliseconds longestWait) {
  const auto deadline = currentTime->steady() + longestWait;
  milliseconds pause{1};
  for (;;) {
    bool cleared = false;
    if (auto held = tryTake(name, kLevelsCleared, cleared)) return held;
    const auto now = currentTime->steady();
    if (now >= deadline) raiseFileError(ETIMEDOUT, name);
    if (cleared) continue;
    currentTime->pause(std::min(pause, std::chrono::ceil<milliseconds>(deadline - now)));
    pause = std::min(pause * 2, LockFile::kLongestPause);
  }
}

}  // namespace

std::chrono::system_clock::time_point LockTime::timeOfDay() const { return std::chrono::system_clock::now(); }

steady_clock::time_point LockTime::steady() const { return steady_clock::now(); }

void LockTime::pause(milliseconds length) { std::this_thread::sleep_for(length); }

void setLockTime(LockTime* time) { currentTime = time != nullptr ? time : &systemTime; }

LockFile::LockFile(const fs::path& file, milliseconds longestWait) {
  const fs::path real = linkedFile(file);
  std::vector<fs::path> names{real};
  if (real != file) names.push_back(file);
  for (const fs::path& named : names) held_.push_back(take(named.string() + ".lock", longestWait));
}

LockFile::~LockFile() {
  while (!held_.empty()) held_.pop_back();
}

}  // namespace gallopex
