/*
 * Finds the betting software's program for the version setting: a file in the setting's folder
 * whose name matches by sameName is preferred, otherwise the folder joined with the expected name
 * is returned, even when no such file exists.
 */
#include "racecard/external_programs.h"

#include "storage/program_folder.h"

namespace gallopex {

std::optional<std::filesystem::path> bettingSoftwareProgram(const SettingsGlobals& settings) {
  if (settings.patWin.empty()) return std::nullopt;
  const char* name = settings.patVer == 0 ? "Patwin.exe" : settings.patVer == 1 ? "PAT95.exe" : nullptr;
  if (!name) return std::nullopt;
  const std::filesystem::path folder(settings.patWin);
  for (const auto& file : listFiles(folder))
    if (sameName(file.filename().string(), name)) return file;
  return folder / name;
}

}  // namespace gallopex
