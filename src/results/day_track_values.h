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

// How a results format gathers the races of a course-day that give its day
// track values. The index pass hands it every race that has a race value.
class DayGrouping {
 public:
  virtual ~DayGrouping() = default;
  virtual void startDay() = 0;
  // Takes race r of the run (its class code, surface, race value and race
  // index) into the course-day's lists; false when the format refuses the
  // race its race value.
  virtual bool take(int race, double classCode, Surface surface, std::int16_t raceValue,
                    std::int16_t raceIndex) = 0;
  virtual DayTrackValues dayValues() const = 0;
  // Counts a timed race of the course-day, before its runners are looked at.
  virtual void countTimedRace(Surface) {}
};

// The current format's grouping: every race of class code 4 or more, per
// surface.
class UpperClassDayGrouping final : public DayGrouping {
 public:
  void startDay() override { lists_.startDay(); }
  bool take(int, double classCode, Surface surface, std::int16_t raceValue, std::int16_t raceIndex) override {
    if (classCode >= 4) lists_.add(surface, raceValue, raceIndex);
    return true;
  }
  DayTrackValues dayValues() const override { return dayTrackValuesOf(lists_); }
  // A course-day holds 12 timed races of one surface.
  void countTimedRace(Surface surface) override { lists_.countTimedRace(surface); }

 private:
  UpperClassDayLists lists_;
};

}  // namespace gallopex
