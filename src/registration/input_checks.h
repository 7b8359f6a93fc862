#pragma once
// Checks of input bytes that go into a file or folder name (venue codes,
// dates, years, codes, HorseId prefixes). A field that fails is bad input:
// the registration stops through its data-error exit, never with a path
// made of those bytes.

#include <string>
#include <string_view>

#include "context/message_boxes.h"
#include "registration/registration_frame.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// Whether s is one or more ASCII digits and nothing else.
inline bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether s is a DayKey: eight digits yyyymmdd naming a real date.
inline bool isDayKey(std::string_view s) { return s.size() == 8 && allDigits(s) && vb::isValidDate(s); }

// Whether s is a HorseId prefix: two ASCII letters or digits.
inline bool isHorseIdPrefix(std::string_view s) {
  if (s.size() != 2) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The same tests, stopping the registration with the layout reason.
inline void requireDigits(std::string_view field, std::size_t width) {
  if (field.size() != width || !allDigits(field)) throw DataError{std::string(kReasonLayout)};
}
inline void requireDayKey(std::string_view field) {
  if (!isDayKey(field)) throw DataError{std::string(kReasonLayout)};
}
inline void requireHorseIdPrefix(std::string_view field) {
  if (!isHorseIdPrefix(field)) throw DataError{std::string(kReasonLayout)};
}

}  // namespace gallopex
