/*
 * Counts record writes through the storage write hook and throws Stopped at a chosen write, then
 * snapshots a folder and its EndDay setting so that an interrupted run can be compared with a
 * clean one and rolled back.
 */
#include "support/stopped_writes.h"

#include <vector>

#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

WriteStopper::WriteStopper(int stopBefore) : stopBefore_(stopBefore) {
  setRecordWriteHook([this] {
    // The count is raised before the test, so stopBefore 3 throws at the third write; with 0 the
    // count, which starts at 1 after the raise, never matches.
    if (++writes_ == stopBefore_) throw Stopped{};
  });
}

// Clearing the hook means later tests write without being counted.
WriteStopper::~WriteStopper() { setRecordWriteHook({}); }

FolderSnapshot snapshotOf(const std::filesystem::path& folder, const SettingsStore& settings) {
  FolderSnapshot s;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) s[entry.path().lexically_relative(folder).string()] = readFile(entry.path());
  // "(none)" marks a missing EndDay, so an empty value and no value stay distinct.
  s["EndDay="] = settings.contains("EndDay") ? settings.read("EndDay") : "(none)";
  return s;
}

void restoreSnapshot(const std::filesystem::path& folder, SettingsStore& settings, const FolderSnapshot& snapshot) {
  // Paths are collected first and removed afterwards, so the folder never changes while it is
  // being walked; the folders themselves remain.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  for (const auto& file : files) std::filesystem::remove(file);
  for (const auto& [name, bytes] : snapshot) {
    if (name == "EndDay=") {
      if (bytes == "(none)") settings.remove("EndDay");
      else settings.write("EndDay", bytes);
    } else {
      writeFile(folder / name, bytes);
    }
  }
}

std::string firstDifference(const FolderSnapshot& a, const FolderSnapshot& b) {
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    // The map is sorted by name, so the difference reported is the first one in name order, and
    // for changed bytes only the two sizes are shown.
    if (other == b.end()) return name + " only in the first";
    if (other->second != bytes)
      return name + " differs (" + std::to_string(bytes.size()) + " and " + std::to_string(other->second.size()) +
             " bytes)";
  }
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) return name + " only in the second";
  return {};
}

}  // namespace gallopex::testing
