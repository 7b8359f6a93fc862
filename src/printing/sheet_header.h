#pragma once
// The header band of the newspaper sheet (y 0 to 700): post time, venue,
// race number, title and conditions, distance and course, the record and
// estimated times, the banner and the pace forecast with the race level.

#include <string>
#include <string_view>

#include "printing/sheet_printer.h"
#include "storage/race_card_day_record.h"

namespace gallopex {

// Draws the header band of the race in day; venueDigit is the last digit of
// the meeting's VenueCode. Sets the sheet's font. A race number, edition
// or class code that is no 16-bit number is a run-time error.
void printSheetHeader(SheetPrinter& p, const RaceCardDayRecord& day, std::string_view venueDigit);

// The class text of a class code taken as a whole number: 1 "新馬",
// 2 "未出走", 3 "未勝利", 4 "オープン", else the limit v / 10 and "万以下".
std::string sheetClassText(int v);

}  // namespace gallopex
