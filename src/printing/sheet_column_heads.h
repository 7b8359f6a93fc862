#pragma once
// The column-head band of the newspaper sheet (y 700 to 1400): the heads
// of the runner columns, the five past-run heads and the legend of the
// past-run cells. The same for every race.

#include "printing/sheet_printer.h"

namespace gallopex {

// Draws the band; leaves the font at 7 points, not bold.
void printSheetColumnHeads(SheetPrinter& p);

}  // namespace gallopex
