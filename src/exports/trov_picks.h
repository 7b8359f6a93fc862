#pragma once
// The TROV betting-pick file of the shown meeting,
// Csv&Trov\<venue digit><race date>.trv: a title between two hyphen lines and
// one fixed-column pick line per race, built from the overall picks of each
// race as the race card computes them.

#include <array>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "exports/race_card_driver.h"

namespace gallopex {

// The file name: the venue digit (left out when the cell is not one
// digit), the shown race's own date (exportFileDate) and ".trv". Without a
// race date, a DayKey that is no date is error 52.
std::string trovPickFileName(const RaceCardStateCells& state, const std::string& raceDate);

// The pick line of race raceNo (1..12) from its overall pick cells 0..6
// (plain decimal runner numbers, empty after the last pick) and its runner
// count: up to 8 runners the short form (pairs as two digits, picks 0..5),
// otherwise the full form ("␣2␣-7␣", picks 0..6). A pick that is no number
// is error 13.
std::string trovPickLine(int raceNo, int runnerCount, const std::array<std::string, 7>& picks);

// The command "TROV式買い目出力": rebuilds races 1..12 of the shown meeting
// through the session, writes the file, then selects the meeting again so
// that its race 1 is shown. The file ends with the last race the meeting
// has. Each line carries the built race's own number (a Sunday graded race
// in slots 3-5 is race 11, say, though it is the slot's only race). A
// failure shows the error box and leaves no file. True when the file was
// written.
bool exportBettingPicks(AppContext& ctx, RaceCardDriver& session);

}  // namespace gallopex
