#include "storage/replacing_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "storage/folder_sync.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace {
// Bytes kept before they are written.
constexpr std::size_t kBlock = 64 * 1024;
}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target)
    : target_(std::move(target)), part_(target_.string() + ".part") {
  fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) raiseCreationError(errno, target_);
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
