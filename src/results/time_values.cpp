/*
 * Works out, for one race of a results run, how it is timed and what time value and race index it
 * earns, and keeps per-surface lists of a course-day's upper-class races. timeValuesOfRace does
 * the work. It reads the race kind from the course text, the mean time of runners placed 2 to 4,
 * the venue and the class code. It then looks up base times and class adjustments and derives V
 * and W from them. classAdjustments is shared state across the races of a run. UpperClassDayLists
 * needs startDay before each day's countTimedRace and add calls.
 */
#include "results/time_values.h"

#include "results/history_values.h"
#include "storage/text.h"

namespace gallopex {

RaceKind raceKindOf(std::string_view raceCourseText) {
  const double kind = vb::number(text::mid(raceCourseText, 1, 1));
  // Kind digit 1 is untimed; every other nonzero digit is Other, so only 0 goes on to the surface
  // digit.
  if (kind == 1) return RaceKind::Untimed;
  if (kind != 0) return RaceKind::Other;
  const double surface = vb::number(text::mid(raceCourseText, 2, 1));
  if (surface == 1) return RaceKind::Turf;
  if (surface == 0) return RaceKind::Dirt;
  return RaceKind::Other;
}

double classCodeOf(std::string_view raceClassText) { return vb::number(text::mid(raceClassText, 27, 5)); }

long venueOf(std::string_view raceKey) { return static_cast<long>(vb::number(text::mid(raceKey, 1, 2))); }

std::int16_t runTimeTenths(std::string_view runTime) {
  // Minutes times 600 tenths plus the three-digit seconds-and-tenths part: "1234" gives 600 + 234
  // = 834, that is 1:23.4.
  return vb::i16(600LL * vb::int16Of(text::mid(runTime, 1, 1)) + vb::int16Of(text::mid(runTime, 2, 3)));
}

std::optional<std::int16_t> placedMeanTime(const ResultsRunTables& tables, int race) {
  std::int16_t sum = 0;
  std::int16_t count = 0;
  for (int i = 1; i <= tables.raceRunners(race); ++i) {
    const std::string& runner = tables.runnerStrings(race, i);
    const double placing = vb::number(runnerBytes(runner, 279, 2));
    // The winner and anyone below fourth are left out of the mean.
    if (placing == 2 || placing == 3 || placing == 4) {
      count = vb::i16(count + 1);
      sum = vb::i16(sum + runTimeTenths(runnerBytes(runner, 283, 4)));
    }
  }
  if (count == 0) return std::nullopt;
  // Example: sum 2505 over 2 runners is 1252.5, which rounds to 1252.
  return vb::cint(static_cast<double>(sum) / count);
}

std::int16_t raceValueOf(std::int16_t baseTime, std::int16_t meanTime, float k, std::int16_t c1) {
  // The gap is taken in 16 bits before the float product: B 1000, T 990, k 1.5, c1 3 give 10 x 1.5
  // - 3 = 12.
  const float gap = static_cast<float>(vb::i16(baseTime - meanTime));
  return vb::cint(static_cast<double>(gap) * static_cast<double>(k) - c1);
}

std::int16_t raceIndexOf(std::int16_t raceValue, std::int16_t raceLevel, std::int16_t c2) {
  // kNoValue marks a race without a level.
  if (raceLevel == kNoValue) return raceValue;
  // Example: V 12, level 50, c2 40 give 12 - (50 - 40) = 2.
  return vb::i16(raceValue - vb::i16(raceLevel - c2));
}

RaceTimeValues timeValuesOfRace(const BaseTimeRecord& table, const ResultsRunTables& tables, int race,
                                std::int16_t raceLevel, ClassAdjustments& classAdjustments) {
  RaceTimeValues v;
  const long distance = tables.raceDistance(race);
  v.k = distanceCoefficient(distance);
  const RaceKind kind = raceKindOf(tables.raceCourseText(race));
  // An untimed or unhandled race keeps only k; every other field stays at its default.
  if (!isTimed(kind)) return v;
  const Surface surface = surfaceOf(kind);
  const auto meanTime = placedMeanTime(tables, race);
  const long venue = venueOf(tables.raceKeys(race));
  const double classCode = classCodeOf(tables.raceClassText(race));
  if (const auto b = lookupBaseTime(table, surface, distance, venue)) {
    v.hasBaseTime = true;
    v.baseTime = b->baseTime;
    v.secondBase = b->secondBase;
  }
  // The lookup runs even when there is no base time or mean time, so a class with a row still
  // updates the adjustments that later races inherit.
  if (const auto c = lookupClassAdjustments(table, surface, classCode, venue)) classAdjustments = *c;
  // Without a base time or a placed mean time the race has no time value.
  if (!v.hasBaseTime || !meanTime) return v;
  v.hasRaceValue = true;
  v.raceValue = raceValueOf(v.baseTime, *meanTime, v.k, classAdjustments.first);
  v.raceIndex = raceIndexOf(v.raceValue, raceLevel, classAdjustments.second);
  return v;
}

void UpperClassDayLists::countTimedRace(Surface surface) {
  // Picks the counter of the race's surface so one check serves both.
  int& races = surface == Surface::Turf ? turfRaces : dirtRaces;
  // The limit matches the 12 slots of List; the 13th race raises before the count moves.
  if (races >= 12) vb::raise(vb::kSubscript);
  ++races;
}

void UpperClassDayLists::add(Surface surface, std::int16_t raceValue, std::int16_t raceIndex) {
  if (surface == Surface::Turf) {
    // The count moves first, so the first race lands in slot 1 of the 1-based list.
    ++turfCount;
    turfValues(turfCount) = raceValue;
    turfIndices(turfCount) = raceIndex;
  } else {
    ++dirtCount;
    dirtValues(dirtCount) = raceValue;
    dirtIndices(dirtCount) = raceIndex;
  }
}

}  // namespace gallopex
