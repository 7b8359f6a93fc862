#pragma once
// The one sync of a folder: a name just made, renamed or removed in the
// folder is on the disk once it returns, and comes back after a power cut.
// The journal, start-up's base-time table and the replacing file sync their
// folders through it.

#include <filesystem>
#include <functional>

namespace gallopex {

// What comes of a folder sync that fails.
enum class FolderSyncFailure {
  // Raised as the storage error it is (storage_errors.h); the sync is a
  // step of the injected storage faults.
  Raised,
  // Nothing: the caller's work is whole whatever the sync gives, and its
  // answer says whether the name is on the disk.
  Told,
};

// Syncs folder; true once the names in it are on the disk. A sync the
// tests turned off (journal_io.h) counts as made.
bool syncFolder(const std::filesystem::path& folder, FolderSyncFailure failure = FolderSyncFailure::Raised);

// For tests that stop the program at a folder sync, as a kill or a power
// cut would, or fail it: hook is called with the folder before every
// folder sync, and may throw or return the system error the sync fails
// with (0: the sync goes on). An empty hook removes it.
void setFolderSyncHook(std::function<int(const std::filesystem::path&)> hook);

}  // namespace gallopex
