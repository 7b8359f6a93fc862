/*
 * Turns system error codes and std::filesystem error codes into the runtime's error numbers and
 * raises them as runtime errors, with the path and the system message as detail. Each raised
 * disk-full or device failure is also counted in a process-wide counter. Test code can arm one
 * injected fault. Each write or sync step then calls injectedStorageError, which counts steps of
 * that kind and returns the armed system error while the count lies inside the fault's window.
 */
#include "storage/storage_errors.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

std::optional<StorageFault> g_fault;
// Steps counted since the last arming, indexed by StorageStep: Write at 0, Sync at 1.
int g_seen[2] = {0, 0};
std::uint64_t g_storageFailures = 0;

bool isSystemError(const std::error_code& ec) {
  return ec.category() == std::generic_category() || ec.category() == std::system_category();
}

}  // namespace

int errorNumberOf(int systemError) {
  switch (systemError) {
    case ENOENT: return vb::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return vb::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return vb::kDiskFull;
    case ENOTDIR: return vb::kPathNotFound;
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY:
    case EXDEV: return vb::kPathFileAccess;
    // Any errno not listed, EIO among them, becomes the device error 57, which isStorageFailure
    // counts as a storage failure.
    default: return vb::kDeviceIo;
  }
}

bool isStorageFailure(int errorNumber) { return errorNumber == vb::kDiskFull || errorNumber == vb::kDeviceIo; }

std::uint64_t storageFailuresRaised() { return g_storageFailures; }

void raiseFileError(int systemError, const std::filesystem::path& path) {
  // The registration under way sees it and is undone; the run stops there.
  if (isStorageFailure(errorNumberOf(systemError))) ++g_storageFailures;
  vb::raise(errorNumberOf(systemError), path.string() + ": " + std::strerror(systemError));
}

void raiseCreationError(int systemError, const std::filesystem::path& path) {
  // These two are checked before the general mapping because creation names them differently:
  // through raiseFileError, ENOENT would be 53 and EISDIR 75.
  if (systemError == ENOENT) vb::raise(vb::kPathNotFound, path.string() + ": " + std::strerror(systemError));
  if (systemError == EISDIR) vb::raise(vb::kPermissionDenied, path.string() + ": " + std::strerror(systemError));
  raiseFileError(systemError, path);
}

void raiseFileError(const std::error_code& ec, const std::filesystem::path& path) {
  // raiseFileError never returns, so the next line is reached only for codes of other categories.
  if (isSystemError(ec)) raiseFileError(ec.value(), path);
  vb::raise(vb::kPathFileAccess, path.string() + ": " + ec.message());
}

int errorNumberOf(const std::error_code& ec) { return isSystemError(ec) ? errorNumberOf(ec.value()) : vb::kPathFileAccess; }

void injectStorageFault(std::optional<StorageFault> fault) {
  g_fault = fault;
  g_seen[0] = g_seen[1] = 0;
}

int storageStepsSeen(StorageStep step) { return g_seen[static_cast<int>(step)]; }

int injectedStorageError(StorageStep step) {
  const int seen = ++g_seen[static_cast<int>(step)];
  if (!g_fault || g_fault->step != step || seen < g_fault->at) return 0;
  // With at 3 and count 2, steps 3 and 4 return the error and step 5 returns 0; a count of 0 skips
  // this check, so every step from at onward fails.
  if (g_fault->count > 0 && seen >= g_fault->at + g_fault->count) return 0;
  return g_fault->systemError;
}

}  // namespace gallopex
