/*
 * Syncs a folder's names to disk: a test hook may fail it first, then an injected storage fault
 * when failures are raised, then a real fsync of the folder, skipped when journal syncing is off.
 */
#include "storage/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "storage/journal_io.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace {

std::function<int(const std::filesystem::path&)>& folderSyncHook() {
  static std::function<int(const std::filesystem::path&)> h;
  return h;
}

}  // namespace

bool syncFolder(const std::filesystem::path& folder, FolderSyncFailure failure) {
  const bool raised = failure == FolderSyncFailure::Raised;
  int err = folderSyncHook() ? folderSyncHook()(folder) : 0;
  // The injected fault is consulted only when no hook error came first.
  if (err == 0 && raised) err = injectedStorageError(StorageStep::Sync);
  if (err == 0 && journal::syncToDisk()) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) err = errno;
    if (fd >= 0) ::close(fd);
  }
  // With Told, a failure only makes the result false.
  if (err != 0 && raised) raiseFileError(err, folder);
  return err == 0;
}

void setFolderSyncHook(std::function<int(const std::filesystem::path&)> hook) { folderSyncHook() = std::move(hook); }

}  // namespace gallopex
