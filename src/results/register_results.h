#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the results archives (zep_sei1.zd2 and zep_sei2.zd2)
// unpacked in Work/ from the archive of ReName/ named by archive, and files that archive.
void registerResults(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
