#include "racecard/contents/card_texts.h"

#include <array>
#include <cstdio>

#include "storage/text.h"

namespace gallopex::card {

std::string markSymbol(int code) {
  static const std::array<const char*, 7> symbols = {"◎", "○", "▲", "△", "×", "＋", "－"};
  if (code < 1 || code > 7) return std::string(kNoSymbol);
  return symbols[static_cast<std::size_t>(code - 1)];
}

std::string paceLetter(std::string_view code) {
  if (code == "0") return "H";
  if (code == "1") return "M";
  if (code == "2") return "S";
  return "?";
}

std::string decimal(long long v) { return std::to_string(v); }

namespace {
std::string withoutPlusZero(const char* s) {
  std::string out(s);
  if (out == "-0") out = "0";
  return out;
}
}  // namespace

std::string shortestDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return withoutPlusZero(buf);
}

std::string shortestDecimal(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return withoutPlusZero(buf);
}

bool isTwelveDigits(std::string_view key) {
  if (key.size() != 12) return false;
  for (const char c : key)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string utf8(std::string_view sjis) { return text::sjisToUtf8(sjis); }

}  // namespace gallopex::card
