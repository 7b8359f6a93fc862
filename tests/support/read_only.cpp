/*
 * Makes paths read-only for the lifetime of a ReadOnly and, when running as root, also switches
 * the effective ids to unprivileged ones; the destructor undoes both, ids first and then each
 * path's saved mode bits.
 */
#include "support/read_only.h"

#include <unistd.h>

namespace gallopex::testing {

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
}  // namespace

ReadOnly::ReadOnly(std::vector<fs::path> paths) {
  for (auto& path : paths) {
    // The full mode is saved before the write bits are cleared, so the destructor restores exactly
    // what was there.
    const fs::perms before = fs::status(path).permissions();
    fs::permissions(path, before & ~kWrite);
    saved_.emplace_back(std::move(path), before);
  }
  // A process that is not root is already held back by the mode bits, so its ids stay as they are.
  if (::geteuid() != 0) return;
  // The group first: once the user is given up, so is the right to change it.
  if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
    // The group may already have changed when the user change fails, so it is put back; holds_
    // becomes false and the caller skips.
    [[maybe_unused]] const int ignored = ::setegid(0);
    holds_ = false;
    return;
  }
  droppedRoot_ = true;
}

ReadOnly::~ReadOnly() {
  if (droppedRoot_) {
    // The user comes back to root first, since only root may set the group back.
    [[maybe_unused]] const int user = ::seteuid(0);
    [[maybe_unused]] const int group = ::setegid(0);
  }
  for (const auto& [path, perms] : saved_) {
    std::error_code ignored;
    // Errors are swallowed, so a path removed during the test does not make the destructor throw.
    fs::permissions(path, perms, ignored);
  }
}

}  // namespace gallopex::testing
