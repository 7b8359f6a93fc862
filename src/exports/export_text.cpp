/*
 * Cuts Shift-JIS text by byte count without splitting a double-byte character, by walking the
 * character starts. The UTF-8 variants convert to Shift-JIS, cut, and convert back. Also holds
 * small cell checks and the weekday of a DayKey.
 */
#include "exports/export_text.h"

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::exports {

namespace {

// The byte offset of each character start of Shift-JIS text, ending with its length.
template <class F>
void forEachCharacterStart(std::string_view sjis, F f) {
  std::size_t i = 0;
  while (i < sjis.size()) {
    f(i);
    // A lead byte that is the last byte of the text counts as a character of its own.
    i += text::isSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
  }
  f(sjis.size());
}
}  // namespace

std::string fullWidthDigit(char digit) {
  std::string s = "０";  // U+FF10: EF BC 90
  s[2] = static_cast<char>(static_cast<unsigned char>(s[2]) + (digit - '0'));
  return s;
}

std::string sjisFirstBytes(std::string_view sjis, int n) {
  if (n <= 0) return {};
  std::size_t end = 0;
  // end finishes as the last start not past n: for "a", a double-byte character and "b", the
  // starts are 0, 1, 3 and 4, so n = 2 gives 1 and only "a".
  forEachCharacterStart(sjis, [&](std::size_t at) {
    if (at <= static_cast<std::size_t>(n)) end = at;
  });
  return std::string(sjis.substr(0, end));
}

std::string sjisLastBytes(std::string_view sjis, int n) {
  if (n <= 0) return {};
  const std::size_t from = sjis.size() > static_cast<std::size_t>(n) ? sjis.size() - static_cast<std::size_t>(n) : 0;
  std::size_t start = sjis.size();
  bool found = false;
  // Takes the first start at or after size - n: in the same example, n = 2 gives from 2, start 3,
  // and only "b".
  forEachCharacterStart(sjis, [&](std::size_t at) {
    if (!found && at >= from) {
      start = at;
      found = true;
    }
  });
  return std::string(sjis.substr(start));
}

std::string firstSjisBytes(std::string_view utf8, int n) {
  return text::sjisToUtf8(sjisFirstBytes(text::utf8ToSjis(utf8), n));
}

std::string lastSjisBytes(std::string_view utf8, int n) {
  return text::sjisToUtf8(sjisLastBytes(text::utf8ToSjis(utf8), n));
}

bool isSingleDigit(std::string_view cell) { return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9'; }

int smallIndex(std::string_view cell, int limit) {
  if (cell.empty() || cell.size() > 2) return -1;
  int v = 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v < limit ? v : -1;
}

int weekdayOf(std::string_view dayKey) {
  // Day 0 of the date serial, 1899-12-30, was a Saturday.
  return static_cast<int>((vb::dateSerial(text::slashedDate(dayKey)) % 7 + 13) % 7);
}

}  // namespace gallopex::exports
