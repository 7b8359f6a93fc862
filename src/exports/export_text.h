#pragma once
// Text pieces the exports and analysis windows share: full-width digits,
// byte cuts of Shift-JIS text that keep whole characters and the checks
// of the cells that name a file.

#include <string>
#include <string_view>

namespace gallopex::exports {

// "０".."９" for '0'..'9'.
std::string fullWidthDigit(char digit);

// The first (last) bytes of Shift-JIS text, at most n of them, cut where a
// character begins: a double-byte character that the cut would split is
// left out.
std::string sjisFirstBytes(std::string_view sjis, int n);
std::string sjisLastBytes(std::string_view sjis, int n);
// The same cuts of UTF-8 text measured in its Shift-JIS bytes; the result
// is UTF-8 again.
std::string firstSjisBytes(std::string_view utf8, int n);
std::string lastSjisBytes(std::string_view utf8, int n);

// Whether a cell holds a single digit '0'..'9' (a venue digit).
bool isSingleDigit(std::string_view cell);
// The 0-based index 0..limit-1 a cell holds as plain decimal text, or -1.
int smallIndex(std::string_view cell, int limit);

// The weekday of a DayKey, 0 Sunday .. 6 Saturday; error 13 when the key
// is no date.
int weekdayOf(std::string_view dayKey);

}  // namespace gallopex::exports
