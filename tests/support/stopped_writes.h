#pragma once
// Stopping the program in the middle of its record writes, as a kill or a
// power cut would, and comparing what it leaves with a clean run.

#include <filesystem>
#include <map>
#include <string>

#include "storage/settings_store.h"

namespace gallopex::testing {

// What a test throws to stop the program; nothing of the program catches it.
struct Stopped {};

// While alive, counts the record writes that reach the files, and stops
// the program (throws Stopped) before write number stopBefore (from 1; 0
// never stops).
class WriteStopper {
 public:
  explicit WriteStopper(int stopBefore = 0);
  ~WriteStopper();
  WriteStopper(const WriteStopper&) = delete;
  WriteStopper& operator=(const WriteStopper&) = delete;
  int writes() const { return writes_; }

 private:
  int stopBefore_;
  int writes_ = 0;
};

// Every file below folder (its path from there and its bytes), with the
// value of "EndDay" under the key "EndDay=".
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshotOf(const std::filesystem::path& folder, const SettingsStore& settings);
// Puts folder and "EndDay" back as the snapshot holds them: every file
// below folder is removed, and the snapshot's files are written anew.
void restoreSnapshot(const std::filesystem::path& folder, SettingsStore& settings, const FolderSnapshot& snapshot);
// The first difference of two snapshots, for a failure message; empty when equal.
std::string firstDifference(const FolderSnapshot& a, const FolderSnapshot& b);

}  // namespace gallopex::testing
