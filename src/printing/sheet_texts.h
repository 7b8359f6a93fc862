#pragma once
// Small text rules the parts of the newspaper sheet share: the data
// service's mark and the cut of a stored Shift-JIS field to a byte width
// (the mark codes 1 to 7 are the card's, card::markSymbol).

#include <string>
#include <string_view>

namespace gallopex {

// The data service's own 0-based mark "0".."4": "◎", "○", "▲", "△", "×";
// any other value gives other.
std::string serviceMarkSymbol(std::string_view code, std::string_view other);

// The first bytes of a Shift-JIS field as UTF-8 text; a double-byte
// character that the cut would split becomes a blank.
std::string sjisCut(std::string_view sjis, int bytes);
// A whole Shift-JIS field as UTF-8 text.
std::string sjisText(std::string_view sjis);

}  // namespace gallopex
