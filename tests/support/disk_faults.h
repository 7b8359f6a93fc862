#pragma once
// The faults of a failing disk that a file's writes and sync meet, injected
// as storage faults, with the error number each shows in the error box.

#include <cerrno>

#include "storage/storage_errors.h"

namespace gallopex::testing {

struct DiskFault {
  StorageStep step;
  int systemError;
  const char* number;  // the error box's text begins with it and CR
};

inline constexpr DiskFault kDiskFaults[] = {
    {StorageStep::Write, ENOSPC, "61"},  // the disk is full
    {StorageStep::Write, EIO, "57"},
    {StorageStep::Sync, EIO, "57"},  // written, but not on the disk
};

}  // namespace gallopex::testing
