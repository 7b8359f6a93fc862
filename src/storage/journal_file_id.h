#pragma once
// A file as the journal knows it, whatever its name: its device and inode.
// Kept apart so that the record files name it without the journal's headers.

#include <sys/types.h>

namespace gallopex {

struct RollbackJournalFileId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const RollbackJournalFileId&) const = default;
};

}  // namespace gallopex
