#pragma once
// The left part of a runner's row on the newspaper sheet: the bracket
// cell, the marks cell with the odds, the names cell and the records cell,
// and the empty frames of the five past-run cells.

#include <cstdint>
#include <string>

#include "printing/sheet_printer.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex {

// The odds mark and the odds value of a runner of popularity p with win
// odds o: nothing outside popularity 0..18 or odds 1.0..999.9 (mark "　",
// value 0); else the value o with the mark of p (0 "　", 1..7 the mark
// symbols, 8..18 "・").
struct SheetOdds {
  std::string mark;
  float value = 0;
};
SheetOdds sheetOdds(std::int16_t popularity, float odds);

// Steps of row i that need no racehorse record: the bracket cell, the
// marks cell (odds of race 1..12 in odds), the horse name, jockey and
// weight, the records-cell frame and the five past-run frames. Leaves the
// font at 7 points, not bold. A bracket that is not 1..8 and a row beyond
// 18 are run-time errors.
void printRunnerFrame(SheetPrinter& p, const RaceCardDayRecord& day, const OddsRecord& odds, int race, int i);

// The rest of row i from the runner's racehorse record: sire, dam, trainer
// and owner, the records, running styles, index and weeks, sex and age.
void printRunnerHorse(SheetPrinter& p, const RaceCardDayRecord& day, const RacehorseRecord& horse, int i);

}  // namespace gallopex
