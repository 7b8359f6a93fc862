/*
 * Fills a ResultsSheet from one results record and serves its lines by the window's control
 * indices. build writes the fields in a fixed order: header, finishing rows, lap, passing, payout
 * and wide lines, then comments. buildResultsSheet catches vb::Error, so a failure keeps the
 * fields written before it and leaves the rest empty. label1 and label2 map control indices onto
 * those fields, and screenLines lists them in the order the window stacks them.
 */
#include "results_sheet/results_sheet.h"

#include "results_sheet/laps_and_passing.h"
#include "results_sheet/payout_lines.h"
#include "results_sheet/race_header.h"
#include "results_sheet/sheet_text.h"

namespace gallopex {

namespace {

using L = ResultsLayout;

// The fields of the six comment lines, in the order of commentLines, so index k of one matches
// index k of the other.
constexpr std::array<TextField, 6> kComments{L::commentLine1, L::commentLine2, L::commentLine3,
                                             L::commentLine4, L::commentLine5, L::commentLine6};

void build(const ResultsRecord& r, ResultsSheet& sheet) {
  sheet::buildRaceHeader(r, sheet.header);
  sheet::fillFinishingRows(r, sheet.rows);
  sheet.lapLine = sheet::lapTimeLine(r);
  sheet.passingLines = sheet::passingOrderLines(r);
  const sheet::PayoutLines payouts = sheet::payoutLines(r);
  sheet.payoutLine = payouts.payouts;
  sheet.wideLines = payouts.wide;
  for (std::size_t k = 0; k < kComments.size(); ++k) sheet.commentLines[k] = sheet::decoded(r.text(kComments[k]));
}

}  // namespace

const std::string& ResultsSheet::label1(int k) const {
  if (k == 0) return header;
  if (k == 1) return lapLine;
  // Indices 2..10 map to passingLines[0..8]; for example, Label1(5) is passingLines[3].
  if (k >= 2 && k <= 10) return passingLines[static_cast<std::size_t>(k - 2)];
  if (k == 11) return payoutLine;
  if (k >= 12 && k <= 17) return commentLines[static_cast<std::size_t>(k - 12)];
  if (k == 18 || k == 19) return wideLines[static_cast<std::size_t>(k - 18)];
  // Any other k raises vb::kSubscript, so no out-of-range element is ever read.
  vb::raise(vb::kSubscript);
}

std::string ResultsSheet::label2(int k) const {
  if (k == 0) return std::string(sheet::kFinishingOrderHeading);
  // Row k is rows[k - 1], so Label2(1) is the first finishing row.
  if (k >= 1 && k <= 18) return rows[static_cast<std::size_t>(k - 1)].text;
  vb::raise(vb::kSubscript);
}

ResultsSheet buildResultsSheet(const ResultsRecord& record) {
  ResultsSheet sheet;
  try {
    // An error part way through leaves the earlier fields filled and the later ones default-empty;
    // the sheet is returned either way.
    build(record, sheet);
  } catch (const vb::Error& e) {
    sheet.error = e;
  }
  return sheet;
}

std::vector<SheetLine> screenLines(const ResultsSheet& sheet) {
  std::vector<SheetLine> lines;
  auto add1 = [&](int k) { lines.push_back({"Label1_" + std::to_string(k), sheet.label1(k)}); };
  add1(0);
  for (int k = 0; k <= 18; ++k) lines.push_back({"Label2_" + std::to_string(k), sheet.label2(k)});
  for (int k = 1; k <= 11; ++k) add1(k);
  add1(18);
  add1(19);
  for (int k = 12; k <= 17; ++k) add1(k);
  return lines;
}

}  // namespace gallopex
