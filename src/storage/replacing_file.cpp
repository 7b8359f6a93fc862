#include "storage/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/folder_sync.h"
#include "storage/linked_file.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {
// Bytes kept before they are written.
constexpr std::size_t kBlock = 64 * 1024;
// A temporary file's name: the target's, ".", and this many characters of
// kNameChars.
constexpr std::size_t kNameLength = 6;
constexpr std::string_view kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<void(const fs::path&)>& beforeReplaceHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

fs::path folderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// A new name for a temporary file of target; it may be taken.
fs::path freshName(const fs::path& target) {
  std::random_device random;
  std::string name = target.string() + ".";
  for (std::size_t i = 0; i < kNameLength; ++i) name += kNameChars[random() % kNameChars.size()];
  return name;
}

// Whether name is that of a temporary file of the file named file.
bool isTemporaryName(const std::string& name, const std::string& file) {
  return name.size() == file.size() + 1 + kNameLength && name.compare(0, file.size(), file) == 0 &&
         name[file.size()] == '.' && std::all_of(name.end() - kNameLength, name.end(), [](char c) {
           return kNameChars.find(c) != std::string_view::npos;
         });
}

// Whether a failed open of an unnamed file says that the file system (or
// the system) has none.
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }
}  // namespace

ReplacingFile::ReplacingFile(fs::path target, mode_t mode) : name_(std::move(target)), target_(linkedFile(name_)) {
  // A file its user may not write stays as it is, though its folder would
  // let it be replaced.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    raiseCreationError(errno, target_);
  fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd_ < 0 && noUnnamedFiles(errno)) {
    // A name of its own, which no other file had.
    do {
      temporary_ = freshName(target_);
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (fd_ < 0 && errno == EEXIST);
  }
  if (fd_ < 0) {
    const int err = errno;
    temporary_.clear();
    raiseCreationError(err, target_);
  }
  // The new file takes the permission bits of the one it replaces.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd_, st.st_mode & 0777) != 0) {
    const int err = errno;
    ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    raiseFileError(err, target_);
  }
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!finished_ && !temporary_.empty()) ::unlink(temporary_.c_str());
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
    // The unnamed file, whole, gets a name of its own to be renamed from.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
      fs::path name = freshName(target_);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = std::move(name);
        break;
      }
      if (errno != EEXIST) raiseCreationError(errno, target_);
    }
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) raiseFileError(errno, target_);
  if (beforeReplaceHook()) beforeReplaceHook()(temporary_);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) raiseCreationError(errno, target_);
  finished_ = true;
  // The new name on the disk too; the file is whole whatever this gives.
  syncFolder(folderOf(target_), FolderSyncFailure::Told);
}

void ReplacingFile::removeLeftovers() const {
  const std::string file = target_.filename().string();
  std::error_code ec;
  for (fs::directory_iterator at(folderOf(target_), ec), end; !ec && at != end; at.increment(ec)) {
    const fs::path name = at->path().filename();
    if (name == temporary_.filename() || !isTemporaryName(name.string(), file)) continue;
    if (std::error_code kind; at->symlink_status(kind).type() == fs::file_type::regular) ::unlink(at->path().c_str());
  }
}

void setBeforeReplaceHook(std::function<void(const fs::path&)> hook) { beforeReplaceHook() = std::move(hook); }

}  // namespace gallopex
