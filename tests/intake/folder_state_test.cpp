// The state a fault or kill test of the data button starts each press
// from: a folder put back in place must be the folder it was, whatever
// the press did to it, with the folders it held never made again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/folder_state.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// Whether the folder open as fd is still the one at path: held open, a
// folder removed keeps its number, which no folder made again can take.
bool stillThere(int fd, const fs::path& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_nlink > 0 &&
         open.st_ino == named.st_ino;
}

// Every file and folder below root with its bytes and permission bits.
std::string describe(const fs::path& root) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    all += entry.path().lexically_relative(root).string() + " " +
           std::to_string(static_cast<int>(entry.symlink_status().permissions()));
    if (entry.is_regular_file()) all += " " + testing::readFile(entry.path());
    all += "\n";
  }
  return all;
}

TEST(FolderState, PutsBackWhatAPressChangedAndKeepsTheFoldersItHeld) {
  struct Change {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Change changes[] = {
      {"a file rewritten", [](const fs::path& r) { testing::writeFile(r / "DataBase/a.dbf", "changed"); }},
      {"a file's bytes, not its length", [](const fs::path& r) {
         testing::writeFile(r / "DataBase/a.dbf", std::string(4999, 'a') + "z");
       }},
      {"a file cut short", [](const fs::path& r) { fs::resize_file(r / "DataBase/a.dbf", 2); }},
      {"a file removed", [](const fs::path& r) { fs::remove(r / "DataBase/a.dbf"); }},
      {"a file added", [](const fs::path& r) { testing::writeFile(r / "DataBase/a.dbf.jnl-1", "aside"); }},
      {"a folder added with files", [](const fs::path& r) { testing::writeFile(r / "BackUp/2020/x.lzh", "x"); }},
      {"an empty folder removed", [](const fs::path& r) { fs::remove(r / "Work"); }},
      {"a folder removed with its files", [](const fs::path& r) { fs::remove_all(r / "DataBase"); }},
      {"a file where a folder was", [](const fs::path& r) {
         fs::remove(r / "Work");
         testing::writeFile(r / "Work", "file");
       }},
      {"a folder where a file was", [](const fs::path& r) {
         fs::remove(r / "ReName/d1.lzh");
         fs::create_directory(r / "ReName/d1.lzh");
       }},
      {"a file's mode", [](const fs::path& r) { fs::permissions(r / "time.dbf", fs::perms::owner_read); }},
      {"a folder's mode", [](const fs::path& r) { fs::permissions(r / "ReName", fs::perms::owner_all); }},
  };
  const fs::path root = testing::freshDirectory("state");
  testing::writeFile(root / "DataBase/a.dbf", std::string(5000, 'a'));
  testing::writeFile(root / "DataBase/b.dbf", "b");
  testing::writeFile(root / "ReName/d1.lzh", "archive");
  testing::writeFile(root / "time.dbf", "table");
  fs::create_directory(root / "Work");
  fs::permissions(root / "time.dbf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string before = describe(root);
  const testing::FolderState state(root);
  const int rename = ::open((root / "ReName").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(rename, 0);

  for (const Change& change : changes) {
    change.make(root);
    ASSERT_NE(describe(root), before) << change.name;
    state.putBack(root);
    EXPECT_EQ(describe(root), before) << change.name;
    EXPECT_TRUE(stillThere(rename, root / "ReName")) << change.name << ": a folder it held made again";
  }
  ::close(rename);
}

}  // namespace
}  // namespace gallopex
