/*
 * Classifies an old-format race into day group A or B by its class code and group code, files
 * timed races into the chosen group, and takes each surface's day values from group A, or from
 * group B when A has none of that surface.
 */
#include "results/old_format_day_groups.h"

namespace gallopex {

DayGroup dayGroupOf(double classCode, std::string_view groupCode) {
  // Races below class 4 join no group, and add files nothing for them.
  if (classCode < 4) return DayGroup::None;
  if (groupCode == "0" || groupCode == "1" || groupCode == " ") return DayGroup::A;
  if (groupCode == "2") return DayGroup::B;
  return DayGroup::Refused;
}

void OldFormatDayGroups::add(DayGroup group, Surface surface, std::int16_t raceValue, std::int16_t raceIndex) {
  if (group == DayGroup::A) a.add(surface, raceValue, raceIndex);
  if (group == DayGroup::B) b.add(surface, raceValue, raceIndex);
}

DayTrackValues OldFormatDayGroups::dayValues() const {
  // Each surface from group A, or from group B when A has none of it.
  const DayTrackValues turf = dayTrackValuesOf(a.turfCount > 0 ? a : b);
  const DayTrackValues dirt = dayTrackValuesOf(a.dirtCount > 0 ? a : b);
  return {.turfValue = turf.turfValue,
          .turfIndex = turf.turfIndex,
          .dirtValue = dirt.dirtValue,
          .dirtIndex = dirt.dirtIndex};
}

}  // namespace gallopex
