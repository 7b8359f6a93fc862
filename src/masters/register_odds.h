#pragma once
#include <filesystem>
#include <string_view>

#include "context/app_context.h"
#include "storage/program_folder.h"

namespace gallopex {

// The odds file of a venue and day: database\odds_data\<VenueCode><DayKey>.dbf.
std::filesystem::path oddsFilePath(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey);

// Registers the odds of Work/zep_ods.zd2 (one line per race) into one odds
// record per venue-day, database/odds_data/<VenueCode><DayKey>.dbf, with
// the popularity ranks worked out from the odds, and files archive (the
// file in ReName/ the odds came from).
void registerOdds(AppContext& ctx, const std::filesystem::path& archive);

}  // namespace gallopex
