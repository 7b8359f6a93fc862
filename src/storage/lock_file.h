#pragma once
// The lock that processes sharing a file take around its read-modify-write:
// QLockFile on the file's name and ".lock", the lock QSettings takes before
// it writes a file, so that any Qt program saving the file waits for it,
// and it for them. A lock file is created exclusively with its holder's
// process number in it and removed when its holder lets go; a process that
// waits tries again until it is free. A lock file left by a process that
// died (or untouched for longer than QLockFile's stale time) is free to
// take, also where it belongs to another user.
//
// QSettings locks the name it was given: a program that opens a link to
// the file locks beside the link, one that opens the file beside the file.
// So the lock is taken beside the file the links lead to, and then, when
// the name is a link, beside the link too; always in that order, so that
// two savers never wait for each other.

#include <filesystem>
#include <memory>
#include <vector>

class QLockFile;

namespace gallopex {

class LockFile {
 public:
  // Waits for the locks of file. A folder where no lock file can be made
  // is raised as the storage errors name it (one that cannot be written:
  // 70; no space to write its holder's number: 61).
  explicit LockFile(const std::filesystem::path& file);
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  // Lets go of the locks, the last one taken first.
  ~LockFile();

 private:
  std::vector<std::unique_ptr<QLockFile>> held_;
};

}  // namespace gallopex
