#pragma once
// What a failing file operation is called: one mapping of the system's
// error codes to the runtime's error numbers, shared by every file the
// program writes (a full disk is 61, a failing device 57, a bad path 75).
// A full or failing disk is a storage failure: the registration under way
// is undone and the run stops there (the data itself is not at fault); the
// failures raised are counted, so that a registration can tell whether one
// met it.
//
// For tests, a storage fault can be injected: the nth write or sync of
// the record files and the journal fails with the given system error, and
// so do the steps of that kind after it, as many as asked (a disk that
// stays full: all of them).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace gallopex {

// The runtime error number of a system error code (errno).
int errorNumberOf(int systemError);
// Whether an error number is a storage failure: the disk is full (61) or
// failing (57).
bool isStorageFailure(int errorNumber);
// How many storage failures have been raised so far.
std::uint64_t storageFailuresRaised();

// Raises the runtime error of a system error met on path.
[[noreturn]] void raiseFileError(int systemError, const std::filesystem::path& path);
// The same for an error code of std::filesystem.
[[noreturn]] void raiseFileError(const std::error_code& ec, const std::filesystem::path& path);
// The same for a file being created or put in the place of another: a
// missing folder is 76 (the path is not found), a folder where the file
// goes 70 (it cannot be written).
[[noreturn]] void raiseCreationError(int systemError, const std::filesystem::path& path);

// The runtime error number of an error code of std::filesystem, as
// raiseFileError names it (75 for a code that is no system error).
int errorNumberOf(const std::error_code& ec);

// ---- injected faults, for tests ----
enum class StorageStep { Write, Sync };
struct StorageFault {
  StorageStep step = StorageStep::Write;
  int at = 0;          // the nth step of that kind from now (from 1)
  int systemError = 0;  // ENOSPC, EIO, ...
  int count = 1;        // how many steps in a row fail from there (0: every one)
};
// Arms a fault (counting steps from zero again), or disarms it.
void injectStorageFault(std::optional<StorageFault> fault);
// Steps of each kind counted since the last injectStorageFault.
int storageStepsSeen(StorageStep step);
// Called before each write or sync of a record file or the journal: the
// system error to fail that step with, or 0.
int injectedStorageError(StorageStep step);
// (Start-up's install of the base-time table asks too, for its write and
// its two syncs.)

}  // namespace gallopex
