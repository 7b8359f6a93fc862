#include "racecard/contents/place_records.h"

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

std::string placeCountText(int count) {
  if (count < 0) return {};
  return text::zeroPadded(count > 99 ? 99 : count, 2);
}

std::string placeRateText(int rate) {
  if (rate < 0 || rate > 100) return {};
  return text::rightAligned(std::to_string(rate), 3);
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
