/*
 * Turns a horse's horse-work bucket counters into the fixed-width text cells of the day record:
 * one count cell per place and one rate cell per bucket. When the horse has no record, every cell
 * is filled with zeros instead.
 */
#include "racecard_registration/figures/work_buckets.h"

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

std::string bucketCountText(std::int16_t count) {
  // A negative counter is shown by its magnitude.
  return text::fixedWidth(std::to_string(count < 0 ? -count : count), 2);
}

std::string bucketRateText(std::int16_t first, std::int16_t second, std::int16_t third, std::int16_t other) {
  const std::int16_t placed = vb::i16(static_cast<long long>(first) + second + third);
  // This check comes before the division, so a bucket with no runs never reaches it.
  if (placed == 0) return "  0";
  const std::int16_t all = vb::i16(static_cast<long long>(placed) + other);
  // Three placed in 8 runs gives 37.5 → 38 per cent, shown as " 38".
  const std::int16_t q = vb::cint(vb::divide(placed, all) * 100.0);
  return text::rightAligned(std::to_string(q), 3);
}

BucketCells bucketCells(const BucketCounters& counters) {
  BucketCells cells;
  for (int g = 0; g < 2; ++g) {
    for (int b = 0; b < 7; ++b) {
      const auto& c = counters[g][b];
      for (int p = 0; p < 4; ++p) cells.counts[g][b][p] = bucketCountText(c[p]);
      cells.rates[g][b] = bucketRateText(c[0], c[1], c[2], c[3]);
    }
  }
  return cells;
}

BucketCells noRecordBucketCells() {
  BucketCells cells;
  for (int g = 0; g < 2; ++g) {
    for (int b = 0; b < 7; ++b) {
      for (int p = 0; p < 4; ++p) cells.counts[g][b][p] = "00";
      cells.rates[g][b] = "  0";
    }
  }
  return cells;
}

}  // namespace gallopex::figures
