/*
 * Turns name moves into journal steps and finds or deletes files left under set-aside names.
 * stepsOf tracks names in two sets, so each step sees the names that earlier steps leave, without
 * touching the disk.
 */
#include "storage/name_steps.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "storage/journal_io.h"
#include "storage/program_folder.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

namespace {
// A file set aside takes its name, this and a number.
constexpr std::string_view kSetAsideMark = ".jnl-";
}  // namespace

std::vector<NameStep> stepsOf(const std::vector<NameMove>& moves, const std::function<std::uint32_t()>& nextAside) {
  std::vector<NameStep> steps;
  std::set<fs::path> gone;
  std::set<fs::path> come;
  // A name is there if an earlier step brought a file to it, or if it is on disk and no earlier
  // step took its file away.
  const auto there = [&](const fs::path& p) { return come.contains(p) || (!gone.contains(p) && isThere(p)); };
  const auto step = [&](char type, const fs::path& from, const fs::path& to) {
    steps.push_back({type, from, to});
    come.erase(from);
    gone.insert(from);
    gone.erase(to);
    come.insert(to);
  };
  for (const NameMove& move : moves) {
    // A removal sets the file itself aside, and a rename sets aside the file already at to: a→b
    // with b present gives b→b.jnl-N, then a→b.
    const fs::path& replaced = move.to.empty() ? move.from : move.to;
    if (there(replaced)) {
      fs::path aside;
      do {
        aside = replaced.parent_path() / (replaced.filename().string() + std::string(kSetAsideMark) + std::to_string(nextAside()));
      } while (there(aside));
      step(kAsideEntry, replaced, aside);
    }
    if (!move.to.empty()) step(kRenameEntry, move.from, move.to);
  }
  return steps;
}

void deleteSetAside(const std::vector<fs::path>& asides) {
  for (const fs::path& aside : asides) {
    std::error_code ec;
    fs::remove(aside, ec);
  }
}

bool isSetAsideName(std::string_view name) {
  const std::size_t mark = name.rfind(kSetAsideMark);
  // A mark at 0 leaves no file name before it, so ".jnl-7" alone does not count.
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view number = name.substr(mark + kSetAsideMark.size());
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> setAsideIn(const std::vector<fs::path>& folders) {
  std::vector<fs::path> asides;
  for (const fs::path& folder : folders)
    for (fs::path& file : listFiles(folder))
      if (isSetAsideName(file.filename().string())) asides.push_back(std::move(file));
  return asides;
}

}  // namespace gallopex::journal
