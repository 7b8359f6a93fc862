#include "storage/linked_file.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>

#include "storage/storage_errors.h"

namespace gallopex {

namespace {
// Links followed before the name counts as a loop, as the system counts.
constexpr int kMaxLinks = 40;
}  // namespace

std::filesystem::path linkedFile(const std::filesystem::path& name) {
  std::filesystem::path path = name;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) raiseCreationError(ec.value(), name);
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  raiseCreationError(ELOOP, name);
}

}  // namespace gallopex
