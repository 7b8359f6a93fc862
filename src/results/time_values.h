#pragma once
// Per-race time values of the index pass: the race's kind, its placed mean
// time, base times, time value and race index, and the course-day's lists
// of the upper-class races that the day track values come from.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "results/base_times.h"
#include "results/results_run_tables.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// How the pass treats a race: timed on turf or dirt, a race that is not
// timed (race-kind digit 1), or one it has no rule for.
enum class RaceKind { Turf, Dirt, Untimed, Other };

// From the race's course text (race byte 26, then bytes 116-119): the
// race-kind digit and, for kind 0, the surface digit, read as numbers.
RaceKind raceKindOf(std::string_view raceCourseText);
inline bool isTimed(RaceKind kind) { return kind == RaceKind::Turf || kind == RaceKind::Dirt; }
inline Surface surfaceOf(RaceKind kind) { return kind == RaceKind::Turf ? Surface::Turf : Surface::Dirt; }

// The class code of a race (race bytes 101-105) from its class text (bytes 75-115).
double classCodeOf(std::string_view raceClassText);
// The venue column of a race (the first two digits of its RaceKey).
long venueOf(std::string_view raceKey);

// Run time of a runner in tenths of a second from its 4-digit m s s d text.
std::int16_t runTimeTenths(std::string_view runTime);

// The mean run time (tenths, half to even) of the race's runners placed 2
// to 4; nothing when it has none.
std::optional<std::int16_t> placedMeanTime(const ResultsRunTables& tables, int race);

// V = (B - T) x k - c1, the product taken in single precision as the
// coefficient is, rounded half to even.
std::int16_t raceValueOf(std::int16_t baseTime, std::int16_t meanTime, float k, std::int16_t c1);
// W = V - (level - c2); V itself when the race has no level.
std::int16_t raceIndexOf(std::int16_t raceValue, std::int16_t raceLevel, std::int16_t c2);

// What the pass keeps of a race for its second part.
struct RaceTimeValues {
  float k = 0.0f;               // distance coefficient
  bool hasBaseTime = false;     // the distance has a row in the base-time table
  std::int16_t baseTime = 0;    // B
  std::int16_t secondBase = 0;  // B2
  bool hasRaceValue = false;    // B and a placed mean time were there
  std::int16_t raceValue = 0;   // V, 0 without one
  std::int16_t raceIndex = 0;   // W, 0 without one
};

// The time values of race r of the run. classAdjustments carries c1 and
// c2 from race to race: a class without a row keeps the last ones.
RaceTimeValues timeValuesOfRace(const BaseTimeRecord& table, const ResultsRunTables& tables, int race,
                                std::int16_t raceLevel, ClassAdjustments& classAdjustments);

// The course-day's time values and indices of its timed races of class
// code 4 or more, per surface, in race order.
struct UpperClassDayLists {
  using List = vb::Array<std::int16_t, 1, 12>;
  List turfValues, turfIndices, dirtValues, dirtIndices;
  int turfCount = 0;
  int dirtCount = 0;
  // Timed races of the course-day per surface, listed or not: 12 at most.
  int turfRaces = 0;
  int dirtRaces = 0;

  void startDay() { turfCount = dirtCount = turfRaces = dirtRaces = 0; }
  // Counts a timed race of the course-day; a 13th of one surface is error 9.
  void countTimedRace(Surface surface);
  // A 13th race of one surface is error 9.
  void add(Surface surface, std::int16_t raceValue, std::int16_t raceIndex);
};

}  // namespace gallopex
