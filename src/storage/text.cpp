/*
 * Cuts, pads and trims Shift-JIS byte fields, formats numbers and dates, and converts text between
 * Shift-JIS and UTF-8. Text made only of ASCII and single-byte katakana is converted by
 * arithmetic. Any other text goes through an iconv converter kept per thread and direction, and a
 * converter that fails to open leaves the text as it is. Undecodable input is replaced piece by
 * piece rather than failing, and utf8Next sizes both that skipping and the character-based cutting
 * of utf8Mid.
 */
#include "storage/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace gallopex::text {

std::string_view mid(std::string_view line, int pos, int len) {
  if (pos < 1 || len <= 0) return {};
  const auto start = static_cast<std::size_t>(pos - 1);
  // mid("ABCDEF", 2, 3) gives "BCD"; mid("ABCDEF", 6, 5) is shortened to "F", and a start past the
  // end gives empty text.
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(len));
}

std::string fixedWidth(std::string_view s, int width) {
  std::string out(s.substr(0, static_cast<std::size_t>(width)));
  // fixedWidth("ABC", 5) gives "ABC  " and fixedWidth("ABCDEF", 4) gives "ABCD"; the width counts
  // bytes, not characters.
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string rightAligned(std::string_view s, int width) {
  // rightAligned("12", 5) gives "   12".
  if (static_cast<int>(s.size()) >= width) return std::string(s);
  std::string out(static_cast<std::size_t>(width) - s.size(), ' ');
  out += s;
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trimRightSjis(std::string_view s) {
  for (;;) {
    if (!s.empty() && s.back() == ' ') {
      s.remove_suffix(1);
    } else if (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0x81 &&
               static_cast<unsigned char>(s[s.size() - 1]) == 0x40) {
      // Only a real full-width blank: its first byte must start a character.
      std::size_t i = 0;
      // Walking from the start by character lengths tells whether the 0x81 starts a character: for
      // bytes 88 81 40 the walk jumps from 0 to 2, past index 1, so the 0x81 is a trail byte and
      // the ending is kept.
      while (i < s.size() - 2) {
        i += isSjisLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
      }
      if (i != s.size() - 2) return s;
      s.remove_suffix(2);
    } else {
      return s;
    }
  }
}

std::string zeroPadded(long long n, int width) {
  char buf[24];
  // The magnitude is taken in unsigned arithmetic so that even the most negative long long has a
  // defined value; zeroPadded(-7, 3) gives "-007", the sign not counted in the width.
  const auto magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const std::size_t count = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, magnitude).ptr - buf);
  const std::size_t zeros = static_cast<int>(count) < width ? static_cast<std::size_t>(width) - count : 0;
  std::string out;
  out.reserve((n < 0) + zeros + count);
  if (n < 0) out += '-';
  out.append(zeros, '0');
  out.append(buf, count);
  return out;
}

namespace {

// One converter per direction and thread, opened at its first use and
// closed when the thread ends.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

bool allAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII stands for itself in both encodings and is passed through as it is.
std::string convert(std::string_view in, const Converter& converter, bool fromUtf8, std::string_view bad) {
  if (allAscii(in) || !converter.ok()) return std::string(in);
  iconv_t cd = converter.get();
  // Resets any shift state left by an earlier call on this thread's converter.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Three output bytes per input byte plus slack; the loop doubles the buffer when fewer than 16
  // bytes remain or iconv reports E2BIG.
  std::string out(in.size() * 3 + 16, '\0');
  std::size_t used = 0;
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    if (out.size() - used < 16) out.resize(out.size() * 2);
    char* dst = out.data() + used;
    std::size_t room = out.size() - used;
    const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
    used = static_cast<std::size_t>(dst - out.data());
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // An invalid or incomplete sequence: replace one byte (or one UTF-8
      // character) and go on.
      const std::size_t skip = fromUtf8 ? utf8Next(std::string_view(src, left), 0) : 1;
      out.replace(used, bad.size(), bad);
      used += bad.size();
      src += skip;
      left -= skip;
    }
  }
  out.resize(used);
  return out;
}

