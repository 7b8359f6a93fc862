/*
 * Implements the ranking helpers over runners 1..18 and a byte-width cut of Shift-JIS text that
 * never keeps half a double-byte character.
 */
#include "racecard_registration/figures/figure_rules.h"

#include <limits>

#include "storage/text.h"

namespace gallopex::figures {

RunnerRanks ranksOf(const RunnerOrder& order, int n) {
  RunnerRanks ranks;
  // Inverts the order: order(1) = 7 gives ranks(7) = 1.
  for (int k = 1; k <= n; ++k) ranks(order(k)) = static_cast<std::int16_t>(k);
  return ranks;
}

RunnerOrder orderFiguresHighestFirst(const RunnerValues<std::int16_t>& figures, int n) {
  RunnerValues<std::int32_t> keys;
  for (int i = 1; i <= 18; ++i) {
    const int v = figures(i);
    // Sentinels become the lowest int32, so a descending sort puts them after every real figure,
    // even a real -50.
    keys(i) = isIndexSentinel(v) ? std::numeric_limits<std::int32_t>::min() : v;
  }
  return orderByGapSort(keys, n, SortOrder::Descending);
}

std::string sjisLeft(std::string_view sjis, int width) {
  std::string out;
  out.reserve(static_cast<std::size_t>(width));
  std::size_t i = 0;
  while (static_cast<int>(out.size()) < width && i < sjis.size()) {
    const bool lead = text::isSjisLeadByte(static_cast<unsigned char>(sjis[i]));
    // A lead byte at the very end has no trail byte and is copied alone.
    if (lead && i + 1 < sjis.size()) {
      // Stops rather than copy half a character. Example: width 10, nine bytes copied, then a
      // double-byte character; the resize fills byte 10 with a blank.
      if (static_cast<int>(out.size()) + 2 > width) break;
      out.append(sjis.substr(i, 2));
      i += 2;
    } else {
      out.push_back(sjis[i]);
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace gallopex::figures
