#include "storage/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/storage_errors.h"

namespace gallopex {

LockFile::LockFile(const std::filesystem::path& file) : path_(file.string() + ".lock") {
  for (;;) {
    // Read only: a lock file left by another user can be locked all the same.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      raiseCreationError(errno, path_);
    }
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      raiseFileError(err, path_);
    }
    // The holder before removed the file it held: the lock is the one of
    // the name as it is now, so a file that is gone or another one is
    // opened again.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

LockFile::~LockFile() {
  // Removed while still held, so that no one takes the lock of a file that
  // is no longer named.
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace gallopex
