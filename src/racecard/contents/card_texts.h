#pragma once
// Small texts and rules shared by the cells of the race card: the mark
// symbols, the blanks that stand for no data, plain decimal numbers and the
// record fields taken as text.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gallopex::card {

// The ideographic space, "no data" in the mark column.
inline constexpr std::string_view kNoData = "　";
// A rank or code without a symbol of its own.
inline constexpr std::string_view kNoSymbol = "・";
// The comment of a race without one: three ideographic spaces.
inline constexpr std::string_view kBlankComment = "　　　";

// "◎", "○", "▲", "△", "×", "＋", "－" for codes 1..7; "・" for any other.
std::string markSymbol(int code);
// The same symbol as a view of its constant text.
std::string_view markSymbolText(int code);

// The data service's own marks, 0-based: "◎", "○", "▲", "△", "×" for
// "0".."4" (markSymbol 1..5); other for any other code.
std::string serviceMarkSymbol(std::string_view code, std::string_view other);

// The pace of a PaceCode: "H", "M", "S" for "0", "1", "2"; "?" for any other.
std::string paceLetter(std::string_view code);

// Plain decimal text: a minus sign when negative, no blank, no leading zero.
std::string decimal(long long v);
// The shortest decimal text of a single-precision number (3.5, 12, 999.9).
std::string shortestDecimal(float v);
// The shortest decimal text of a double-precision number (500, 500.5).
std::string shortestDecimal(double v);

// Whether a text is exactly twelve ASCII digits (a RaceKey).
bool isTwelveDigits(std::string_view key);

// A record field read as vb::int16Of reads it. A field of one or two
// characters, the commonest of all (counts, codes), that holds a digit or
// two with at most one blank is read here directly; any other field goes
// to wholeNumberOfAnyField.
std::int16_t wholeNumber(std::string_view field);
// The same for a field of any width: one to five plain digits between
// blanks are read directly; any other field (signs, decimals, a number
// beyond 32767, no number) goes through vb::int16Of.
std::int16_t wholeNumberOfAnyField(std::string_view field);

inline std::int16_t wholeNumber(std::string_view field) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (field.size() == 2) {
    if (digit(field[0]) && digit(field[1])) return static_cast<std::int16_t>((field[0] - '0') * 10 + (field[1] - '0'));
    if (field[0] == ' ' && digit(field[1])) return static_cast<std::int16_t>(field[1] - '0');
    if (digit(field[0]) && field[1] == ' ') return static_cast<std::int16_t>(field[0] - '0');
  } else if (field.size() == 1 && digit(field[0])) {
    return static_cast<std::int16_t>(field[0] - '0');
  }
  return wholeNumberOfAnyField(field);
}

// The parts written one after another over out, in one allocation at most:
// out's room is used again when it is enough.
void joinedInto(std::string& out, std::initializer_list<std::string_view> parts);

// A Shift-JIS record field as UTF-8 text.
std::string utf8(std::string_view sjis);

}  // namespace gallopex::card
