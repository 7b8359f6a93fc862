/*
 * Chooses a race's overall and longshot picks. Every runner that is not scratched is filed by
 * popularity. The three most popular are ordered to find the one to pin, and the seven most
 * popular are then ordered and filtered by the weeks and running-style settings.
 */
#include "racecard/contents/picks.h"

#include <utility>

#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

template <std::size_t N>
void exchangeStep(std::array<PickEntry, N>& list, std::size_t j, std::size_t k) {
  // Swapping when j ranks below k moves the better entry to the lower index, so each ordering runs
  // best first.
  if (ranksBelow(list[j], list[k])) std::swap(list[j], list[k]);
}

}  // namespace

bool ranksBelow(const PickEntry& a, const PickEntry& b) {
  if (a.index != b.index) return a.index < b.index;  // none is below every figure
  return a.spIndex < b.spIndex;
}

void orderLeadingTrio(std::array<PickEntry, 4>& trio) {
  // These three steps sort three entries completely: after (1,3) and (1,2), the best entry sits at
  // 1.
  exchangeStep(trio, 1, 3);
  exchangeStep(trio, 1, 2);
  exchangeStep(trio, 2, 3);
}

void orderFavourites(std::array<PickEntry, 8>& list) {
  for (std::size_t gap = 4; gap >= 1; --gap)
    for (std::size_t j = 1; j + gap <= 7; ++j) exchangeStep(list, j, j + gap);
}

Picks composePicks(const PicksInput& in) {
  Picks out;
  const auto popularity = [&](int horse) { return in.odds.get(OddsLayout::popularity, in.raceColumn, horse); };
  std::array<PickEntry, 8> favourites{};
  std::array<PickEntry, 4> trio{};
  std::size_t longshots = 0;
  for (int i = 1; i <= in.runnerCount; ++i) {
    if (in.odds.get(OddsLayout::winOdds, in.raceColumn, i) == kOddsScratched) continue;
    const std::int16_t p = popularity(i);
    if (p >= 1 && p <= 7) {
      const PickEntry e{in.overallIndex.at(static_cast<std::size_t>(i - 1)), static_cast<std::int16_t>(i),
                        in.day.get(D::spIndex, i)};
      // A later runner with the same popularity replaces an earlier one.
      favourites[static_cast<std::size_t>(p)] = e;
      if (p <= 3) trio[static_cast<std::size_t>(p)] = e;
    } else if (p >= 8 && p <= 18) {
      const std::int16_t mark = in.day.get(D::spMark, i);
      // Beyond four, further longshots are dropped in horse-number order.
      if (mark >= 1 && mark <= 4 && longshots < out.longshots.size())
        out.longshots[longshots++] = static_cast<std::int16_t>(i);
    }
  }

  out.favouriteFound = favourites[1].horse != 0;
  if (out.favouriteFound) {
    orderLeadingTrio(trio);
    // Only a runner with a figure is pinned: one without ranks after them all.
    if (trio[1].horse > 0 && trio[1].index) favourites.at(static_cast<std::size_t>(popularity(trio[1].horse))).index = 1000;
    orderFavourites(favourites);
  }

  out.candidateFirst = favourites[1].horse != 0;
  const std::int16_t classCode = vb::int16Of(in.day.text(D::classCode));
  const std::string_view category = in.day.text(D::categoryCode);
  out.racePicked = classCode != 1 && classCode != 2 && category.size() == 1 && category[0] >= '1' && category[0] <= '7';
  if (!out.racePicked) {
    out.longshots = {};
    return out;
  }
  if (!out.candidateFirst) return out;
  std::size_t picked = 0;
  for (std::size_t k = 1; k <= 7; ++k) {
    const std::int16_t h = favourites[k].horse;
    if (h == 0) continue;
    const std::int16_t weeks = in.day.get(D::weeksBetweenRuns, h, 0);
    const std::int16_t style = vb::i16(in.day.get(D::runningStyleValue, h) - 100);
    // A runningStyleValue of 130 gives a style of 30. The runner is kept only when 30 exceeds
    // kyakusitu and its weeks are under nakashuu.
    if (weeks < in.settings.nakashuu && style > in.settings.kyakusitu) out.overall[picked++] = h;
  }
  return out;
}

}  // namespace gallopex::card
