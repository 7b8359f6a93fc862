#include "printing/sheet_printer.h"

#include <cstdio>

namespace gallopex {

std::string singleText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

std::string printedNumber(long long value) {
  return (value < 0 ? "-" + std::to_string(-value) : " " + std::to_string(value)) + " ";
}

std::string printedSingle(float value) {
  const std::string digits = singleText(value);
  return (digits.front() == '-' ? digits : " " + digits) + " ";
}

}  // namespace gallopex
