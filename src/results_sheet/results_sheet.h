#pragma once
// The result sheet of one race as its window shows it: 39 lines of
// fixed-pitch text (the labels Label1(0..19) and Label2(0..18) of
// seiseki_form), built whole from one results record.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "results_sheet/finishing_order.h"
#include "storage/results_record.h"
#include "storage/vb_runtime.h"

namespace gallopex {

struct ResultsSheet {
  std::string header;                       // Label1(0)
  sheet::FinishingRows rows;                // Label2(1..18)
  std::string lapLine;                      // Label1(1)
  std::array<std::string, 9> passingLines;  // Label1(2..10)
  std::string payoutLine;                   // Label1(11)
  std::array<std::string, 2> wideLines;     // Label1(18), Label1(19)
  std::array<std::string, 6> commentLines;  // Label1(12..17)
  // The run-time error that stopped the build; the lines it did not reach
  // are empty.
  std::optional<vb::Error> error;

  // The caption of Label1(k), k = 0..19.
  const std::string& label1(int k) const;
  // The caption of Label2(k), k = 0..18: the fixed heading, then the rows
  // (the columns under the heading, without the key columns).
  std::string label2(int k) const;
};

// Builds the sheet of record: header, finishing order, laps, passing
// orders, payouts, comments. A field that must be a number and is none (or
// a runner beyond the 18 rows) stops the build there: the lines built so far
// stay, the rest are empty, and error says why.
ResultsSheet buildResultsSheet(const ResultsRecord& record);

// The 39 lines from the top of the window to its bottom, each with its
// control name ("Label1_0", "Label2_0", ...).
struct SheetLine {
  std::string control;
  std::string text;
};
std::vector<SheetLine> screenLines(const ResultsSheet& sheet);

}  // namespace gallopex
