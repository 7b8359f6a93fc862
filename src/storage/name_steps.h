#pragma once
// A change of a file's name, and the steps the journal makes of changes:
// each rename or removal, with a file in its way (or the file removed) set
// aside under a free name first, to come back if the change is undone.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "storage/journal_file.h"

namespace gallopex {

// A change of a file's name: from is renamed to to, or removed (set aside
// until the end) when to is empty.
struct NameMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

namespace journal {

// The steps that make the moves in order, each finding the names as the
// steps before it leave them: a file in the way of a rename, or the file
// removed, is set aside under a free name (numbered by nextAside).
std::vector<NameStep> stepsOf(const std::vector<NameMove>& moves, const std::function<std::uint32_t()>& nextAside);

// Deletes the files set aside, once nothing can bring them back.
void deleteSetAside(const std::vector<std::filesystem::path>& asides);

// Whether name is one stepsOf() sets a file aside under: the file's name,
// ".jnl-" and a number.
bool isSetAsideName(std::string_view name);
// The files in folders whose names are ones a file is set aside under
// (one listing of each folder, listFiles).
std::vector<std::filesystem::path> setAsideIn(const std::vector<std::filesystem::path>& folders);

}  // namespace journal

}  // namespace gallopex
