#pragma once
// A lock that processes sharing a file take around its read-modify-write:
// the file's name and ".lock" beside it, held with flock(2) while the
// LockFile lives and removed when it goes, as QLockFile (and so QSettings)
// takes it. A process that waits blocks until the holder lets go; a lock
// file left by a process that died is free to take.

#include <filesystem>

namespace gallopex {

class LockFile {
 public:
  // Waits for the lock of file. A folder where no lock file can be made is
  // raised as the storage errors name it (one that cannot be written: 70).
  explicit LockFile(const std::filesystem::path& file);
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  ~LockFile();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace gallopex
