/*
 * Sorts a two-digit venue code by its numeric value and maps the ten central codes to their names
 * or one-letter marks.
 */
#include "storage/venue_codes.h"

namespace gallopex {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

VenueKind venueKind(std::string_view code) {
  if (code.size() != 2 || !isDigit(code[0]) || !isDigit(code[1])) return VenueKind::Other;
  const int n = (code[0] - '0') * 10 + (code[1] - '0');
  // The tests run in this order: "05" is central, "65" overseas, "45" and "95" local, and "85"
  // falls through to Other, as do "5" and "0A" above.
  if (n <= 9) return VenueKind::Central;
  if (n >= 60 && n <= 79) return VenueKind::Overseas;
  if (n <= 59 || n >= 90) return VenueKind::Local;
  return VenueKind::Other;
}

std::string_view venueName(std::string_view code) {
  if (venueKind(code) != VenueKind::Central) return {};
  // A central code is "00".."09", so its second digit indexes the ten names.
  return kVenueNames[static_cast<std::size_t>(code[1] - '0')];
}

std::string_view venueLetter(std::string_view code) {
  static constexpr std::array<std::string_view, 10> letters = {"京", "阪", "名", "小", "東",
                                                               "中", "福", "新", "札", "函"};
  switch (venueKind(code)) {
    case VenueKind::Central: return letters[static_cast<std::size_t>(code[1] - '0')];
    case VenueKind::Local: return "地";
    case VenueKind::Overseas: return "外";
    case VenueKind::Other: break;
  }
  return {};
}

}  // namespace gallopex
