#pragma once
// Record fields as the detail window shows them: the stored Shift-JIS bytes
// turned into UTF-8, whole or cut after a number of bytes, and the digit
// fields of money read as whole numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace gallopex::runner_detail {

// A stored field as shown, blanks included.
std::string shown(std::string_view sjis);
// The first bytes of a stored field as shown. A cut inside a double-byte
// character leaves a blank in place of its first byte, so that the columns
// after it stay where they were.
std::string shownLeft(std::string_view sjis, int bytes);

// A digit field read as a 64-bit whole number (blanks around it allowed,
// rounded half to even); anything else is a type mismatch (error 13), a
// value beyond 64 bits an overflow (error 6).
std::int64_t int64Of(std::string_view field);

}  // namespace gallopex::runner_detail
