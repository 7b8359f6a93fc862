#pragma once
// The race-card CSV: the shown race card as the window shows it, written
// to Csv&Trov\<venue digit><race date><race number>.csv: the title line,
// the two header lines, the column heads and one line per runner.

#include <string>
#include <vector>

#include "context/app_context.h"
#include "exports/race_card_driver.h"

namespace gallopex {

// The file name: the venue digit (left out when the cell is not one
// digit), the race's own date (exportFileDate) and its own race number as
// two digits (left out when the cell is not 01..12). Without a race date, a
// DayKey that is no date is error 52.
std::string raceCardCsvName(const RaceCardStateCells& state, const std::string& raceDate);

// The lines of the file, as UTF-8 text.
std::vector<std::string> raceCardCsvLines(const RaceCardStateCells& state,
                                          const std::array<std::string, 6>& meetingCaptions,
                                          const CardContents& card);

// The command "CSVﾃｷｽﾄ出力": writes the file of the shown card. A failure
// shows the error box and leaves no file. True when the file was written.
bool exportRaceCardCsv(AppContext& ctx, const RaceCardDriver& session);

}  // namespace gallopex
