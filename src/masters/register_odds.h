#pragma once
#include <filesystem>

#include "context/app_context.h"

namespace gallopex {

// Registers the odds of Work/zep_ods.zd2 (one line per race) into one odds
// record per venue-day, database/odds_data/<VenueCode><DayKey>.dbf, with
// the popularity ranks worked out from the odds, and files archive (the
// file in ReName/ the odds came from).
void registerOdds(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
