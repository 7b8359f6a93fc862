#pragma once
// The tables a results registration run keeps while it reads the race and
// runner lines, and that the index pass, the odds statistics and the
// horse-work update read afterwards. Indexed by race ordinal (the race
// line's position in the run, from 1) and runner number (1..18).

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/vb_runtime.h"

namespace gallopex {

inline constexpr int kRunCourseDays = 8;   // course-days one run holds
inline constexpr int kRunRaces = 96;       // race lines one run holds
inline constexpr int kPassRaces = 36;      // races the pass's per-runner tables hold
inline constexpr int kRaceRunners = 18;    // runners of one race

// Per race and runner: bytes 23-472 of the runner line (450 bytes, raw
// Shift-JIS). Byte p of the runner line is character p - 22 of the entry.
using RunnerStrings = vb::Array2<std::string, 1, kRunRaces, 1, kRaceRunners>;
// Per race: the RaceKey (entry 0 never holds a key).
using RaceKeys = vb::Array<std::string, 0, kRunRaces>;
// Per runner of the race at hand: the speed value handed to the horse's history.
using WorkSpeedValues = vb::Array<std::int16_t, 1, kRaceRunners>;
// Per race of the pass and runner: predicted values and predicted ranks.
using PredictedTable = vb::Array2<std::int16_t, 1, kPassRaces, 1, kRaceRunners>;

struct ResultsRunTables {
  std::int16_t courseDayCount = 0;
  vb::Array<std::string, 1, kRunCourseDays> courseDayKey;  // MeetingKey
  vb::Array<std::int16_t, 1, kRunCourseDays> courseDayFirstRace;
  vb::Array<std::int16_t, 1, kRunCourseDays> courseDayRaceCount;
  std::int16_t raceCount = 0;

  RaceKeys raceKeys;
  vb::Array<std::string, 1, kRunRaces> raceClassText;   // race bytes 75-115
  vb::Array<std::int16_t, 1, kRunRaces> raceDistance;   // race bytes 120-123
  vb::Array<std::string, 1, kRunRaces> raceCourseText;  // race byte 26, then bytes 116-119
  vb::Array<std::int16_t, 1, kRunRaces> raceRunners;    // race bytes 366-367
  // 9 or more runners: the quinella's first popularity and payout; 8 or
  // fewer: the bracket quinella's.
  vb::Array<std::int16_t, 1, kRunRaces> racePopularity;
  vb::Array<std::int32_t, 1, kRunRaces> racePayout;
  // Place payouts 1-3 (the third 0 with 8 or fewer runners).
  vb::Array2<std::int32_t, 1, 3, 1, kRunRaces> racePlacePayouts;
  RunnerStrings runnerStrings;
  std::string resultsYear;  // race bytes 13-16 of the last race line read

  // Starts course-day courseDayCount + 1 at race ordinal firstRace and
  // counts that race; a ninth course-day is error 9.
  void startCourseDay(std::string_view meetingKey, std::int16_t firstRace);
  // Counts one more race of the course-day at hand.
  void addRaceToCourseDay();
  // Keeps the values of race ordinal n from its race bytes: the race line
  // of the current format, or the race part of the record an old-format
  // line became (the runner strings are the format's own).
  void keepRace(int n, std::string_view race);
};

// Runner line bytes pos..pos+len-1 (1-based positions of the whole line)
// of an entry of RunnerStrings.
inline std::string_view runnerBytes(const std::string& entry, int pos, int len) {
  const std::string_view s(entry);
  const std::size_t at = static_cast<std::size_t>(pos - 23);
  if (at >= s.size()) return {};
  return s.substr(at, static_cast<std::size_t>(len));
}

}  // namespace gallopex
