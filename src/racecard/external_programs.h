#pragma once
// The programs the race-card window starts: the betting software of the
// setting "PAT WIN" by its version "PAT Ver", and the user's two programs.

#include <filesystem>
#include <optional>

#include "context/settings_globals.h"

namespace gallopex {

// "Patwin.exe" (version 0) or "PAT95.exe" (version 1) in the betting
// software's folder, found there regardless of case; none for any other
// version or an empty folder setting.
std::optional<std::filesystem::path> bettingSoftwareProgram(const SettingsGlobals& settings);

}  // namespace gallopex
