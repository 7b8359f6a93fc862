#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the trainers of Work/zep_kyu.zd2 into
// database/cho_data/choukyousi.dbf through choukyousi.idx and files archive.
void registerTrainers(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
