#pragma once
// The five past-run cells of a runner's row on the newspaper sheet: each
// past run in five lines of small text, the previous run in the rightmost
// cell and older runs to the left.

#include <array>
#include <string>
#include <string_view>

#include "printing/sheet_printer.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex {

// A stored index in three characters, right-aligned for -99..999: the
// index sentinels print as three blanks, -500..-100 as "-99", wider values
// in full.
std::string sheetIndexText(int v);

// A corner position: two blanks stay; 1..18 the circled numbers, 31 "落",
// 32 "止", 41 and above "不"; other numbers the two stored characters.
// A field that is no number is a run-time error.
std::string sheetCornerText(std::string_view field);

// The venue letter and condition text of line 1 of past run k (1..5).
struct PastRunCondition {
  std::string venueLetter;
  std::string condition;
};
PastRunCondition pastRunCondition(const RacehorseRecord& horse, int k);

// Whether the horse has a past run k (its venue code is not two blanks).
bool hasPastRun(const RacehorseRecord& horse, int k);

// The five lines of the cell of past run k of runner i (the runner's row
// in day). Parts that are read as numbers and hold none are run-time errors.
std::array<std::string, 5> pastRunLines(const RacehorseRecord& horse, const RaceCardDayRecord& day, int i, int k);

// Prints the cells of runner i from the previous run leftwards, up to the
// first run the horse does not have, in the font the runner block leaves.
void printPastRunCells(SheetPrinter& p, const RacehorseRecord& horse, const RaceCardDayRecord& day, int i);

}  // namespace gallopex
