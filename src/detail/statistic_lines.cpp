/*
 * Builds the texts of the statistic lines. rateText turns a group's four count texts into its
 * top-two share. statisticLine puts a group's counts and rate after a prefix. statisticCaption
 * joins a heading and its lines with carriage returns. panelCaption in the header calls them in
 * that order for each row of a panel.
 */
#include "detail/statistic_lines.h"

#include <cstdint>

#include "detail/shown_text.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

std::string rateText(const CountTexts& counts) {
  const std::int32_t seconds = vb::int16Of(counts.second);
  const std::int32_t top2 = seconds + vb::int16Of(counts.first);
  if (top2 == 0) return "  0%";
  std::int32_t total = top2 + vb::int16Of(counts.third);
  total += vb::int16Of(counts.other);
  const double share = vb::divide(top2, total) * 100;
  // Example: counts 3, 2, 1 and 4 give top2 5 of a total of 10, so share is 50 and the text is "
  // 50%".
  const auto rate = static_cast<long long>(vb::roundHalfEven(share));
  return text::rightAligned(std::to_string(rate), 3) + "%";
}

std::string statisticLine(std::string_view prefix, const CountTexts& counts, std::string_view gap,
                          std::string_view rate) {
  std::string line(prefix);
  line += shown(counts.first);
  line += '-';
  line += shown(counts.second);
  line += '-';
  line += shown(counts.third);
  line += '-';
  line += shown(counts.other);
  line += gap;
  line += rate;
  return line;
}

std::string statisticCaption(std::string_view heading, const std::vector<std::string>& lines) {
  std::string caption(heading);
  for (const auto& line : lines) {
    caption += '\r';
    caption += line;
  }
  return caption;
}

}  // namespace gallopex::runner_detail
