/*
 * Fills the run tables while race lines are read. startCourseDay or addRaceToCourseDay counts each
 * race, once per course-day and once overall, and then keepRace stores that race's values under
 * the same ordinal. keepRace needs the whole race line, because its payout fields lie past byte
 * 400.
 */
#include "results/results_run_tables.h"

#include "storage/text.h"

namespace gallopex {

// courseDayFirstRace(g) is stored before courseDayCount moves, so a ninth course-day fails on the
// 1..8 array while the count is still 8.
void ResultsRunTables::startCourseDay(std::string_view meetingKey, std::int16_t firstRace) {
  const std::int16_t g = vb::i16(courseDayCount + 1);
  courseDayFirstRace(g) = firstRace;
  courseDayCount = g;
  courseDayRaceCount(g) = 1;
  courseDayKey(g) = std::string(meetingKey);
  raceCount = vb::i16(raceCount + 1);
}

// Needs a started course-day, since courseDayCount 0 would address entry 0; Run calls it only when
// the line's meeting key repeats the previous one.
void ResultsRunTables::addRaceToCourseDay() {
  courseDayRaceCount(courseDayCount) = vb::i16(courseDayRaceCount(courseDayCount) + 1);
  raceCount = vb::i16(raceCount + 1);
}

void ResultsRunTables::keepRace(int n, std::string_view race) {
  raceKeys(n) = std::string(text::mid(race, 1, 12));
  raceClassText(n) = std::string(text::mid(race, 75, 41));
  raceDistance(n) = vb::int16Of(text::mid(race, 120, 4));
  raceCourseText(n) = std::string(text::mid(race, 26, 1)) + std::string(text::mid(race, 116, 4));
  const std::int16_t runners = vb::int16Of(text::mid(race, 366, 2));
  raceRunners(n) = runners;
  // Overwritten by every race, so the year of the last race line read is what remains.
  resultsYear = std::string(text::mid(race, 13, 4));
  // For example, an 8-runner race takes its popularity from bytes 454-455 and its payout from
  // bytes 448-453, and its third place payout is 0.
  if (runners >= 9) {
    racePopularity(n) = vb::int16Of(text::mid(race, 487, 3));
    racePayout(n) = vb::int32Of(text::mid(race, 480, 7));
    racePlacePayouts(3, n) = vb::int32Of(text::mid(race, 424, 6));
  } else {
    racePopularity(n) = vb::int16Of(text::mid(race, 454, 2));
    racePayout(n) = vb::int32Of(text::mid(race, 448, 6));
    racePlacePayouts(3, n) = 0;
  }
  racePlacePayouts(1, n) = vb::int32Of(text::mid(race, 408, 6));
  racePlacePayouts(2, n) = vb::int32Of(text::mid(race, 416, 6));
}

}  // namespace gallopex
