#include "support/folder_state.h"

#include <stdexcept>
#include <vector>

#include "support/temp_folder.h"

namespace gallopex::testing {

namespace fs = std::filesystem;

FolderState::FolderState(const fs::path& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_directory(status)) folders_[name] = status.permissions();
    else if (fs::is_regular_file(status)) files_[name] = {readFile(entry.path()), status.permissions()};
    else throw std::logic_error("neither a file nor a folder: " + entry.path().string());
  }
}

void FolderState::putBack(const fs::path& root) const {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) found.push_back(entry.path());
  for (const fs::path& path : found) {
    const fs::file_status status = fs::symlink_status(path);
    if (!fs::exists(status)) continue;  // within a folder removed before it
    const std::string name = path.lexically_relative(root).string();
    const bool kept = fs::is_directory(status) ? folders_.contains(name)
                      : fs::is_regular_file(status) ? files_.contains(name)
                                                    : false;
    if (!kept) fs::remove_all(path);
  }
  // A folder's path comes before the paths below it.
  for (const auto& [name, perms] : folders_) fs::create_directory(root / name);
  for (const auto& [name, file] : files_) {
    const fs::path path = root / name;
    if (fs::exists(path) && readFile(path) == file.bytes) {
      if (fs::status(path).permissions() != file.perms) fs::permissions(path, file.perms);
      continue;
    }
    // Written anew, as a file that may not be written may be in the way.
    fs::remove(path);
    writeFile(path, file.bytes);
    if (fs::file_size(path) != file.bytes.size()) throw std::runtime_error("cannot put back " + path.string());
    fs::permissions(path, file.perms);
  }
  // Last, as a folder that may not be written takes no file.
  for (const auto& [name, perms] : folders_)
    if (fs::status(root / name).permissions() != perms) fs::permissions(root / name, perms);
}

}  // namespace gallopex::testing
