#include "storage/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace gallopex::text {

std::string_view mid(std::string_view line, int pos, int len) {
  if (pos < 1 || len <= 0) return {};
  const auto start = static_cast<std::size_t>(pos - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(len));
}

std::string fixedWidth(std::string_view s, int width) {
  std::string out(s.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string rightAligned(std::string_view s, int width) {
  if (static_cast<int>(s.size()) >= width) return std::string(s);
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + std::string(s);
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
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

namespace {

std::string convert(std::string_view in, const char* to, const char* from, std::string_view bad) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    char* dst = buf.data();
    std::size_t room = buf.size();
    const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buf.data(), static_cast<std::size_t>(dst - buf.data()));
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or incomplete sequence: replace one byte (or one UTF-8
      // character) and go on.
      std::size_t skip = 1;
      if (std::string_view(from) == "UTF-8") skip = utf8Next(std::string_view(src, left), 0);
      out.append(bad);
      src += skip;
      left -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) { return convert(sjis, "UTF-8", "CP932", "\xEF\xBF\xBD"); }
std::string utf8ToSjis(std::string_view utf8) { return convert(utf8, "CP932", "UTF-8", "?"); }

std::size_t utf8Next(std::string_view utf8, std::size_t i) {
  const auto c = static_cast<unsigned char>(utf8[i]);
  const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min(utf8.size(), i + n);
}

std::string utf8Mid(std::string_view utf8, int pos, int len) {
  if (pos < 1 || len <= 0) return {};
  std::size_t i = 0;
  for (int k = 1; k < pos && i < utf8.size(); ++k) i = utf8Next(utf8, i);
  std::size_t j = i;
  for (int k = 0; k < len && j < utf8.size(); ++k) j = utf8Next(utf8, j);
  return std::string(utf8.substr(i, j - i));
}

std::string slashedDate(std::string_view yyyymmdd) {
  return std::string(mid(yyyymmdd, 1, 4)) + "/" + std::string(mid(yyyymmdd, 5, 2)) + "/" +
         std::string(mid(yyyymmdd, 7, 2));
}

}  // namespace gallopex::text
