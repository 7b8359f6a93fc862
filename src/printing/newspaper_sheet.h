#pragma once
// The newspaper sheet of the shown race: one portrait page in the manner
// of a racing newspaper, with the race header, the column heads, one row
// per runner with its last five runs, and the picks under the rows.

#include "context/app_context.h"
#include "printing/sheet_printer.h"
#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"

namespace gallopex {

// What the sheet is printed from: the shown race, where the card's
// racehorse records come from, and the card as the window shows it (its
// overall and longshot picks go under the rows).
struct NewspaperSheetInput {
  const RaceCardStateCells& cells;
  CardSource source = CardSource::RacehorseFile;
  const CardContents& card;
};

// The stored odds of the shown race read as the card reads them: from the
// odds file of the race's own venue code and date (a graded race delivered
// the day before has the day after the DayKey); all zero when the file does
// not exist or the venue is not a racecourse. No file is created.
OddsRecord loadSheetOdds(const AppContext& ctx, const RaceCardDayRecord& day);

// The picks under the last row: the overall picks (cells 0 to 6) and the
// longshot picks (cells 11 to 14), each line joined by " - ".
void printSheetFooter(SheetPrinter& p, int runners, const CardContents& card);

// Draws the whole sheet, from the page set-up to the footer; the caller
// ends the document. A run-time error is thrown as vb::Error.
void drawNewspaperSheet(const AppContext& ctx, const NewspaperSheetInput& in, SheetPrinter& printer);

// The newspaper print command: with no race shown the no-race box alone;
// then "印刷しますか。" (Cancel ends the empty document); the sheet and the
// end of the document. A run-time error aborts the document, so that no
// part of the page comes out, and shows the error box.
void printNewspaperSheet(AppContext& ctx, const NewspaperSheetInput& in, SheetPrinter& printer);

}  // namespace gallopex
