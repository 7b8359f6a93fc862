#include "results/old_format_day_groups.h"

namespace gallopex {

DayGroup dayGroupOf(double classCode, std::string_view groupCode) {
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
  const UpperClassDayLists& turf = a.turfCount > 0 ? a : b;
  const UpperClassDayLists& dirt = a.dirtCount > 0 ? a : b;
  DayTrackValues v;
  v.turfValue = dayTrackValueOf(turf.turfValues, turf.turfCount);
  v.turfIndex = dayTrackValueOf(turf.turfIndices, turf.turfCount);
  v.dirtValue = dayTrackValueOf(dirt.dirtValues, dirt.dirtCount);
  v.dirtIndex = dayTrackValueOf(dirt.dirtIndices, dirt.dirtCount);
  return v;
}

}  // namespace gallopex
