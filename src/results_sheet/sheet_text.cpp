/*
 * Turns Shift-JIS record fields into UTF-8 and measures them for the sheet's fixed-pitch layout.
 * nextChar steps over one UTF-8 character by its lead byte, and counting, padding and cell widths
 * all build on that step. Decoding, cutting and trimming go to the shared text helpers, and
 * numbers go through the vb integer conversions.
 */
#include "results_sheet/sheet_text.h"

#include <algorithm>

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::sheet {

namespace {

// The byte after the character that starts at i.
std::size_t nextChar(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  // The length comes from the lead byte alone: 0xF0 and up is four bytes, 0xE0 three, 0xC0 two,
  // anything else one. A stray continuation byte therefore counts as a character of its own.
  if (c >= 0xF0) n = 4;
  else if (c >= 0xE0) n = 3;
  else if (c >= 0xC0) n = 2;
  // The step is clamped, so a sequence cut short at the end never steps past the text.
  return std::min(s.size(), i + n);
}

char32_t codePointAt(std::string_view s, std::size_t i, std::size_t end) {
  const auto c = static_cast<unsigned char>(s[i]);
  // A lone byte at the end comes back as it is, even when it is a lead byte.
  if (c < 0x80 || end - i == 1) return c;
  // The mask keeps the lead byte's payload bits for the sequence's real length. For example, あ is
  // E3 81 82: the mask keeps 0x3, giving (0x3 << 12) | (0x01 << 6) | 0x02 = 0x3042.
  char32_t v = c & (end - i == 2 ? 0x1F : end - i == 3 ? 0x0F : 0x07);
  for (std::size_t k = i + 1; k < end; ++k) v = (v << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
  return v;
}

}  // namespace

std::string decoded(std::string_view sjis) { return text::sjisToUtf8(sjis); }

int charCount(std::string_view utf8) {
  int n = 0;
  for (std::size_t i = 0; i < utf8.size(); i = nextChar(utf8, i)) ++n;
  return n;
}

std::string chars(std::string_view utf8, int pos, int len) { return text::utf8Mid(utf8, pos, len); }

std::string fitChars(std::string_view utf8, int n, std::string_view fill) {
  std::string s = chars(utf8, 1, n);
  // Padding counts characters, not bytes or cells: fitChars("AB", 4) gives "AB" followed by two
  // blanks.
  for (int k = charCount(s); k < n; ++k) s += fill;
  return s;
}

std::string nameColumn(std::string_view utf8, int n) {
  // Trimming comes before the fill, so half-width blanks at the ends of the cut become full-width
  // fill instead.
  return fitChars(text::trim(chars(utf8, 1, n)), n, kFullWidthBlank);
}

std::string numberText(std::string_view field) { return std::to_string(vb::int16Of(field)); }
std::string numberText32(std::string_view field) { return std::to_string(vb::int32Of(field)); }

std::string_view lookUp(std::string_view code, std::span<const CodeText> table) {
  // This is a linear search, and the first matching entry wins if a code repeats.
  for (const CodeText& entry : table)
    if (entry.code == code) return entry.text;
  return {};
}

int cellsOf(char32_t c) {
  // The characters of the single-byte half of Shift-JIS: ASCII and the
  // half-width katakana.
  if (c < 0x80) return 1;
  // U+FF61..U+FF9F is the half-width katakana block, which takes one cell like ASCII.
  if (c >= 0xFF61 && c <= 0xFF9F) return 1;
  // Every other code point, including non-ASCII Latin, takes two cells.
  return 2;
}

int cells(std::string_view utf8) {
  int n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t end = nextChar(utf8, i);
    n += cellsOf(codePointAt(utf8, i, end));
    i = end;
  }
  return n;
}

}  // namespace gallopex::sheet
