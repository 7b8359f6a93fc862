#pragma once
// The racecourse of a two-digit VenueCode: "00".."09" the ten JRA courses
// (京都, 阪神, 中京, 小倉, 東京, 中山, 福島, 新潟, 札幌, 函館), "10".."59"
// and "90".."99" local courses, "60".."79" overseas; "80".."89" and a code
// that is not two digits none of these.

#include <array>
#include <string_view>

namespace gallopex {

enum class VenueKind { Central, Local, Overseas, Other };

// The names of the ten JRA courses in VenueCode order.
inline constexpr std::array<std::string_view, 10> kVenueNames = {"京都", "阪神", "中京", "小倉", "東京",
                                                                 "中山", "福島", "新潟", "札幌", "函館"};

VenueKind venueKind(std::string_view code);
// "京都".."函館" for "00".."09"; empty for any other code.
std::string_view venueName(std::string_view code);
// The one-letter venue of a past run: "京", "阪", "名", "小", "東", "中",
// "福", "新", "札", "函" for "00".."09", "地" for a local course, "外"
// overseas; empty for any other code.
std::string_view venueLetter(std::string_view code);

}  // namespace gallopex
