#include "storage/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <random>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_time.h"
#include "storage/folder_sync.h"
#include "storage/linked_file.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {
// Bytes kept before they are written.
constexpr std::size_t kBlock = 64 * 1024;
// A temporary file's name: the target's, kMark, and kRandomLength
// characters of kNameChars.
constexpr std::string_view kMark = ".gallopex-tmp-";
constexpr std::size_t kRandomLength = 8;
constexpr std::string_view kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// New files a writer lets other writers' sweeps take before it gives up.
constexpr int kMaxTakenAway = 100;

std::function<void(const fs::path&)>& beforeReplaceHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

fs::path folderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// A new name for a temporary file of the file named file; it may be taken.
// The file's part is cut short, at the start of a UTF-8 character, where
// the whole would pass the longest name a folder takes.
std::string freshName(const std::string& file) {
  std::size_t keep = std::min(file.size(), NAME_MAX - kMark.size() - kRandomLength);
  while (keep > 0 && keep < file.size() && (static_cast<unsigned char>(file[keep]) & 0xC0) == 0x80) --keep;
  std::random_device random;
  std::string name = file.substr(0, keep).append(kMark);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kNameChars[random() % kNameChars.size()];
  return name;
}

// Whether name is that of a temporary file (of any file).
bool isTemporaryName(std::string_view name) {
  if (name.size() <= kMark.size() + kRandomLength) return false;
  const std::string_view random = name.substr(name.size() - kRandomLength);
  return name.substr(name.size() - kRandomLength - kMark.size(), kMark.size()) == kMark &&
         std::all_of(random.begin(), random.end(), [](char c) { return kNameChars.find(c) != std::string_view::npos; });
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock that marks a temporary file as its writer's. A file
// system that offers no locks gives none: its sweeps cannot lock the file
// either, and leave it.
void lockAsWriter(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Removes the file name of the folder dir when it is a regular file that
// no writer holds, still the file that was locked.
void removeIfLeftover(int dir, const char* name) {
  struct stat named {};
  if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat now {};
  if (::fstat(fd, &opened) == 0 && sameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, opened))
    ::unlinkat(dir, name, 0);
  ::close(fd);
}

// Whether a failed open of an unnamed file says that the file system (or
// the system) has none.
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// Moves the modification time of the file open as fd past that of the file
// it replaces, where it is not later already (to the millisecond): by the
// smallest step the file system keeps. Where it keeps none of them, or
// will not set times, the file keeps its own; it is whole either way.
void setLaterThan(int fd, const fs::path& replaced) {
  using std::chrono::milliseconds;
  // In whole milliseconds, as QSettings reads a file's time.
  const auto inMilliseconds = [](const timespec& time) { return std::chrono::floor<milliseconds>(timeOf(time)); };
  struct stat old {};
  struct stat own {};
  if (::stat(replaced.c_str(), &old) != 0 || ::fstat(fd, &own) != 0) return;
  const auto before = inMilliseconds(old.st_mtim);
  for (const milliseconds step : {milliseconds(1), milliseconds(1'000), milliseconds(2'000)}) {
    if (inMilliseconds(own.st_mtim) > before) return;
    const timespec times[2] = {{0, UTIME_OMIT}, timespecOf(before + step)};
    if (::futimens(fd, times) != 0 || ::fstat(fd, &own) != 0) return;
  }
}
}  // namespace

ReplacingFile::ReplacingFile(fs::path target, mode_t mode) : name_(std::move(target)), target_(linkedFile(name_)) {
  // A file its user may not write stays as it is, though its folder would
  // let it be replaced.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    raiseCreationError(errno, target_);
  removeTemporaryLeftovers(folderOf(target_));
  fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd_ >= 0) lockAsWriter(fd_);
  else if (noUnnamedFiles(errno)) createNamed(mode);
  if (fd_ < 0) {
    const int err = errno;
    temporary_.clear();
    raiseCreationError(err, target_);
  }
  // The new file takes the permission bits of the one it replaces, where
  // the file system keeps them: where it cannot set them (FAT through FUSE,
  // ENOSYS; a mount that refuses a change of mode, EPERM), the file keeps
  // those it was made with, and the write goes on.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 0777);
}

void ReplacingFile::createNamed(mode_t mode) {
  for (int takenAway = 0; takenAway < kMaxTakenAway;) {
    temporary_ = folderOf(target_) / freshName(target_.filename().string());
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    lockAsWriter(fd);
    // Another writer's sweep may have taken the new file for a leftover
    // before the lock: it is this writer's only while its name still leads
    // to it, else a new name is taken.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(temporary_.c_str(), &named) == 0 && sameFile(opened, named)) {
      fd_ = fd;
      return;
    }
    ::close(fd);
    ++takenAway;
  }
  errno = EBUSY;
}

ReplacingFile::~ReplacingFile() {
  // The name goes while the lock still holds the file.
  if (!finished_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void ReplacingFile::write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kBlock) flush();
}

void ReplacingFile::flush() {
  if (pending_.empty()) return;
  if (const int err = injectedStorageError(StorageStep::Write)) raiseFileError(err, target_);
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t w = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      raiseFileError(errno, target_);
    }
    done += static_cast<std::size_t>(w);
  }
  pending_.clear();
}

void ReplacingFile::finish() {
  flush();
  if (const int err = injectedStorageError(StorageStep::Sync)) raiseFileError(err, target_);
  if (::fsync(fd_) != 0) raiseFileError(errno, target_);
  if (temporary_.empty()) {
    // The unnamed file, whole and locked, gets a name of its own to be
    // renamed from.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
      fs::path name = folderOf(target_) / freshName(target_.filename().string());
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = std::move(name);
        break;
      }
      if (errno != EEXIST) raiseCreationError(errno, target_);
    }
  }
  if (beforeReplaceHook()) beforeReplaceHook()(temporary_);
  setLaterThan(fd_, target_);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) raiseCreationError(errno, target_);
  finished_ = true;
  // Closed once its name is gone, so that no sweep takes it for a leftover
  // before. The sync above has written the bytes and told their failures.
  ::close(std::exchange(fd_, -1));
  // The new name on the disk too; the file is whole whatever this gives.
  syncFolder(folderOf(target_), FolderSyncFailure::Told);
}

void removeTemporaryLeftovers(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = ::fdopendir(dir);
  if (listing == nullptr) {
    ::close(dir);
    return;
  }
  while (const dirent* entry = ::readdir(listing))
    if (isTemporaryName(entry->d_name)) removeIfLeftover(dir, entry->d_name);
  ::closedir(listing);
}

void setBeforeReplaceHook(std::function<void(const fs::path&)> hook) { beforeReplaceHook() = std::move(hook); }

}  // namespace gallopex
