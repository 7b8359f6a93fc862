/*
 * Turns the data service's mark codes into symbols and stored Shift-JIS fields into UTF-8 text,
 * cutting a field to a byte width before it converts.
 */
#include "printing/sheet_texts.h"

#include <array>

#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"

namespace gallopex {

namespace {
constexpr std::array<std::string_view, 5> kServiceMarks{"◎", "○", "▲", "△", "×"};
}

std::string serviceMarkSymbol(std::string_view code, std::string_view other) {
  // Only a single digit 0..4 indexes kServiceMarks, so "1" gives "○"; an empty, longer or other
  // code gives other.
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '4') return std::string(kServiceMarks[static_cast<std::size_t>(code[0] - '0')]);
  return std::string(other);
}

std::string sjisCut(std::string_view sjis, int bytes) { return text::sjisToUtf8(figures::sjisLeft(sjis, bytes)); }

std::string sjisText(std::string_view sjis) { return text::sjisToUtf8(sjis); }

}  // namespace gallopex
