#pragma once
// Files and folders that the program may read but not write, also where
// the tests run as root, whose writes pass every mode bit. While a ReadOnly
// is alive the named paths lose their write bits and, under root, the
// process acts as an unprivileged user (its effective ids only), for which
// the whole program folder is read-only.

#include <filesystem>
#include <utility>
#include <vector>

namespace gallopex::testing {

class ReadOnly {
 public:
  explicit ReadOnly(std::vector<std::filesystem::path> paths);
  ~ReadOnly();
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  // False when root could not give up its rights: the test then skips.
  bool holds() const { return holds_; }

 private:
  std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> saved_;
  bool droppedRoot_ = false;
  bool holds_ = true;
};

}  // namespace gallopex::testing
