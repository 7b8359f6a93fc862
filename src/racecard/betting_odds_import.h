#pragma once
// The odds import from the betting software: every "Zo-???.jra" file in its
// folder (the setting "PAT WIN", any case of the name) whose first line is
// of the open race day stores that race's win odds and popularity ranks in
// the odds file of its racecourse and day. Files of other days are skipped
// without being read further.

#include <filesystem>
#include <string_view>
#include <vector>

#include "context/app_context.h"

namespace gallopex {

// The betting software's odds files of a folder, in name order regardless of case.
std::vector<std::filesystem::path> bettingOddsFiles(const std::filesystem::path& folder);

// Imports one file when its first line is of dayKey; returns whether it was.
// A file of the day with a race number outside 1..12, a runner count
// outside 1..18, an odds text that is neither "ﾄﾘｹｼ" nor a number or a
// racecourse outside the ten is an error, and nothing of it is stored.
bool importBettingOddsFile(const AppContext& ctx, const std::filesystem::path& file, std::string_view dayKey);

// The odds button with "Odds Input" 1: asks, imports every file of the open
// day (dayKey) and says how it went, through the user interface. Returns
// whether odds were stored, so that the card is built again.
bool importBettingOdds(AppContext& ctx, std::string_view dayKey);

}  // namespace gallopex
