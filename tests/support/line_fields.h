#pragma once
// Fixed-width service lines built field by field for the tests.

#include <string>
#include <string_view>

namespace gallopex::testing {

// Puts text at 1-based byte pos of line.
inline void put(std::string& line, int pos, std::string_view text) {
  line.replace(static_cast<std::size_t>(pos - 1), text.size(), text);
}

}  // namespace gallopex::testing
