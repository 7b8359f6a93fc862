/*
 * Builds the texts that show a race-card meeting, and puts them into the start screen's
 * recent-card list, venue buttons and "Place-<n>" settings. clearVenueSlots empties all of these
 * before a delivery is written, and presentMeeting then fills one slot per meeting.
 */
#include "racecard_registration/venue_slots.h"

#include "storage/text.h"
#include "storage/venue_codes.h"

namespace gallopex {

std::string venueButtonName(std::string_view venueCode) {
  const std::string_view name = venueName(venueCode);
  return name.empty() ? std::string() : std::string(name) + "　";
}

std::string recentCardEntry(std::string_view raceLine, std::string_view dayKey) {
  const auto mid = [&](int pos, int len) { return std::string(text::mid(raceLine, pos, len)); };
  // mid counts from 1, so the venue code comes from characters 1-2 and the meeting and day numbers
  // keep their leading zeros, as in "05回".
  return mid(7, 2) + "回　" + venueButtonName(mid(1, 2)) + mid(9, 2) + "日目" + "　(" + mid(17, 2) + " 月　" +
         mid(19, 2) + " 日)  " + std::string(dayKey);
}

std::string meetingLabel(std::string_view meetingKey) {
  // Only the second digit of the two-digit meeting and day numbers is taken, so "05" becomes "5".
  return std::string(meetingKey.substr(7, 1)) + "回　" + venueButtonName(meetingKey.substr(0, 2)) +
         std::string(meetingKey.substr(9, 1)) + "日目";
}

void clearVenueSlots(AppContext& ctx) {
  // The six "Place-" values are blanked only when the list had rows; the buttons are cleared
  // either way.
  if (!ctx.start.recentCardList.empty()) {
    ctx.start.recentCardList.clear();
    for (int k = 1; k <= 6; ++k) ctx.settings.write("Place-" + std::to_string(k), "");
  }
  for (auto& caption : ctx.start.venueButtons) caption.clear();
  ctx.ui.repaint();
}

void presentMeeting(AppContext& ctx, int slot, const std::string& entry, const std::string& buttonName) {
  auto& list = ctx.start.recentCardList;
  const auto row = static_cast<std::size_t>(slot);
  while (list.size() < row) list.emplace_back();
  if (list.size() == row) list.push_back(entry);
  else list[row] = entry;
  ctx.settings.write("Place-" + std::to_string(slot + 1), entry);
  ctx.start.venueButtons.at(row) = buttonName;
  ctx.ui.repaint();
}

}  // namespace gallopex
