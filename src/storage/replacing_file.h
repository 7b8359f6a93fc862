#pragma once
// A file that takes its target's place only once it is whole: the bytes go
// into a file beside the target (the target's name and ".part"), which is
// synced to the disk and only then renamed over the target. Until then,
// and after any failure (a write or a sync that fails, a full disk, an
// error of the caller before finish()), an earlier file of the target's
// name stays as it was and nothing is left beside it. The exports and the
// PDF prints write their files this way.
//
// Errors are raised as the storage errors name them (raiseCreationError
// where the file is made or renamed, raiseFileError where it is written, of
// the target's path); the writes and the sync count as steps of the injected
// storage faults.

#include <filesystem>
#include <string>
#include <string_view>

namespace gallopex {

class ReplacingFile {
 public:
  // Creates the file beside target (an existing one of that name is
  // truncated): a missing folder or one that cannot be written is raised.
  explicit ReplacingFile(std::filesystem::path target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Removes the unfinished file unless finish() succeeded.
  ~ReplacingFile();

  // Appends bytes; they reach the file in blocks, so a write that fails may
  // only be raised by a later write or by finish().
  void write(std::string_view bytes);
  // Writes what is left, syncs and closes the file and renames it over the
  // target; the target's folder is synced too, as far as it can be.
  void finish();

  const std::filesystem::path& target() const { return target_; }

 private:
  void flush();

  std::filesystem::path target_;
  std::filesystem::path part_;
  int fd_ = -1;
  std::string pending_;
  bool finished_ = false;
};

}  // namespace gallopex
