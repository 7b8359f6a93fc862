/*
 * Turns one race's win odds into popularity ranks. Horses 1..n and their odds are copied into
 * 1-based arrays, the odds are sorted ascending with the horse numbers carried along, and the
 * positive odds are then counted in sorted order.
 */
#include "racecard/popularity_ranking.h"

#include "registration/gap_step_sort.h"
#include "storage/vb_runtime.h"

namespace gallopex {

RaceRanks popularityRanking(const RaceOdds& odds, int n) {
  if (n < 0 || n > 18) vb::raise(vb::kSubscript);
  RaceRanks ranks{};
  if (n == 0) return ranks;
  vb::Array<float, 1, 18> work;
  vb::Array<std::int16_t, 1, 18> horse;
  for (int h = 1; h <= n; ++h) {
    work(h) = odds[static_cast<std::size_t>(h - 1)];
    horse(h) = static_cast<std::int16_t>(h);
  }
  gapStepSort(work, n, SortOrder::Ascending, horse);
  gapStepSort(work, n, SortOrder::Ascending, horse);
  std::int16_t rank = 0;
  for (int p = 1; p <= n; ++p) {
    // Odds of 0 or less sort first and do not advance the count, so the lowest positive odds still
    // take rank 1.
    if (work(p) > 0) ++rank;
    ranks[static_cast<std::size_t>(horse(p) - 1)] = work(p) > 0 ? rank : std::int16_t{0};
  }
  return ranks;
}

}  // namespace gallopex
