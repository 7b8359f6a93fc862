#pragma once
// A file that no one can remove or rename, root included, as a file the
// disk will not let go: the file system's immutable flag (FS_IMMUTABLE_FL),
// set on one file at a time and cleared when the guard goes (or sooner,
// with clear()). Setting it needs CAP_LINUX_IMMUTABLE and a file system
// that keeps the flag (ext4, xfs, btrfs, tmpfs since Linux 6.0): set()
// says whether it could be done here.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace gallopex::testing {

class ImmutableFile {
 public:
  ImmutableFile() = default;
  ~ImmutableFile() { clear(); }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  // Makes file immutable (clearing the file made so before).
  bool set(std::filesystem::path file) {
    clear();
    if (!flag(file, true)) return false;
    file_ = std::move(file);
    return true;
  }
  void clear() {
    if (!file_.empty()) flag(file_, false);
    file_.clear();
  }
  const std::filesystem::path& file() const { return file_; }

 private:
  static bool flag(const std::filesystem::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::filesystem::path file_;
};

}  // namespace gallopex::testing
