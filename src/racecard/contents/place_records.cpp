#include "racecard/contents/place_records.h"

#include "storage/vb_runtime.h"

namespace gallopex::card {

// Both texts are written digit by digit: a card formats eight records for
// each runner.
std::string placeCountText(int count) {
  if (count < 0) return {};
  if (count > 99) count = 99;
  return {static_cast<char>('0' + count / 10), static_cast<char>('0' + count % 10)};
}

std::string placeRateText(int rate) {
  if (rate < 0 || rate > 100) return {};
  if (rate == 100) return "100";
  return {' ', rate < 10 ? ' ' : static_cast<char>('0' + rate / 10), static_cast<char>('0' + rate % 10)};
}

PlaceRecordTexts formatPlaceRecord(const PlaceCounts& counts) {
  PlaceRecordTexts t;
  for (std::size_t p = 0; p < 4; ++p) t.counts[p] = placeCountText(counts[p]);
  const std::int16_t top = vb::i16(vb::i16(counts[0] + counts[1]) + counts[2]);
  if (top > 0) {
    t.rate = vb::cint(static_cast<double>(top) / (static_cast<double>(top) + counts[3]) * 100.0);
  }
  t.rateText = top < 0 ? std::string() : placeRateText(t.rate);
  return t;
}

}  // namespace gallopex::card
