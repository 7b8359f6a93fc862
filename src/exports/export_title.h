#pragma once
// The title line that heads the race-card CSV and the betting-pick file:
// venue, year, meeting and day of the meeting, date and weekday, and the
// program's name, e.g.
//   札幌  ２００５ 年 １ 回 ３ 日目 ０７月２３日（土）[9999] 『Gallopex』 Ver1.12

#include <array>
#include <string>

#include "racecard/race_card_state.h"

namespace gallopex {

// The venue name of a venue digit followed by two blanks ("札幌  "); empty
// for a cell that is not one digit.
std::string exportVenueName(const std::string& venueDigit);

// The title of the shown meeting from the venue-slot, venue-digit and
// DayKey cells and the caption of the slot's meeting button (characters 1
// and 7 are the meeting and day digits). A slot outside 0..5 is error 9, a
// DayKey that is no date error 13.
std::string exportTitleLine(const RaceCardStateCells& state, const std::array<std::string, 6>& meetingCaptions);

// The DayKey cell checked before it names a file: error 52 unless it is a
// real date of eight digits.
const std::string& checkedDayKey(const RaceCardStateCells& state);

// The date that names the export files of a race: its own date, which for
// a graded race delivered the day before is the day after the DayKey; the
// checked DayKey when the race has no date of its own.
std::string exportFileDate(const RaceCardStateCells& state, const std::string& raceDate);

}  // namespace gallopex
