#pragma once
// The lap line and the nine passing-order lines of the result sheet.

#include <array>
#include <string>

#include "storage/results_record.h"

namespace gallopex::sheet {

// "ラップタイム： " and 18 cells of five characters: each lap as 12.3 with a
// "-" when the next lap follows, five blanks for a missing lap (98 characters).
std::string lapTimeLine(const ResultsRecord& record);

// Line k - 1 holds passing point k: its lap word, its point name and the
// order without the half-width blanks at its ends.
std::array<std::string, 9> passingOrderLines(const ResultsRecord& record);

}  // namespace gallopex::sheet
