#pragma once
// A file that takes its target's place only once it is whole: the bytes go
// into a temporary file of its own beside the target, which is synced to
// the disk and only then renamed over the target. The temporary file is
// made for this write alone and never reached through a name that was
// there before: an unnamed file in the target's folder, given a name of its
// own only once it is whole and synced, just before the rename; where the
// file system has no unnamed files (vfat), a file of such a name, created
// exclusively. So no leftover beside the target (a link, a folder, a file
// of another user) blocks or misdirects a write, and writers of one target
// at once never share a file: the target ends as one writer's whole bytes.
// Until the rename, and after any failure (a write or a sync that fails, a
// full disk, an error of the caller before finish()), an earlier file of
// the target's name stays as it was and nothing is left beside it. The
// settings file, the base-time table, the exports, the PDF prints and the
// copies of files write their files this way.
//
// The temporary file's name is the target's, ".gallopex-tmp-" and eight
// letters or digits (the target's part cut short where the whole would be
// too long for a name), a name that neither a person nor another program
// gives a file. Its writer holds a lock on it (flock) from before it has
// that name until after its rename. A writer killed before the rename
// leaves nothing where the file was unnamed, else its temporary file, which
// no lock holds any more: removeTemporaryLeftovers() removes such files,
// and every write sweeps its target's folder so before it starts.
//
// A replacement is always seen as a change: the new file's modification
// time is later than the replaced file's, to the millisecond, where the
// file system's clock would give both one time (two writes within one of
// its ticks, or one second where it keeps whole seconds). QSettings tells
// whether the settings file changed since it last read it by its size and
// that time alone, so a value saved in place of one of the same length
// within one tick would otherwise go unseen, and its next save would write
// the old value back. The time is moved on in the smallest step that the
// file system keeps (a millisecond, else a second, else two for FAT).
//
// The target is kept as its owner keeps it: a target that is a symbolic
// link stays one, and the file it names is the one replaced (a link that
// names no file yet creates it); a file replaced keeps its permission bits
// where the file system keeps them (where it cannot set them, the new file
// keeps the bits it was made with); a file that may not be written
// (read-only to the user) is not replaced, and that is raised (70) before
// anything is written.
//
// Errors are raised as the storage errors name them (raiseCreationError
// where the file is made or renamed, raiseFileError where it is written, of
// the target's path); the writes and the sync count as steps of the injected
// storage faults.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gallopex {

class ReplacingFile {
 public:
  // Removes the leftovers in target's folder (removeTemporaryLeftovers()),
  // then creates the temporary file beside target: a missing folder or one
  // that cannot be written is raised. A new file takes the permission bits
  // mode (less the umask); a file replaced keeps its own.
  explicit ReplacingFile(std::filesystem::path target, mode_t mode = 0666);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Removes the unfinished file unless finish() succeeded.
  ~ReplacingFile();

  // Appends bytes; they reach the file in blocks, so a write that fails may
  // only be raised by a later write or by finish().
  void write(std::string_view bytes);
  // Writes what is left, syncs the file, names it, moves its modification
  // time past the target's where it is not later, renames it over the
  // target and closes it (which lets its lock go); the target's folder is
  // synced too, as far as it can be.
  void finish();

  // The name the file was asked for (a link's own name).
  const std::filesystem::path& target() const { return name_; }

 private:
  void flush();
  // Creates the temporary file under a name of its own, locked (for a file
  // system without unnamed files); fd_ stays -1 on failure, errno set.
  void createNamed(mode_t mode);

  std::filesystem::path name_;
  // The file replaced: the name, or the file its links lead to.
  std::filesystem::path target_;
  // The temporary file's name; empty while it has none.
  std::filesystem::path temporary_;
  // The temporary file, open and locked from its creation until after the
  // rename.
  int fd_ = -1;
  std::string pending_;
  bool finished_ = false;
};

// Removes from folder the temporary files that writers killed before their
// rename left there: the regular files named as a temporary file is named
// (of any target), each only once its lock is taken, that is when no
// writer holds it. Nothing else is touched: a name of another form, a
// link, a folder, a file whose writer is at work and a file that cannot be
// opened or locked stay. Failures are not raised.
void removeTemporaryLeftovers(const std::filesystem::path& folder);

// For tests that stop a write as a kill would, or give it the time of a
// file system's coarse clock: hook is called with the temporary file's
// name once it is whole, synced and named, before its time is moved past
// the target's and it is renamed over the target (its writer still holds
// its lock). An empty hook removes it.
void setBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook);

}  // namespace gallopex
