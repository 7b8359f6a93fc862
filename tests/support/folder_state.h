#pragma once
// A folder as it stands (its files with their bytes, its folders, and the
// permission bits of both), kept to put the folder back so again and
// again: only the files that differ are written, only what it did not
// hold is removed, and the folders it held stay. A test that starts press
// after press from one state so makes no folder of the tree again for
// each: a folder made and removed costs the disk a block freed, which a
// file system mounted with discard waits for.

#include <filesystem>
#include <map>
#include <string>

namespace gallopex::testing {

class FolderState {
 public:
  // Throws std::logic_error for a folder that holds anything but files
  // and folders (a link, a pipe), which it would not put back.
  explicit FolderState(const std::filesystem::path& root);
  // Puts root back as the state holds it.
  void putBack(const std::filesystem::path& root) const;

 private:
  struct File {
    std::string bytes;
    std::filesystem::perms perms;
  };
  // By the path from the root.
  std::map<std::string, File> files_;
  std::map<std::string, std::filesystem::perms> folders_;
};

}  // namespace gallopex::testing
