/*
 * Checks that venueKind sorts two-digit codes by numeric range and that venueName gives a name
 * only for codes 00 to 09.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "storage/venue_codes.h"

namespace gallopex {
namespace {

TEST(VenueCodes, KindsByTheRangesOfTheCode) {
  const std::vector<std::pair<std::string_view, VenueKind>> cases = {
      {"00", VenueKind::Central},  {"09", VenueKind::Central},  {"10", VenueKind::Local},
      {"59", VenueKind::Local},    {"60", VenueKind::Overseas}, {"79", VenueKind::Overseas},
      {"80", VenueKind::Other},    {"89", VenueKind::Other},    {"90", VenueKind::Local},
      {"99", VenueKind::Local},    {"0A", VenueKind::Other},    {" 4", VenueKind::Other},
      {"4", VenueKind::Other},     {"004", VenueKind::Other}};
  // The pairs sit on the range edges 09/10, 59/60, 79/80 and 89/90. Any code that is not exactly
  // two digits, whether padded, short or long, falls to Other.
  for (const auto& [code, kind] : cases) EXPECT_EQ(venueKind(code), kind) << code;
}

TEST(VenueCodes, OnlyTheTenJraCoursesHaveNames) {
  EXPECT_EQ(venueName("00"), "京都");
  EXPECT_EQ(venueName("04"), "東京");
  EXPECT_EQ(venueName("09"), "函館");
  // Codes outside 00–09 get an empty name, and so do codes of the wrong length and the empty code.
  for (const std::string_view code : {"10", "60", "85", " 0", "0", ""}) EXPECT_EQ(venueName(code), "") << code;
}

}  // namespace
}  // namespace gallopex
