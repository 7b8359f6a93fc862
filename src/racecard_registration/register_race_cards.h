#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the race-card archives (zep_den1.zd2 and zep_den2.zd2)
// unpacked in Work/ from the archive of ReName/ named by archive, and files that archive.
void registerRaceCards(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
