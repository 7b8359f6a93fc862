#pragma once
// Writes small LHA archives at test time: every member stored ("-lh0-")
// with a level-0 or level-1 header and its CRC16, as the service's archives
// would unpack.
//
//   writeLhaArchive(dir / "a.lzh", {{"zep_sei1.zd2", raceLines}, {"zep_sei2.zd2", runnerLines}});

#include <filesystem>
#include <string>
#include <vector>

namespace gallopex::testing {

struct LhaMember {
  std::string name;   // stored as written (any case, "\" or "/" for folders)
  std::string bytes;
};

void writeLhaArchive(const std::filesystem::path& path, const std::vector<LhaMember>& members, int headerLevel = 0);
// The archive's bytes, for tests that damage them.
std::string lhaArchiveBytes(const std::vector<LhaMember>& members, int headerLevel = 0);

}  // namespace gallopex::testing
