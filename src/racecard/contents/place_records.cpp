#include "racecard/contents/place_records.h"

#include "storage/vb_runtime.h"

namespace gallopex::card {

// Both texts are written digit by digit: a card formats eight records for
// each runner.
namespace {

// A count as two digits (99 at most) added to out; a negative one adds nothing.
void appendPlaceCount(std::string& out, int count) {
  if (count < 0) return;
  if (count > 99) count = 99;
  out += static_cast<char>('0' + count / 10);
  out += static_cast<char>('0' + count % 10);
}

}  // namespace

std::string placeCountText(int count) {
  std::string text;
  appendPlaceCount(text, count);
  return text;
}

std::string placeRateText(int rate) {
  if (rate < 0 || rate > 100) return {};
  if (rate == 100) return "100";
  return {' ', rate < 10 ? ' ' : static_cast<char>('0' + rate / 10), static_cast<char>('0' + rate % 10)};
}

PlaceRecordTexts formatPlaceRecord(const PlaceCounts& counts) {
  PlaceRecordTexts t;
  for (std::size_t p = 0; p < 4; ++p) t.counts[p] = placeCountText(counts[p]);
  PlaceRate r = placeRate(counts);
  t.rate = r.rate;
  t.rateText = std::move(r.text);
  return t;
}

PlaceRate placeRate(const PlaceCounts& counts) {
  PlaceRate r;
  const std::int16_t top = vb::i16(vb::i16(counts[0] + counts[1]) + counts[2]);
  if (top > 0) r.rate = vb::cint(static_cast<double>(top) / (static_cast<double>(top) + counts[3]) * 100.0);
  if (top >= 0) r.text = placeRateText(r.rate);
  return r;
}

void appendPlaceCounts(std::string& out, const PlaceCounts& counts) {
  for (std::size_t p = 0; p < 4; ++p) {
    if (p) out += '-';
    appendPlaceCount(out, counts[p]);
  }
}

}  // namespace gallopex::card
