#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the racehorse archives (zep_uma.zd2); starts the race-card registration itself
// unpacked in Work/ from the archive of ReName/ named by archive, and files that archive.
void registerRacehorses(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
