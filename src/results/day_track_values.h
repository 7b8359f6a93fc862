#pragma once
// The day track values of a course-day: per surface, how the times of its
// races of class code 4 or more stood against their base times, from their
// time values and from their race indices.

#include <cstdint>

#include "results/time_values.h"

namespace gallopex {

struct DayTrackValues {
  std::int16_t turfValue = 0;
  std::int16_t turfIndex = 0;
  std::int16_t dirtValue = 0;
  std::int16_t dirtIndex = 0;
};

// One day track value from the first n entries of a list: sorted highest
// first, the mean of the 2nd and 3rd with four or more entries, of the 1st
// and 2nd with two or three, the entry itself with one; 0 with none.
std::int16_t dayTrackValueOf(const UpperClassDayLists::List& list, int n);

// The four values of a course-day. A surface without a listed race gets 0
// (no correction) rather than another course-day's values.
DayTrackValues dayTrackValuesOf(const UpperClassDayLists& lists);

}  // namespace gallopex
