#include "storage/file_scope.h"

#include <fcntl.h>
#include <unistd.h>

namespace gallopex {

namespace {
thread_local FileScope* current = nullptr;
}  // namespace

FileScope::FileScope(Keep keep) : keep_(keep), outermost_(current == nullptr) {
  if (outermost_) current = this;
}

FileScope::~FileScope() {
  for (const auto& [path, fd] : open_) ::close(fd);
  if (outermost_) current = nullptr;
}

FileScope* FileScope::active() { return current; }

const std::filesystem::path* FileScope::resolved(const std::string& key) const {
  const auto it = resolved_.find(key);
  return it == resolved_.end() ? nullptr : &it->second;
}

void FileScope::rememberResolved(std::string key, const std::filesystem::path& path, Found found) {
  if (found == Found::File) files_.insert(path.native());
  if (found == Found::Nothing && keepsFiles()) nothing_.insert(path.native());
  resolved_.emplace(std::move(key), path);
}

int FileScope::openForReading(const std::filesystem::path& path) {
  if (const auto it = open_.find(path.native()); it != open_.end()) return it->second;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) open_.emplace(path.native(), fd);
  return fd;
}

bool FileScope::knowsFile(const std::filesystem::path& path) const {
  return files_.count(path.native()) > 0 || open_.count(path.native()) > 0;
}

bool FileScope::knowsNothingAt(const std::filesystem::path& path) const { return nothing_.count(path.native()) > 0; }

void FileScope::created(const std::filesystem::path& path) { nothing_.erase(path.native()); }

bool fileExists(const std::filesystem::path& path) {
  if (const FileScope* scope = FileScope::active()) {
    if (scope->knowsFile(path)) return true;
    if (scope->knowsNothingAt(path)) return false;
  }
  return std::filesystem::exists(path);
}

}  // namespace gallopex
