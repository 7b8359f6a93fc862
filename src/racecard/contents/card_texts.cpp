/*
 * Implements the shared card texts: symbol lookups by code, decimal formatting, the twelve-digit
 * key test, a direct reading of plain digit fields that hands every other field to vb::int16Of,
 * and joining parts into a reused string.
 */
#include "racecard/contents/card_texts.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

std::string markSymbol(int code) { return std::string(markSymbolText(code)); }

std::string_view markSymbolText(int code) {
  static constexpr std::array<std::string_view, 7> symbols = {"◎", "○", "▲", "△", "×", "＋", "－"};
  if (code < 1 || code > 7) return kNoSymbol;
  return symbols[static_cast<std::size_t>(code - 1)];
}

std::string serviceMarkSymbol(std::string_view code, std::string_view other) {
  // Codes "0".."4" map to mark codes 1..5, so "2" gives ▲; a longer code or any other character
  // gives other.
  if (code.size() == 1 && code[0] >= '0' && code[0] <= '4') return markSymbol(code[0] - '0' + 1);
  return std::string(other);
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
  // A negative zero is written "0".
  if (out == "-0") out = "0";
  return out;
}
}  // namespace

std::string shortestDecimal(float v) {
  // As printf's "%.7g" writes it (the digits of the float itself).
  char buf[32];
  *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::general, 7).ptr = '\0';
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

std::int16_t wholeNumberOfAnyField(std::string_view field) {
  std::size_t b = 0, e = field.size();
  while (b < e && field[b] == ' ') ++b;
  while (e > b && field[e - 1] == ' ') --e;
  // A blank field or one wider than five characters goes to vb::int16Of, so that its reading and
  // errors apply unchanged.
  if (b == e || e - b > 5) return vb::int16Of(field);
  int v = 0;
  for (const char c : field.substr(b, e - b)) {
    if (c < '0' || c > '9') return vb::int16Of(field);
    v = v * 10 + (c - '0');
  }
  // "40000" passes as five plain digits but exceeds 32767, so vb::int16Of reads it and reports the
  // overflow.
  if (v > 32767) return vb::int16Of(field);  // an overflow, as the general reading reports it
  return static_cast<std::int16_t>(v);
}

void joinedInto(std::string& out, std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view p : parts) size += p.size();
  out.clear();
  // Reserving the total first means at most one allocation, and none when out already has the
  // room.
  out.reserve(size);
  for (const std::string_view p : parts) out.append(p);
}

std::string utf8(std::string_view sjis) { return text::sjisToUtf8(sjis); }

}  // namespace gallopex::card
