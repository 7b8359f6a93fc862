#pragma once
// The one sorting procedure of the registrations: one sweep per gap, the
// gap falling by one from about half the list down to 1. It does not always
// order a list fully; the order it leaves is the result that ranks, levels
// and day values are derived from.
//
// keys and companions are 1-based: element i of a list is list[i], with
// list[0] unused (vb::Array<T, 1, N> or any indexable with operator[] /
// operator()). The same positions are exchanged in every companion.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "storage/vb_runtime.h"

namespace gallopex {

enum class SortOrder { Ascending, Descending };

namespace detail {
template <class L>
decltype(auto) element(L& list, long i) {
  if constexpr (requires { list(i); }) return list(i);
  else return list[i];
}
}  // namespace detail

// One run of the procedure over keys(1..n); returns whether it exchanged
// anything. n = 0 raises error 11: the first pass count divides by a zero gap.
template <class Keys, class... Companions>
bool gapStepSort(Keys& keys, long n, SortOrder order, Companions&... companions) {
  long gap = static_cast<long>(vb::roundHalfEven((n + 1) / 2.0));
  if (gap < 1) vb::raise(vb::kDivisionByZero);
  bool exchanged = false;
  for (; gap >= 1; --gap) {
    const long passes = static_cast<long>(vb::roundHalfEven(static_cast<double>(n + 1) / gap)) - 1;
    long u = 1;
    for (long p = 0; p < passes; ++p, u += gap) {
      const long hi = std::min(u + gap - 1, n - gap);
      for (long j = u; j <= hi; ++j) {
        auto& a = detail::element(keys, j);
        auto& b = detail::element(keys, j + gap);
        if (order == SortOrder::Ascending ? (a > b) : (a < b)) {
          std::swap(a, b);
          (std::swap(detail::element(companions, j), detail::element(companions, j + gap)), ...);
          exchanged = true;
        }
      }
    }
  }
  return exchanged;
}

// Repeats the procedure until a run exchanges nothing, so the list ends
// fully ordered; ties keep the order the procedure leaves.
template <class Keys, class... Companions>
void gapStepSortFully(Keys& keys, long n, SortOrder order, Companions&... companions) {
  while (gapStepSort(keys, n, order, companions...)) {
  }
}

}  // namespace gallopex
