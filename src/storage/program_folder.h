#pragma once
// The program folder and every path below it. Paths are written as the
// program has always named them ("database\sei_data\", "DataBase\Sei_data")
// and resolved without regard to case, so each folder has one spelling on disk.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_scope.h"

namespace gallopex {

class ProgramFolder {
 public:
  explicit ProgramFolder(std::filesystem::path root);

  // $GALLOPEX_HOME when set, otherwise $XDG_DATA_HOME/Gallopex
  // (~/.local/share/Gallopex when XDG_DATA_HOME is unset).
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }

  // The real path of a relative path below the program folder. Components
  // are separated by "\" or "/"; each one matches an existing entry of any
  // case, else it takes the folder tree's spelling (or is used as written).
  // The folders on the way are remembered once found (copies of a
  // ProgramFolder share what they remember; a folder found is taken to
  // stay), and a folder's listing is read again only when the folder has
  // changed. A name its listing lacks is taken as missing without a look
  // only while the folder's change time proves nothing was added since: on
  // a file system that keeps coarse times (whole seconds, two on FAT) that
  // holds only for a listing read more than that grain after the folder's
  // last change. Within a FileScope each path is resolved once; within one
  // that keeps files, the file a path ends at is opened as it is found.
  std::filesystem::path resolve(std::string_view relative) const;
  std::filesystem::path operator/(std::string_view relative) const { return resolve(relative); }

  // The folder tree in the order start-up creates it ("BackUp",
  // "Csv&Trov", "DataBase", "DataBase\Cho_data", ...).
  static const std::vector<std::string>& folderTree();
  // The nine database folders in the order the initial reset empties them.
  static const std::vector<std::string>& databaseFolders();
  // Creates every missing folder of the tree, in order; an existing folder
  // or a file of that name is left alone.
  void createFolderTree() const;

  // For tests: folder change times are seen as a file system keeping them
  // in steps of grain keeps them (zero: as the system gives them).
  static void keepFolderTimesInStepsOf(std::chrono::nanoseconds grain);

 private:
  struct Known;
  // Resolves the names of the path one after another. found (when given)
  // tells what was found at the path; opened (when given) receives the
  // descriptor of the file found there, opened for reading (-1 for none).
  std::filesystem::path resolveNow(std::string_view relative, FileScope::Found* found, int* opened) const;
  std::filesystem::path root_;
  std::shared_ptr<Known> known_;
};

// Files of a folder (no sub-folders), sorted by name, dot-files included.
// A missing folder lists nothing.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder);

// Case-insensitive (ASCII) comparison of two names.
bool sameName(std::string_view a, std::string_view b);

}  // namespace gallopex
