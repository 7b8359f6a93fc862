#pragma once
// Rules shared by the per-runner figures of the race-card registration:
// the index sentinels, the ranking of a race's runners with the gap
// procedure, and the cut of a Shift-JIS name to a byte width.

#include <cstdint>
#include <string>
#include <string_view>

#include "registration/gap_step_sort.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

// Stored index values that stand for "no figure".
inline constexpr std::int16_t kNoTime = -555;
inline constexpr std::int16_t kNoValue = -666;
inline constexpr std::int16_t kExcluded = -777;
inline constexpr std::int16_t kNone = -888;
inline constexpr std::int16_t kSentinel999 = -999;

// Whether v is one of the index sentinels (-555, -666, -777, -888, -999).
constexpr bool isIndexSentinel(int v) {
  return v == kNoTime || v == kNoValue || v == kExcluded || v == kNone || v == kSentinel999;
}

// Per-runner values of one race, runners 1..18.
template <class T>
using RunnerValues = vb::Array<T, 1, 18>;
using RunnerRanks = vb::Array<std::int16_t, 1, 18>;

// The runner numbers of a race in ranked order: order(k) is the runner at
// place k.
using RunnerOrder = vb::Array<std::int16_t, 1, 18>;

// Orders runners 1..n by their values with the gap procedure run twice in
// succession (the second run on the order the first left). Ascending puts
// the smallest value first, Descending the largest; equal values end in
// the order the procedure leaves them. n = 0 is error 11.
template <class T>
RunnerOrder orderByGapSort(const RunnerValues<T>& values, int n, SortOrder order) {
  if (n > 18) vb::raise(vb::kSubscript);
  RunnerValues<T> keys = values;
  RunnerOrder x;
  for (int k = 1; k <= 18; ++k) x(k) = static_cast<std::int16_t>(k);
  gapStepSort(keys, n, order, x);
  gapStepSort(keys, n, order, x);
  return x;
}

// The rank of each runner 1..n in an order: rank(order(k)) = k. Places
// beyond n stay 0.
RunnerRanks ranksOf(const RunnerOrder& order, int n);

// Ranks 1..n by a figure, highest first. A sentinel never counts as a
// figure: it ranks below every real value (all sentinels alike).
RunnerOrder orderFiguresHighestFirst(const RunnerValues<std::int16_t>& figures, int n);

// The first width bytes of Shift-JIS text, blank-padded; when the cut
// would split a double-byte character, its first byte becomes a blank.
std::string sjisLeft(std::string_view sjis, int width);

}  // namespace gallopex::figures
