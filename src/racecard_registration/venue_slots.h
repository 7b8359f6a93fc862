#pragma once
// The venue slots of a race day: each meeting of a race-card delivery gets
// a slot 0..5 (its records slot * 12 + 1.. in the race-day file, its venue
// button, its row of the recent-card list and its value "Place-<slot + 1>").
// Texts here are UTF-8; the day record takes the meeting label in Shift-JIS.

#include <string>
#include <string_view>

#include "context/app_context.h"

namespace gallopex {

// "京都　" .. "函館　" for the venue codes "00".."09" (a venue name and a
// full-width space); empty for any other code.
std::string venueButtonName(std::string_view venueCode);

// The RecentCardEntry of a meeting from its first race line and the
// delivery's DayKey, e.g. "05回　東京　08日目　(10 月　28 日)  20011028".
std::string recentCardEntry(std::string_view raceLine, std::string_view dayKey);
// The meeting label of the day record, e.g. "5回　東京　8日目".
std::string meetingLabel(std::string_view meetingKey);

// Empties the recent-card list (and "Place-1".."Place-6" when it had rows)
// and the six venue buttons.
void clearVenueSlots(AppContext& ctx);
// Shows a meeting in its slot: "Place-<slot + 1>", row slot of the list
// (empty rows are added before it as needed) and the slot's button.
void presentMeeting(AppContext& ctx, int slot, const std::string& entry, const std::string& buttonName);

}  // namespace gallopex