// Single-byte Shift-JIS: ASCII, and half-width katakana 0xA1..0xDF, which
// stand for U+FF61..U+FF9F (three UTF-8 bytes each). Racehorse names are
// written in these alone, so they are converted without the converter.
// The number of katakana in such text, or -1 for text of any other byte.
std::ptrdiff_t singleByteKatakana(std::string_view s) {
  std::ptrdiff_t katakana = 0;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) continue;
    // Bytes 0x80..0xA0 and 0xE0..0xFF, which include the lead bytes of double-byte characters,
    // send the text to the converter.
    if (b < 0xA1 || b > 0xDF) return -1;
    ++katakana;
  }
  return katakana;
}

// Writes the UTF-8 text of single-byte s at to, returning its end.
char* writeSingleByteSjisAsUtf8(std::string_view s, char* to) {
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      *to++ = c;
      continue;
    }
    // Each katakana byte becomes a three-byte UTF-8 sequence, so callers size the output at
    // s.size() + 2 * katakana: four bytes with three katakana need ten.
    const unsigned cp = 0xFF61u + (b - 0xA1u);
    *to++ = static_cast<char>(0xE0u | (cp >> 12));
    *to++ = static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu));
    *to++ = static_cast<char>(0x80u | (cp & 0x3Fu));
  }
  return to;
}

std::string singleByteSjisToUtf8(std::string_view s, std::size_t katakana) {
  if (katakana == 0) return std::string(s);
  std::string out(s.size() + 2 * katakana, '\0');
  writeSingleByteSjisAsUtf8(s, out.data());
  return out;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
  if (const std::ptrdiff_t katakana = singleByteKatakana(sjis); katakana >= 0)
    return singleByteSjisToUtf8(sjis, static_cast<std::size_t>(katakana));
  // Opened once per thread at first use; if iconv_open fails, convert returns the bytes unchanged.
  thread_local const Converter converter("UTF-8", "CP932");
  return convert(sjis, converter, false, "\xEF\xBF\xBD");
}
void appendSjisAsUtf8(std::string& out, std::string_view sjis) {
  const std::ptrdiff_t katakana = singleByteKatakana(sjis);
  if (katakana < 0) {
    out += sjisToUtf8(sjis);
    return;
  }
  const std::size_t at = out.size();
  // Writes in place at the end of out without a temporary string; text that needs the converter
  // takes the sjisToUtf8 path above.
  out.resize(at + sjis.size() + 2 * static_cast<std::size_t>(katakana));
  writeSingleByteSjisAsUtf8(sjis, out.data() + at);
}

std::string utf8ToSjis(std::string_view utf8) {
  thread_local const Converter converter("CP932", "UTF-8");
  return convert(utf8, converter, true, "?");
}

std::size_t utf8Next(std::string_view utf8, std::size_t i) {
  const auto c = static_cast<unsigned char>(utf8[i]);
  // The length is read from the first byte alone: a continuation byte 0x80..0xBF counts as a
  // one-byte step, and the result is capped at the text's end.
  const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min(utf8.size(), i + n);
}

std::string utf8Mid(std::string_view utf8, int pos, int len) {
  if (pos < 1 || len <= 0) return {};
  std::size_t i = 0;
  for (int k = 1; k < pos && i < utf8.size(); ++k) i = utf8Next(utf8, i);
  std::size_t j = i;
  // utf8Mid("aéb", 2, 1) skips one character to byte 1 and takes the two bytes of "é"; positions
  // past the end give empty or shortened text.
  for (int k = 0; k < len && j < utf8.size(); ++k) j = utf8Next(utf8, j);
  return std::string(utf8.substr(i, j - i));
}

std::string slashedDate(std::string_view yyyymmdd) {
  // "12345678" gives "1234/56/78"; pieces past the end of a short input come out empty, so "1234"
  // gives "1234//".
  return std::string(mid(yyyymmdd, 1, 4)) + "/" + std::string(mid(yyyymmdd, 5, 2)) + "/" +
         std::string(mid(yyyymmdd, 7, 2));
}

}  // namespace gallopex::text
