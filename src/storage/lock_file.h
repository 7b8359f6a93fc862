#pragma once
// The lock that processes sharing a file take around its read-modify-write:
// QLockFile on the file's name and ".lock", the lock QSettings takes before
// it writes a file, so that any Qt program saving the file waits for it,
// and it for them. A lock file is created exclusively with its holder's
// process number in it and removed when its holder lets go; a process that
// waits tries again until it is free.
//
// A lock file that no live holder keeps is no lock to wait for: one whose
// process died, also another user's; one left empty or cut short (a
// holder writes its number right after it creates the file, so such a file
// a second old was left by a kill); one that names this very process
// (whose removal failed when it let go) while this process holds no lock
// of that name; and one untouched for longer than QLockFile's stale time.
// Such a file is removed under QLockFile's guard for removals, and only
// while no process holds it (a holder keeps an flock on it). A lock file
// that cannot be removed, and a lock still held when the longest wait is
// over, are raised as storage errors: a save never hangs.
//
// QSettings locks the name it was given: a program that opens a link to
// the file locks beside the link, one that opens the file beside the file.
// So the lock is taken beside the file the links lead to, and then, when
// the name is a link, beside the link too; always in that order, so that
// two savers never wait for each other.

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace gallopex {

class HeldLock;

class LockFile {
 public:
  // The longest wait for each of the locks: QLockFile's stale time (30 s:
  // no Qt program keeps a lock longer, and a leftover of another machine
  // or of a live process is taken as one after it) and 5 s more.
  static constexpr std::chrono::milliseconds kLongestWait{35'000};
  // The longest pause between two tries while another holds a lock (the
  // first pauses are shorter, each twice the one before).
  static constexpr std::chrono::milliseconds kLongestPause{50};

  // Waits for the locks of file, each for longestWait at most. A folder
  // where no lock file can be made, and a lock file left behind that cannot
  // be removed, are raised as the storage errors name them (a folder that
  // cannot be written: 70; no space to write its holder's number: 61; a
  // failing device: 57); a lock still held after longestWait as 57.
  explicit LockFile(const std::filesystem::path& file, std::chrono::milliseconds longestWait = kLongestWait);
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  // Lets go of the locks, the last one taken first. A lock file that cannot
  // be removed stays behind, naming this process: the next lock of its
  // name takes it over (or raises the error that keeps it there).
  ~LockFile();

 private:
  std::vector<std::unique_ptr<HeldLock>> held_;
};

// The time that a wait for a lock goes by: the time of day, by which the
// age of a lock file is told (against its modification time), the steady
// time, by which the longest wait is told, and the pause between two
// tries. Tests put in a time whose pauses only move its clocks on, so that
// a wait goes the same way however busy the machine is.
class LockTime {
 public:
  virtual ~LockTime() = default;
  virtual std::chrono::system_clock::time_point timeOfDay() const;
  virtual std::chrono::steady_clock::time_point steady() const;
  virtual void pause(std::chrono::milliseconds length);
};

// Waits for locks go by time from now on (nothing: the system's clocks and
// sleeps). It must outlive the waits.
void setLockTime(LockTime* time);

}  // namespace gallopex
