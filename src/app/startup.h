#pragma once
// The program's start-up: program folder and folder tree, the single
// instance, the settings globals, the recent race days, the download folder
// default, the date of the last registered results and the base-time table.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_context.h"
#include "context/start_window_labels.h"

namespace gallopex {

// The lock that keeps a second instance from running on the same program
// folder. It is held from acquire() until the object dies (or the process
// ends, which releases it even after a crash).
class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // Takes the lock file of the program folder; false when another running
  // instance holds it. A lock file that cannot be made is raised as its
  // storage error (61 no space, 70 a folder that may not be written).
  bool acquire(const std::filesystem::path& programFolder);
  bool held() const { return fd_ >= 0; }
  void release();

  // The lock file's name in the program folder.
  static constexpr std::string_view kFileName = "Gallopex.lock";

 private:
  int fd_ = -1;
};

enum class StartUpResult { Ready, OtherInstanceRunning };

// Runs the start-up: stores "Gallopex Path", creates the missing folders
// of the tree, then ends (OtherInstanceRunning) when another instance holds
// the lock; otherwise removes the temporary files that writes killed before
// their rename left in the program folder and the folders of its tree
// that take whole files, puts time.dbf in place when it is missing (a table
// that cannot be written is reported with the error box), loads the
// settings globals, the recent race days, the "DownLoad" default and the
// "EndDay" label.
// A folder or the lock file that cannot be created is raised as its
// storage error (61 no space, 70 a folder that may not be written), as the
// playback's failure is.
StartUpResult startUpProgram(AppContext& ctx, InstanceLock& lock);

// The download folder a first start sets: the program folder's "DownLoad"
// (created with the folder tree), ending in "/".
std::string defaultDownLoadFolder(const ProgramFolder& folder);

// Where the shipped time.dbf is looked for, in order: a "data" folder beside
// the program file, then the build's data folder.
std::vector<std::filesystem::path> shippedTimeTableCandidates();
// Copies the shipped time.dbf into the program folder when it is missing
// there (or shorter than its one record); returns whether one is in place.
// The copy is written beside the table and renamed into place once it is
// synced, so that no table cut short is ever in place: a failure is raised
// as its storage error (61 no space, 57 I/O error).
bool installBaseTimeTable(const ProgramFolder& folder,
                          const std::vector<std::filesystem::path>& candidates = shippedTimeTableCandidates());

}  // namespace gallopex
