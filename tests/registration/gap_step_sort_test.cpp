/*
 * Checks gapStepSort and gapStepSortFully on 1-based vectors whose slot 0 is ignored. For lengths
 * such as 4 and 7 a single run does not fully order the list, while for each listed length a
 * reversed list does come out ordered. A companion vector is permuted along with the keys and
 * equal keys are not swapped. Repeating the run gives the full order, and a length of 0 throws
 * vb::Error with kDivisionByZero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "registration/gap_step_sort.h"

namespace gallopex {
namespace {

// 1-based list: element 0 is unused.
template <class T>
std::vector<T> list(std::initializer_list<T> v) {
  // Size n + 1, so list({a, b}) gives {T{}, a, b}, because the copy starts at index 1.
  std::vector<T> out(v.size() + 1);
  std::copy(v.begin(), v.end(), out.begin() + 1);
  return out;
}

TEST(GapStepSort, LeavesTheOrderOfItsSweeps) {
  struct Case { std::vector<int> in; SortOrder order; std::vector<int> out; };
  const std::vector<Case> cases = {
      {list({10, 30, 20, 40}), SortOrder::Descending, list({40, 20, 30, 10})},
      {list({0, 30, 40, 10, 20, 50, 60}), SortOrder::Descending, list({60, 50, 40, 20, 30, 10, 0})},
      {list({5}), SortOrder::Ascending, list({5})},
  };
  for (auto c : cases) {
    // The count leaves out slot 0, so the first case passes 4.
    gapStepSort(c.in, static_cast<long>(c.in.size()) - 1, c.order);
    EXPECT_EQ(c.in, c.out);
  }
  auto f = list({4.0f, 1.5f, 3.2f, 2.1f});
  gapStepSort(f, 4, SortOrder::Ascending);
  // One ascending run over these four floats leaves 3.2 ahead of 2.1.
  EXPECT_EQ(f, list({1.5f, 3.2f, 2.1f, 4.0f}));
}

TEST(GapStepSort, MovesCompanionsAndNeverSwapsEqualKeys) {
  auto keys = list({2, 1, 2, 1});
  auto who = list({'a', 'b', 'c', 'd'});
  gapStepSort(keys, 4, SortOrder::Ascending, who);
  // Four keys are not always fully ordered by one run.
  EXPECT_EQ(keys, list({1, 2, 1, 2}));
  EXPECT_EQ(who, list({'b', 'a', 'd', 'c'}));
}

TEST(GapStepSort, RepeatingOrdersFullyAndZeroLengthIsError11) {
  auto keys = list({10, 30, 20, 40});
  gapStepSortFully(keys, 4, SortOrder::Descending);
  EXPECT_EQ(keys, list({40, 30, 20, 10}));
  // Lengths that one run always orders fully, checked on reversed lists.
  for (int n : {2, 3, 5, 6, 10, 12, 13, 17, 18}) {
    std::vector<int> v(static_cast<std::size_t>(n) + 1);
    // Fills n - 1 down to 0, so n = 5 gives {0, 4, 3, 2, 1, 0} counting the unused slot 0.
    for (int i = 1; i <= n; ++i) v[static_cast<std::size_t>(i)] = n - i;
    gapStepSort(v, n, SortOrder::Ascending);
    for (int i = 1; i < n; ++i) EXPECT_LE(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i) + 1]) << n;
  }
  std::vector<int> empty{0};
  try {
    gapStepSort(empty, 0, SortOrder::Ascending);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kDivisionByZero);
  }
}

}  // namespace
}  // namespace gallopex
