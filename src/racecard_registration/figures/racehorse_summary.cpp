/*
 * Computes a runner's racehorse figures from plain values: the whole weeks between two yyyymmdd
 * dates, two position points averaged over the past runs that have both a date and a fourth-corner
 * position, and the horseText of name plus turf, dirt and total counts with its negative top-three
 * rate. It also ranks a race by that rate. The functions share no state, and each sum passes
 * through vb::i16 at every step.
 */
#include "racecard_registration/figures/racehorse_summary.h"

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

namespace {

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string twoDigits(int n) {
  if (n > 99) return "99";
  return text::zeroPadded(n, 2);
}

}  // namespace

std::int16_t weeksBetween(std::string_view earlierDate, std::string_view laterDate) {
  if (isBlank(earlierDate)) return 0;
  const long days = vb::dateDiffDays(text::slashedDate(earlierDate), text::slashedDate(laterDate));
  // Whole weeks come from vb::cint on days / 7.0, so 10 days gives 1.43 → 1 and 11 days gives 1.57
  // → 2.
  return vb::cint(days / 7.0);
}

PositionPoints positionPoints(const std::array<PastPosition, 5>& runs) {
  int a = 0, b = 0, n = 0;
  for (const auto& run : runs) {
    // A run with no date or no fourth-corner position is skipped and does not count toward n, so
    // the averages cover real runs only.
    if (isBlank(run.raceDate) || isBlank(run.corner4)) continue;
    const int c = vb::int16Of(run.corner4);
    // For point a, a corner of 1-2 scores 4, 3-4 scores 3, 5-6 scores 2 and 7 scores 1. A placing
    // of 1..7 adds 5, 3 or 2 more for the same bands, so one run scores at most 9.
    if (c == 1 || c == 2) a += 4;
    else if (c == 3 || c == 4) a += 3;
    else if (c == 5 || c == 6) a += 2;
    else if (c == 7) a += 1;
    const int placing = vb::int16Of(run.placing);
    if (placing >= 1 && placing <= 7) {
      if (c == 1 || c == 2) a += 5;
      else if (c == 3 || c == 4) a += 3;
      else if (c == 5 || c == 6) a += 2;
    }
    ++n;
    // For point b, a corner of 1-3 scores 20, 4-6 scores 10 and 7 scores 5.
    if (c >= 1 && c <= 3) b += 20;
    else if (c >= 4 && c <= 6) b += 10;
    else if (c == 7) b += 5;
  }
  if (n == 0) return {};
  // Each average is scaled by 5. Two runs at corner 2 with placing 3 give a = 18 and n = 2, so 9 ×
  // 5 = 45, and b = 40 / 2 × 5 = 100.
  return {vb::cint(static_cast<double>(a) / n * 5.0), vb::cint(static_cast<double>(b) / n * 5.0)};
}

HorseSummary horseSummary(std::string_view horseName, const FourCounts& turfRight, const FourCounts& turfLeft,
                          const FourCounts& dirtRight, const FourCounts& dirtLeft) {
  std::array<std::int16_t, 4> turf{}, dirt{}, total{};
  long long all = 0, placed = 0;
  for (int p = 0; p < 4; ++p) {
    turf[p] = vb::i16(static_cast<long long>(vb::int16Of(turfRight[p])) + vb::int16Of(turfLeft[p]));
    dirt[p] = vb::i16(static_cast<long long>(vb::int16Of(dirtRight[p])) + vb::int16Of(dirtLeft[p]));
    total[p] = vb::i16(static_cast<long long>(turf[p]) + dirt[p]);
    all = vb::i16(all + total[p]);
    if (p < 3) placed = vb::i16(placed + total[p]);
  }
  HorseSummary out;
  // The rate is minus placed / all, so 3 placed in 12 runs gives -0.25. A lower rate means a
  // better record, and a horse with no runs gets 0.
  out.rate = all == 0 ? 0.0f : static_cast<float>(static_cast<double>(placed) / static_cast<double>(all) * -1.0);
  out.text = sjisLeft(horseName, 18);
  // Twelve two-digit cells follow the 18-byte name: turf's four places, then dirt's, then the
  // totals, making 42 bytes.
  for (const auto* group : {&turf, &dirt, &total})
    for (auto v : *group) out.text += twoDigits(v);
  return out;
}

RunnerRanks rankHorses(const RunnerValues<float>& rates, int n) {
  // Ascending order puts the most negative rate first, so the best record gets rank 1.
  return ranksOf(orderByGapSort(rates, n, SortOrder::Ascending), n);
}

}  // namespace gallopex::figures
