#include "storage/name_steps.h"

#include <set>
#include <string>
#include <system_error>

#include "storage/journal_io.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

std::vector<NameStep> stepsOf(const std::vector<NameMove>& moves, const std::function<std::uint32_t()>& nextAside) {
  std::vector<NameStep> steps;
  std::set<fs::path> gone;
  std::set<fs::path> come;
  const auto there = [&](const fs::path& p) { return come.contains(p) || (!gone.contains(p) && isThere(p)); };
  const auto step = [&](char type, const fs::path& from, const fs::path& to) {
    steps.push_back({type, from, to});
    come.erase(from);
    gone.insert(from);
    gone.erase(to);
    come.insert(to);
  };
  for (const NameMove& move : moves) {
    const fs::path& replaced = move.to.empty() ? move.from : move.to;
    if (there(replaced)) {
      fs::path aside;
      do {
        aside = replaced.parent_path() / (replaced.filename().string() + ".jnl-" + std::to_string(nextAside()));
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

}  // namespace gallopex::journal
