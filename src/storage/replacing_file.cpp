#include "storage/replacing_file.h"

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/folder_sync.h"
#include "storage/linked_file.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace {
// Bytes kept before they are written.
constexpr std::size_t kBlock = 64 * 1024;
// A new file beside target, of the name it is given or one of its own.
int createBeside(const std::filesystem::path& target, ReplacingFile::Beside beside, std::filesystem::path& part) {
  if (beside == ReplacingFile::Beside::Part) {
    part = target.string() + ".part";
    return ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (;;) {
    std::string name = target.string() + ".";
    for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
    part = name;
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}
}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, Beside beside)
    : name_(std::move(target)), target_(linkedFile(name_)) {
  // A file its user may not write stays as it is, though its folder would
  // let it be replaced.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    raiseCreationError(errno, target_);
  fd_ = createBeside(target_, beside, part_);
  if (fd_ < 0) raiseCreationError(errno, target_);
  // The new file takes the permission bits of the one it replaces.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd_, st.st_mode & 0777) != 0) {
    const int err = errno;
    ::close(fd_);
    ::unlink(part_.c_str());
    raiseFileError(err, target_);
  }
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!finished_) {
    std::error_code ignored;
    std::filesystem::remove(part_, ignored);
  }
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
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) raiseFileError(errno, target_);
  if (std::rename(part_.c_str(), target_.c_str()) != 0) raiseCreationError(errno, target_);
  finished_ = true;
  // The new name on the disk too; the file is whole whatever this gives.
  syncFolder(target_.parent_path(), FolderSyncFailure::Told);
}

}  // namespace gallopex
