#pragma once
// Text as the result sheet lays it out: record fields decoded from
// Shift-JIS and then cut, padded and counted by characters, and the cells a
// character takes in the sheet's fixed-pitch font (one for a half-width
// character, two for a full-width one).

#include <span>
#include <string>
#include <string_view>

namespace gallopex::sheet {

inline constexpr std::string_view kFullWidthBlank = "　";

// A record field decoded to UTF-8, every byte of it (blanks included).
std::string decoded(std::string_view sjis);
// Characters of UTF-8 text.
int charCount(std::string_view utf8);
// Characters pos..pos+len-1 (1-based); beyond the end, what there is.
std::string chars(std::string_view utf8, int pos, int len = 1);
// Exactly n characters: the text cut after n, or filled with fill at its end.
std::string fitChars(std::string_view utf8, int n, std::string_view fill = " ");
// A name column: the first n characters without the half-width blanks at
// their ends, filled up with full-width blanks to n characters.
std::string nameColumn(std::string_view utf8, int n);

// A digit field read as a number and written back in plain decimal: blanks
// around it and leading zeros fall away ("000560" gives 560, " 42" gives 42).
// A field that is no number, or one beyond the integer, raises vb::Error.
std::string numberText(std::string_view field);    // a 16-bit integer
std::string numberText32(std::string_view field);  // a 32-bit integer

// One entry of a code table: a code compared as exact text and its text.
struct CodeText {
  std::string_view code;
  std::string_view text;
};
// The text of code in table, or empty when the table does not have it.
std::string_view lookUp(std::string_view code, std::span<const CodeText> table);

// Cells of one character (a Unicode code point) in the fixed-pitch font.
int cellsOf(char32_t c);
// Cells of a text.
int cells(std::string_view utf8);

}  // namespace gallopex::sheet
