/*
 * Composes the export title from the state cells and the slot's meeting caption, converting every
 * digit to full width. A slot or DayKey that fails its check raises before anything is built. Also
 * checks the DayKey that names export files.
 */
#include "exports/export_title.h"

#include "exports/export_text.h"
#include "registration/input_checks.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"
#include "storage/venue_codes.h"

namespace gallopex {

using exports::fullWidthDigit;

std::string exportVenueName(const std::string& venueDigit) {
  if (!exports::isSingleDigit(venueDigit)) return {};
  // The digit is prefixed with "0" to form the venue code that venueName looks up.
  return std::string(venueName("0" + venueDigit)) + "  ";
}

const std::string& checkedDayKey(const RaceCardStateCells& state) {
  if (!isDayKey(state.dayKey)) vb::raise(vb::kBadFileName, "DayKey '" + state.dayKey + "'");
  return state.dayKey;
}

std::string exportFileDate(const RaceCardStateCells& state, const std::string& raceDate) {
  return isDayKey(raceDate) ? raceDate : checkedDayKey(state);
}

std::string exportTitleLine(const RaceCardStateCells& state, const std::array<std::string, 6>& meetingCaptions) {
  const int slot = exports::smallIndex(state.venueSlot, 6);
  if (slot < 0) vb::raise(vb::kSubscript, "venue slot '" + state.venueSlot + "'");
  const std::string& day = state.dayKey;
  if (!isDayKey(day)) vb::raise(vb::kTypeMismatch, "DayKey '" + day + "'");

  // A digit in the given range as its full-width form, else nothing.
  auto digitIn = [](std::string_view c, char low, char high) {
    // A digit out of range leaves its place empty instead of raising.
    return c.size() == 1 && c[0] >= low && c[0] <= high ? fullWidthDigit(c[0]) : std::string();
  };
  const std::string& caption = meetingCaptions[static_cast<std::size_t>(slot)];
  static constexpr const char* kWeekdays[] = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};

  std::string title = exportVenueName(state.venueDigit);
  // isDayKey has been checked above, so these four characters are digits.
  for (int k = 0; k < 4; ++k) title += fullWidthDigit(day[static_cast<std::size_t>(k)]);
  title += " 年 ";
  title += digitIn(text::utf8Mid(caption, 1, 1), '1', '8');
  title += " 回 ";
  title += digitIn(text::utf8Mid(caption, 7, 1), '1', '8');
  title += " 日目 ";
  // For "20050723" the month becomes "０７月" and the day "２３日"; a tens digit outside 0..2 (month) or
  // 0..3 (day) is dropped.
  title += digitIn(day.substr(4, 1), '0', '2') + fullWidthDigit(day[5]) + "月";
  title += digitIn(day.substr(6, 1), '0', '3') + fullWidthDigit(day[7]) + "日";
  title += kWeekdays[exports::weekdayOf(day)];
  title += "[9999] 『Gallopex』 Ver1.12";
  return title;
}

}  // namespace gallopex
