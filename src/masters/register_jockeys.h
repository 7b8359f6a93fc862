#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the jockeys of Work/zep_kis.zd2 into database/kis_data/kishu.dbf
// through kishu.idx (a jockey's line replaces its record or is appended) and
// files archive (the file in ReName/ the jockeys came from).
void registerJockeys(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
