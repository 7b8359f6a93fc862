#include "racecard/contents/sp_column.h"

#include "racecard/contents/card_texts.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

std::string spLine(std::int16_t v) { return v == -666 ? "---" : decimal(v); }

PlaceRecordGroups groups(const RaceCardDayRecord& day, const TextField& buckets, int i) {
  // The runner's 28 cells lie a column of the table apart from each other:
  // the first is found (and the runner checked) as any field is, the others
  // by that step.
  const int first = buckets.at(2, i, 1);
  const int step = buckets.width * buckets.d1.count;
  const auto count = [&](int b, int p) {
    return wholeNumber(day.span(first + step * (D::bucketCell(b, p) - 1), buckets.width));
  };
  PlaceRecordGroups sums{};
  for (int p = 1; p <= 4; ++p) {
    const auto at = static_cast<std::size_t>(p - 1);
    sums[1][at] = vb::i16(vb::i16(count(1, p) + count(2, p)) + count(3, p));
    sums[2][at] = vb::i16(count(4, p) + count(5, p));
    sums[3][at] = count(6, p);
    sums[4][at] = count(7, p);
  }
  return sums;
}

}  // namespace

std::string spColumnText(const RaceCardDayRecord& day, int i) {
  return spLine(day.get(D::spIndex, i)) + "\n" + spLine(day.get(D::runnerInt3865, i));
}

int rankGroup(int rank) {
  if (rank >= 1 && rank <= 3) return 1;
  if (rank >= 4 && rank <= 7) return 2;
  if (rank >= 8 && rank <= 10) return 3;
  return 4;
}

PlaceRecordGroups predictionPlaceGroups(const RaceCardDayRecord& day, int i) {
  return groups(day, D::predictionBucketCounts, i);
}

PlaceRecordGroups popularityPlaceGroups(const RaceCardDayRecord& day, int i) {
  return groups(day, D::popularityBucketCounts, i);
}

}  // namespace gallopex::card
