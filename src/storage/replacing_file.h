#pragma once
// A file that takes its target's place only once it is whole: the bytes go
// into a file beside the target (the target's name and ".part", or a name
// of its own for each file where several processes may write the target at
// once), which is synced to the disk and only then renamed over the target.
// Until then, and after any failure (a write or a sync that fails, a full
// disk, an error of the caller before finish()), an earlier file of the
// target's name stays as it was and nothing is left beside it. The
// settings file, the exports and the PDF prints write their files this way.
//
// The target is kept as its owner keeps it: a target that is a symbolic
// link stays one, and the file it names is the one replaced (a link that
// names no file yet creates it); a file replaced keeps its permission bits;
// a file that may not be written (read-only to the user) is not replaced,
// and that is raised (70) before anything is written.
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
  // How the file beside the target is named.
  enum class Beside {
    Part,  // the target's name and ".part" (an existing one is truncated)
    Own,   // the target's name, "." and six characters of a new name
  };

  // Creates the file beside target: a missing folder or one that cannot be
  // written is raised.
  explicit ReplacingFile(std::filesystem::path target, Beside beside = Beside::Part);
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

  // The name the file was asked for (a link's own name).
  const std::filesystem::path& target() const { return name_; }

 private:
  void flush();

  std::filesystem::path name_;
  // The file replaced: the name, or the file its links lead to.
  std::filesystem::path target_;
  std::filesystem::path part_;
  int fd_ = -1;
  std::string pending_;
  bool finished_ = false;
};

}  // namespace gallopex
