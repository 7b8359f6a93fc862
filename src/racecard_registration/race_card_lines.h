#pragma once
// The race-card delivery's lines: a race line (zep_den1.zd2, 777 bytes) and
// a runner line (zep_den2.zd2, 741 bytes), copied into the meeting's race
// card record and the race day's record.

#include <cstdint>
#include <string_view>

#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"

namespace gallopex {

// The checks of the bytes that name files and records: a race line's
// MeetingKey (a venue "00".."09", year, meeting and day in digits), race
// number and real race date; a runner line's RaceKey, which must be its
// race's, and its HorseId. A bad line throws DataError (layout reason).
void validateRaceLine(std::string_view raceLine);
void validateRunnerLine(std::string_view runnerLine, std::string_view raceKey);

// Race line bytes 1-497 into the race fields.
void fillRaceCardRace(RaceCardRecord& card, std::string_view raceLine);
// Runner line bytes 1-741 into runner slot r: the runner fields, the three
// workouts and the partner workout.
void fillRaceCardRunner(RaceCardRecord& card, int r, std::string_view runnerLine);

// The race's header in the day record (title without its outer blanks,
// distance and runner count as numbers).
void fillDayHeader(RaceCardDayRecord& day, std::string_view raceLine);
// Runner slot i's codes in the day record, with its record number in the
// day's horse file.
void fillDayRunnerCodes(RaceCardDayRecord& day, int i, std::string_view runnerLine, std::int16_t dayHorseRecordNo);

}  // namespace gallopex
