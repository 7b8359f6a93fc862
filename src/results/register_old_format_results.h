#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the old-format results archives (zep_sei.dat)
// unpacked in Work/ from the archive of ReName/ named by archive, and files that archive.
void registerOldFormatResults(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
