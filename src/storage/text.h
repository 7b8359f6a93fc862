#pragma once
// Service lines and record fields stay Shift-JIS bytes; they are cut by
// 1-based byte position. Text becomes UTF-8 only where it meets people.

#include <cstddef>
#include <string>
#include <string_view>

namespace gallopex::text {

// Bytes pos..pos+len-1 of a line (1-based); a cut past the end is shortened.
std::string_view mid(std::string_view line, int pos, int len);

// Left-aligned, blank-padded (or cut) to exactly width bytes.
std::string fixedWidth(std::string_view s, int width);
// Right-aligned in width bytes (blank-padded on the left); longer text is kept whole.
std::string rightAligned(std::string_view s, int width);
// Without blanks (ASCII) at both ends.
std::string_view trim(std::string_view s);
// Without ASCII and full-width (0x81 0x40) blanks at the end of Shift-JIS text.
std::string_view trimRightSjis(std::string_view s);
// Decimal text of n with at least width digits ("007").
std::string zeroPadded(long long n, int width);
// A "yyyymmdd" date as "yyyy/mm/dd" (the form the date runtime reads).
std::string slashedDate(std::string_view yyyymmdd);

// Whether a byte starts a double-byte Shift-JIS character.
constexpr bool isSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Shift-JIS (Windows-31J) to UTF-8; undecodable bytes become U+FFFD.
std::string sjisToUtf8(std::string_view sjis);
// The same added to the end of out.
void appendSjisAsUtf8(std::string& out, std::string_view sjis);
// UTF-8 to Shift-JIS (Windows-31J); characters without a code become "?".
std::string utf8ToSjis(std::string_view utf8);

// The byte after the UTF-8 character that starts at byte i (by its first
// byte; never beyond the end of the text).
std::size_t utf8Next(std::string_view utf8, std::size_t i);
// Characters of UTF-8 text (not bytes), 1-based, as the settings values are cut.
std::string utf8Mid(std::string_view utf8, int pos, int len);

}  // namespace gallopex::text
