/*
 * Formats numbers the way the sheet prints them: a sign position, the digits and one blank after
 * them.
 */
#include "printing/sheet_printer.h"

#include "racecard/contents/card_texts.h"

namespace gallopex {

std::string printedNumber(long long value) {
  // A negative value prints "-" and its digits: -3 gives "-3 ".
  return (value < 0 ? "-" + std::to_string(-value) : " " + std::to_string(value)) + " ";
}

std::string printedSingle(float value) {
  const std::string digits = card::shortestDecimal(value);
  // The shortest form brings its own minus, so only other values get the leading blank.
  return (digits.front() == '-' ? digits : " " + digits) + " ";
}

}  // namespace gallopex
