#pragma once
// The ways to the result sheet of a race: the race-card menu command for the
// shown race, a double-click on a past-run cell of the card, and the common
// road from a RaceKey to the results record and the built sheet. Nothing is
// written to any file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_interface.h"
#include "racecard/race_card_state.h"
#include "results_sheet/results_sheet.h"
#include "storage/program_folder.h"
#include "storage/results_record.h"

namespace gallopex {

// Where an entry road leads: a race key, or an end before any file is
// looked at.
struct SheetRoad {
  enum class End {
    Race,            // show the race of raceKey
    Silent,          // nothing to show and nothing to say
    NoRaceSelected,  // the card shows no race: "ﾚｰｽを選択してください。"
  };
  End end = End::Silent;
  std::string raceKey;
};

// The menu command: no race shown gives NoRaceSelected; otherwise the
// meeting of the state cells ("0", the venue digit, the DayKey's year, the
// meeting number and day) with the race number of the shown race's own
// RaceKey, when the venue digit and the DayKey make ten digits and the
// race number is two digits; anything else ends silently.
SheetRoad menuSheetRoad(const RaceCardStateCells& cells, std::string_view shownRaceKey);

// A double-click on the past-run cell of card row `row` (1..18; 0 is the
// column heading) in the column of past run k (0 = the previous run .. 4):
// the key that the table keeps for it, when it is twelve digits.
SheetRoad pastRunSheetRoad(const PastRunKeyTable& keys, int row, int k);

// The results record of a race.
struct LoadedResults {
  enum class End {
    Loaded,      // record holds the race
    InvalidKey,  // the key is not twelve digits
    NoResults,   // no results file, or no record of that race in it
  };
  End end = End::InvalidKey;
  ResultsRecord record;
};

// Reads the race of raceKey from database\sei_data\<MeetingKey>.dbf, opened
// read-only and never created. A race number without a whole record in the
// file (00, beyond the end, a gap of zeros) is NoResults. A file that cannot
// be read raises vb::Error.
LoadedResults loadResultsRecord(const ProgramFolder& folder, std::string_view raceKey);

// The common road of both entry roads up to the sheet to show: the boxes of
// the ends before it (no race selected, results missing, a file that cannot
// be read) are shown here through ui, and nothing is returned for them. A
// returned sheet may carry the error that stopped its build; the window
// shows the sheet first and then that error in the error box.
std::optional<ResultsSheet> prepareResultsSheet(const ProgramFolder& folder, UserInterface& ui,
                                                const SheetRoad& road);

}  // namespace gallopex
