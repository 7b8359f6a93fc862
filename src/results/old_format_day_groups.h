#pragma once
// The day values of an old-format course-day. Where the current format
// lists every timed race of class code 4 or more per surface, the old
// format keeps two groups per surface by the race's group code (line byte
// 102, the record's raceLine378): group A for "0", "1" or a blank, group B
// for "2". A surface takes its day values from group A, or from group B
// when A is empty; a race of class 4 or more with any other code joins no
// group and has no race value.

#include <cstdint>
#include <string>
#include <string_view>

#include "results/day_track_values.h"
#include "results/results_run_tables.h"
#include "results/time_values.h"

namespace gallopex {

enum class DayGroup { None, A, B, Refused };

// The group of a timed race by its class code and group code.
DayGroup dayGroupOf(double classCode, std::string_view groupCode);

struct OldFormatDayGroups {
  UpperClassDayLists a;
  UpperClassDayLists b;

  void startDay() {
    a.startDay();
    b.startDay();
  }
  // Files a timed race that has a race value; a 13th race in one group of
  // a surface is error 9.
  void add(DayGroup group, Surface surface, std::int16_t raceValue, std::int16_t raceIndex);
  // The four day values; a surface with both groups empty gets 0.
  DayTrackValues dayValues() const;
};

// The old format's grouping for the index pass, by each race's group code.
class OldFormatDayGrouping final : public DayGrouping {
 public:
  // groupCodes: line byte 102 of each race of the run.
  explicit OldFormatDayGrouping(const vb::Array<std::string, 1, kRunRaces>& groupCodes) : groupCodes_(groupCodes) {}
  void startDay() override { groups_.startDay(); }
  bool take(int race, double classCode, Surface surface, std::int16_t raceValue, std::int16_t raceIndex) override {
    const DayGroup group = dayGroupOf(classCode, groupCodes_(race));
    groups_.add(group, surface, raceValue, raceIndex);
    return group != DayGroup::Refused;
  }
  DayTrackValues dayValues() const override { return groups_.dayValues(); }

 private:
  const vb::Array<std::string, 1, kRunRaces>& groupCodes_;
  OldFormatDayGroups groups_;
};

}  // namespace gallopex
