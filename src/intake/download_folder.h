#pragma once
// The download folder the data button takes its archives from. The intake
// empties Work/, Lzh/ and ReName/ and files archives into BackUp/ and
// Err-BackUp/, so a download folder in the program's own folders would have
// its archives deleted or taken twice: such a folder is refused wherever
// it is set or used.

#include <filesystem>
#include <string_view>

#include "context/app_context.h"

namespace gallopex {

// A folder setting ("...\" or ".../") as a path.
std::filesystem::path settingFolderPath(std::string_view setting);

// Whether a download folder setting names the program folder itself or a
// folder inside one of its working folders (Work, Lzh, ReName, Temp,
// BackUp, Err-BackUp, DataBase), names compared without regard to case.
// An empty setting is not refused here.
bool isRefusedDownloadFolder(const ProgramFolder& folder, std::string_view setting);

// The check of the settings dialog, the setup wizard and the data button:
// true when the setting may be used; otherwise false after a box that
// names the folder.
bool acceptDownloadFolder(const AppContext& ctx, std::string_view setting);

}  // namespace gallopex
