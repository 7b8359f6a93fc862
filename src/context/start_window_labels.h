#pragma once
// What the start window shows of the stored settings: the recent race days
// behind the venue buttons and the date of the last registered results.

#include <string>
#include <string_view>

#include "context/app_context.h"

namespace gallopex {

// Rebuilds the recent-card list and the venue buttons from "Place-1".."Place-6".
void loadRecentRaceDays(AppContext& ctx);
// The venue name of a recent-card entry (its characters 5 and 6).
std::string venueNameOfEntry(std::string_view entry);
// Fills the last-results label from "EndDay".
void showLastResultsDate(AppContext& ctx);
// The label text for an "EndDay" value (empty for an empty value).
std::string lastResultsLabelText(std::string_view endDay);

}  // namespace gallopex
