#pragma once
// The statistic lines of the detail window: a four-count group (firsts,
// seconds, thirds and unplaced as stored digit texts), its top-two rate as
// a four-character text, a line of prefix, counts, gap and rate, and a
// caption of a heading and its lines joined by carriage returns. Texts are
// UTF-8; the counts are shown exactly as stored.

#include <string>
#include <string_view>
#include <vector>

#include "storage/record.h"

namespace gallopex::runner_detail {

// The four count texts of a group, as stored.
struct CountTexts {
  std::string_view first, second, third, other;
};

// The group whose first field is first: four fields of its width in a row.
template <class Layout>
CountTexts countTexts(const Record<Layout>& record, const TextField& first) {
  const int w = first.width;
  return {record.span(first.offset, w), record.span(first.offset + w, w), record.span(first.offset + 2 * w, w),
          record.span(first.offset + 3 * w, w)};
}

// The share of firsts and seconds in all four counts, in whole per cent
// (half to even), right-aligned in three characters and "%": "  0%" when
// there is no first or second (the thirds and unplaced are then not read).
// A count that is no number is error 13; the sums are 32-bit.
std::string rateText(const CountTexts& counts);

// prefix, the four counts joined by "-", gap, rate.
std::string statisticLine(std::string_view prefix, const CountTexts& counts, std::string_view gap,
                          std::string_view rate);
// The heading, then each line after a carriage return; none after the last.
std::string statisticCaption(std::string_view heading, const std::vector<std::string>& lines);

// One line of a statistics panel: its prefix, the first field of its group
// and the blanks between the last count and the rate.
struct StatisticRow {
  std::string_view prefix;
  TextField first;
  std::string_view gap = " ";
};
struct StatisticPanel {
  std::string_view heading;
  std::vector<StatisticRow> rows;
};

// The caption of a panel from a record, every line's counts and rate from
// the same group. Fails as rateText fails.
template <class Layout>
std::string panelCaption(const Record<Layout>& record, const StatisticPanel& panel) {
  std::vector<std::string> lines;
  lines.reserve(panel.rows.size());
  for (const auto& row : panel.rows) {
    const CountTexts counts = countTexts(record, row.first);
    lines.push_back(statisticLine(row.prefix, counts, row.gap, rateText(counts)));
  }
  return statisticCaption(panel.heading, lines);
}

// The captions of a tab's panels, in panel order. Every rate of the tab is
// computed before the captions are handed out: an error gives none of them.
template <class Layout>
std::vector<std::string> panelCaptions(const Record<Layout>& record, const std::vector<StatisticPanel>& panels) {
  std::vector<std::string> captions;
  captions.reserve(panels.size());
  for (const auto& panel : panels) captions.push_back(panelCaption(record, panel));
  return captions;
}

}  // namespace gallopex::runner_detail
