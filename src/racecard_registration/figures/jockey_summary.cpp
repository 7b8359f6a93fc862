/*
 * Builds a runner's fixed-width jockey text and jockey rate from the jockey's stored flat counts,
 * and ranks the runners of a race by that rate.
 */
#include "racecard_registration/figures/jockey_summary.h"

#include "storage/text.h"

namespace gallopex::figures {

namespace {
constexpr int kNameBytes = 10;
}

JockeySummary unregisteredJockey(std::string_view cardJockeyName) {
  // 10 name bytes plus 32 "0" make the 42-byte text; the rate stays 0.
  return {sjisLeft(cardJockeyName, kNameBytes) + std::string(32, '0'), 0.0f};
}

JockeySummary registeredJockey(std::string_view cardJockeyName, const JockeyFlatCounts& counts) {
  JockeySummary out;
  out.text = sjisLeft(cardJockeyName, kNameBytes);
  // Four 3-byte and four 4-byte counts, then four blanks, after the 10-byte name: 10 + 12 + 16 + 4
  // = 42.
  for (auto c : counts.thisYear) out.text += text::fixedWidth(c, 3);
  for (auto c : counts.career) out.text += text::fixedWidth(c, 4);
  out.text += "    ";

  const std::int16_t f = vb::int16Of(counts.career[0]);
  const std::int16_t s = vb::int16Of(counts.career[1]);
  const std::int16_t t = vb::int16Of(counts.career[2]);
  const std::int16_t o = vb::int16Of(counts.career[3]);
  // The sums are widened before i16 narrows them, so an overflow is seen on the true sum.
  const std::int16_t placed = vb::i16(static_cast<long long>(f) + s + t);
  const std::int16_t all = vb::i16(static_cast<long long>(placed) + o);
  // Negated so the ascending sort puts the highest top-three rate first; 30 placed of 120 runs
  // gives -0.25.
  out.rate = all == 0 ? 0.0f : static_cast<float>(static_cast<double>(placed) / all * -1.0);
  return out;
}

RunnerRanks rankJockeys(const RunnerValues<float>& rates, int n) {
  return ranksOf(orderByGapSort(rates, n, SortOrder::Ascending), n);
}

}  // namespace gallopex::figures
