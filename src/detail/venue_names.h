#pragma once
// The names of the ten racecourses in VenueCode order, as the detail
// window's lines show them.

#include <array>
#include <string_view>

namespace gallopex::runner_detail {

inline constexpr std::array<std::string_view, 10> kVenueNames = {"京都", "阪神", "中京", "小倉", "東京",
                                                                 "中山", "福島", "新潟", "札幌", "函館"};

// The name of a VenueCode "00".."09"; empty for any other code.
inline std::string_view venueName(std::string_view code) {
  if (code.size() != 2 || code[0] != '0' || code[1] < '0' || code[1] > '9') return {};
  return kVenueNames[static_cast<std::size_t>(code[1] - '0')];
}

}  // namespace gallopex::runner_detail
