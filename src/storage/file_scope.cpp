/*
 * For one thread, remembers resolved paths, what was found at them and the descriptors opened for
 * reading, for as long as a FileScope lives. Only the outermost scope registers itself as active,
 * so a nested scope never replaces it. fileExists and other callers of active() consult that scope
 * before the file system. rememberResolved records a lookup and its finding, and openForReading
 * shares one descriptor per path. created clears a recorded absence, and the destructor closes
 * every descriptor the scope holds.
 */
#include "storage/file_scope.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace gallopex {

namespace {
thread_local FileScope* current = nullptr;
}  // namespace

// A scope made while another is active is inner: it never becomes active, and its destructor
// leaves current alone.
FileScope::FileScope(Keep keep) : keep_(keep), outermost_(current == nullptr) {
  if (!outermost_) return;
  current = this;
  // Room for the handful of paths and files of a card at once, rather than
  // growing (and moving the paths) one by one.
  resolved_.reserve(8);
  known_.reserve(8);
}

FileScope::~FileScope() {
  std::vector<int> fds;
  fds.reserve(known_.size());
  for (const Known& k : known_)
    if (k.fd >= 0) fds.push_back(k.fd);
  std::sort(fds.begin(), fds.end());
  // Descriptors of consecutive numbers, all the scope's own (as they
  // usually are), are closed in one call; any others one by one.
  const bool consecutive = !fds.empty() && fds.back() - fds.front() + 1 == static_cast<int>(fds.size());
  // If close_range fails, each descriptor is closed on its own.
  if (!consecutive || ::close_range(static_cast<unsigned>(fds.front()), static_cast<unsigned>(fds.back()), 0) != 0)
    for (const int fd : fds) ::close(fd);
  if (outermost_) current = nullptr;
}

FileScope* FileScope::active() { return current; }

const std::string* FileScope::resolved(const void* folder, std::string_view relative) const {
  // The search matches the folder by address and the relative text exactly; entries are only ever
  // appended.
  for (const Resolved& r : resolved_)
    if (r.folder == folder && r.relative == relative) return &r.path;
  return nullptr;
}

void FileScope::rememberResolved(const void* folder, std::string_view relative, const std::filesystem::path& path,
                                 Found found, int fd) {
  resolved_.push_back({folder, std::string(relative), path.native()});
  // An absence is kept as Nothing only when keepsFiles() holds; otherwise it becomes Other, which
  // without a descriptor records nothing more.
  if (found == Found::Nothing && !keepsFiles()) found = Found::Other;
  if (found == Found::Other && fd < 0) return;
  // For a path already known, an existing descriptor is kept and the new one closed, so one path
  // never holds two. The finding is overwritten.
  if (Known* k = known(path)) {
    if (k->fd < 0) k->fd = fd;
    else if (fd >= 0) ::close(fd);
    k->found = found;
    return;
  }
  known_.push_back({path.native(), found, fd});
}

namespace {
template <class List>
auto* knownAt(List& known, const std::filesystem::path& path) {
  const auto it = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.path == path.native(); });
  return it == known.end() ? nullptr : &*it;
}
}  // namespace

FileScope::Known* FileScope::known(const std::filesystem::path& path) { return knownAt(known_, path); }

const FileScope::Known* FileScope::known(const std::filesystem::path& path) const { return knownAt(known_, path); }

int FileScope::openForReading(const std::filesystem::path& path) {
  Known* k = known(path);
  // A path already open returns the same descriptor, which the scope keeps owning and closes when
  // it ends.
  if (k && k->fd >= 0) return k->fd;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A failed open returns the negative value and records nothing.
  if (fd < 0) return fd;
  if (k) k->fd = fd;
  else known_.push_back({path.native(), Found::Other, fd});
  return fd;
}

bool FileScope::knowsFile(const std::filesystem::path& path) const {
  const Known* k = known(path);
  // An open descriptor counts as proof that the file is there, even when its finding is Other.
  return k && (k->found == Found::File || k->fd >= 0);
}

bool FileScope::knowsNothingAt(const std::filesystem::path& path) const {
  const Known* k = known(path);
  return k && k->found == Found::Nothing;
}

void FileScope::created(const std::filesystem::path& path) {
  // Once the path has been created, a recorded Nothing would be wrong, so it becomes Other; other
  // findings stay as they are.
  if (Known* k = known(path); k && k->found == Found::Nothing) k->found = Found::Other;
}

bool fileExists(const std::filesystem::path& path) {
  if (const FileScope* scope = FileScope::active()) {
    if (scope->knowsFile(path)) return true;
    if (scope->knowsNothingAt(path)) return false;
  }
  // With no active scope, or nothing recorded for the path, the file system decides.
  return std::filesystem::exists(path);
}

}  // namespace gallopex
