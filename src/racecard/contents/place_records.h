#pragma once
// Place records (firsts, seconds, thirds, unplaced) as the race card shows
// them: each count in two digits and the top-three rate in three
// characters, right-aligned (the caller appends "%").

#include <array>
#include <cstdint>
#include <string>

namespace gallopex::card {

using PlaceCounts = std::array<std::int16_t, 4>;

struct PlaceRecordTexts {
  std::array<std::string, 4> counts;
  std::int16_t rate = 0;  // whole percent, 0..100
  std::string rateText;
};

// "00".."99"; a count of 100 or more shows "99", a negative one nothing.
std::string placeCountText(int count);
// "  0".."  9", " 10".." 99", "100"; any other rate nothing.
std::string placeRateText(int rate);

// The texts of one record; the rate is the top three of all runs, rounded
// half to even (1 of 8 gives 12, 3 of 8 gives 38).
PlaceRecordTexts formatPlaceRecord(const PlaceCounts& counts);

// The rate of one record and its text, as formatPlaceRecord gives them.
struct PlaceRate {
  std::int16_t rate = 0;
  std::string text;
};
PlaceRate placeRate(const PlaceCounts& counts);
// The four count texts of one record joined by "-", added to out.
void appendPlaceCounts(std::string& out, const PlaceCounts& counts);

}  // namespace gallopex::card
