/*
 * Reduces each surface's listed time values and race indices of a course-day to one number each by
 * sorting a copy and averaging its top entries.
 */
#include "results/day_track_values.h"

#include "registration/gap_step_sort.h"

namespace gallopex {

std::int16_t dayTrackValueOf(const UpperClassDayLists::List& list, int n) {
  if (n <= 0) return 0;
  // The sort works on a copy so the caller's list keeps its order.
  UpperClassDayLists::List e = list;
  gapStepSortFully(e, n, SortOrder::Descending);
  if (n == 1) return e(1);
  // For example, two or three entries sorted as 12, 8 give (12 + 8) / 2 = 10.
  if (n <= 3) return vb::cint(vb::i16(e(1) + e(2)) / 2.0);
  return vb::cint(vb::i16(e(2) + e(3)) / 2.0);
}

DayTrackValues dayTrackValuesOf(const UpperClassDayLists& lists) {
  DayTrackValues v;
  v.turfValue = dayTrackValueOf(lists.turfValues, lists.turfCount);
  v.dirtValue = dayTrackValueOf(lists.dirtValues, lists.dirtCount);
  v.turfIndex = dayTrackValueOf(lists.turfIndices, lists.turfCount);
  v.dirtIndex = dayTrackValueOf(lists.dirtIndices, lists.dirtCount);
  return v;
}

}  // namespace gallopex
