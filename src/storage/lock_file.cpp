#include "storage/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "storage/linked_file.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {

// The longest pause between two tries while another process holds a lock.
constexpr std::chrono::milliseconds kLongestPause{50};

// Whether the lock file is one that its holder left behind, by QLockFile's
// rules: the process it names is gone from this machine, or the file has
// not been touched for longer than the stale time.
bool leftBehind(const QLockFile& lock) {
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock.getLockInfo(&pid, &host, &program) && (host.isEmpty() || host == QSysInfo::machineHostName()) &&
      ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
    return true;
  const QDateTime touched = QFileInfo(lock.fileName()).lastModified();
  return touched.isValid() && std::llabs(touched.msecsTo(QDateTime::currentDateTime())) > lock.staleLockTime();
}

// Removes a lock file left behind that QLockFile does not remove itself:
// it opens the file for writing first, which a file of another user does
// not allow, though the folder lets it be removed. Under the guard that
// QLockFile takes for a removal (the name and ".rmlock"), and only while no
// process holds the file (its holder keeps an flock on it).
bool removeLeftBehind(const QLockFile& lock) {
  if (!leftBehind(lock)) return false;
  QLockFile guard(lock.fileName() + QStringLiteral(".rmlock"));
  if (!guard.tryLock(0)) return false;
  const QByteArray name = QFile::encodeName(lock.fileName());
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat held {};
  struct stat named {};
  const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && leftBehind(lock) && ::fstat(fd, &held) == 0 &&
                       ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                       held.st_ino == named.st_ino && ::unlink(name.constData()) == 0;
  ::close(fd);
  return removed;
}

// Takes the lock, waiting while another process holds it.
void take(QLockFile& lock, const fs::path& name) {
  std::chrono::milliseconds pause{1};
  for (;;) {
    errno = 0;
    if (lock.tryLock(0)) return;
    const int err = errno;
    if (lock.error() == QLockFile::PermissionError) raiseCreationError(err != 0 ? err : EACCES, name);
    // No lock file could be made or its holder's number not written (a full disk).
    if (lock.error() == QLockFile::UnknownError) raiseCreationError(err != 0 ? err : EIO, name);
    // A folder or a link of the lock file's name is never taken away.
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) raiseCreationError(EISDIR, name);
    if (removeLeftBehind(lock)) continue;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}

}  // namespace

LockFile::LockFile(const fs::path& file) {
  const fs::path real = linkedFile(file);
  std::vector<fs::path> names{real};
  if (real != file) names.push_back(file);
  for (const fs::path& named : names) {
    const fs::path name = named.string() + ".lock";
    auto lock = std::make_unique<QLockFile>(QFile::decodeName(name.c_str()));
    take(*lock, name);
    held_.push_back(std::move(lock));
  }
}

LockFile::~LockFile() {
  while (!held_.empty()) held_.pop_back();
}

}  // namespace gallopex
