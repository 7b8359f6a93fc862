#pragma once
// Small text rules the parts of the newspaper sheet share: the cut of a
// stored Shift-JIS field to a byte width (the marks are the card's,
// card::markSymbol and card::serviceMarkSymbol).

#include <string>
#include <string_view>

namespace gallopex {

// The first bytes of a Shift-JIS field as UTF-8 text; a double-byte
// character that the cut would split becomes a blank.
std::string sjisCut(std::string_view sjis, int bytes);
// A whole Shift-JIS field as UTF-8 text.
std::string sjisText(std::string_view sjis);

}  // namespace gallopex
