#pragma once
// Per-runner indices of the second part of the index pass: speed index,
// last-three-furlong index, pace index, pace-level and pace-day indices,
// and the speed value that goes to the horse's history.

#include <cstdint>
#include <string_view>

#include "results/day_track_values.h"
#include "results/history_values.h"
#include "results/results_run_tables.h"
#include "results/time_values.h"
#include "storage/results_record.h"

namespace gallopex {

// Class pace adjustment and floor; a class without an entry keeps the pair
// of the race before.
struct ClassPace {
  std::int16_t adjustment = 0;
  std::int16_t floor = 0;
};
void updateClassPace(ClassPace& pace, double classCode);

// What one timed race gives its runners' indices.
struct SpeedRace {
  std::int16_t baseTime = 0;    // B
  std::int16_t secondBase = 0;  // B2
  std::int16_t distance = 0;    // metres
  float k = 0.0f;               // distance coefficient
  std::int16_t dayIndex = 0;    // D: the day track index of the surface
  std::int16_t dayValue = 0;    // E: the day track value of the surface
  ClassPace pace;
};

struct RunnerIndices {
  bool timed = false;  // false: every index is kNoTime
  std::int16_t speed = kNoTime;
  std::int16_t threeF = kNoTime;
  std::int16_t pace = kNoTime;
  std::int16_t paceLevel = kNoTime;
  std::int16_t workSpeed = kNoTime;  // for the horse's history
};

// The indices of a runner from its run time and last-three-furlong texts;
// a blank time or a blank last three furlongs gives no index.
RunnerIndices runnerIndicesOf(const SpeedRace& race, std::string_view runTime, std::string_view last3F);

// Whether a corner code (runner bytes 305-306) marks a front runner (1-7 or 41-47).
bool isFrontRunner(std::string_view cornerCode);

// Sets the computed members of race r's record (runners 1..N and the race
// members) and the runners' horse-work speed values.
struct RaceIndexInputs {
  RaceKind kind = RaceKind::Other;
  const RaceTimeValues* time = nullptr;
  DayTrackValues day;
  ClassPace pace;
  std::int16_t raceLevel = 0;
};
void fillRaceIndices(ResultsRecord& record, const ResultsRunTables& tables, int race, const RaceIndexInputs& in,
                     const RaceValues& predictedValues, const RaceValues& predictedRanks,
                     WorkSpeedValues& workSpeedValues);

}  // namespace gallopex
