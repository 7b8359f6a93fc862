/*
 * Classifies the shown race by field size and by whether the ◎ and ○ rows' win odds fall below
 * field-size thresholds. It then reads that class's counts from the odds statistics record and
 * turns them into rate captions, bar widths and totals.
 */
#include "exports/odds_analysis.h"

#include <cstdio>

#include "results/odds_statistics.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using L = OddsAnalysisLayout;

// Win odds below these make a favourite "A" (this window's own table).
struct Thresholds {
  double first;
  double second;
};
// Fields of eight or fewer share the smallest thresholds, and fields of 17 or more the largest.
Thresholds thresholdsFor(int runners) {
  if (runners <= 8) return {2.0, 4.1};
  switch (runners) {
    case 9: return {2.2, 4.2};
    case 10: return {2.4, 4.3};
    case 11: return {2.5, 4.4};
    case 12: return {2.5, 4.5};
    case 13: return {2.6, 4.6};
    case 14:
    case 15:
    case 16: return {2.6, 4.7};
    default: return {2.6, 4.8};
  }
}

std::string decimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

RateBar bar(double count, double races, double scale, double span) {
  if (races == 0) return {"0%", 510};
  // The width grows from 510 by the rate times span: 250 of 500 races with span 2490 gives 1245 +
  // 510 = 1755.
  return {rateText(count, races, scale), static_cast<int>(vb::roundHalfEven(count / races * span + 510))};
}

// The mean payout in yen of a sum kept in hundred millions; "－" without races.
std::string meanPayout(double sum, double races) {
  if (races == 0) return "－";
  // Example: a sum of 0.5 over 4 races gives 12500000 yen.
  return std::to_string(vb::clng(sum / races * 100000000));
}

}  // namespace

std::optional<OddsClass> classifyOddsRace(const OddsAnalysisInput& in) {
  const int n = vb::int16Of(in.state.runnerCount);
  const Thresholds t = thresholdsFor(n);
  char first = 0, second = 0;
  for (int i = 1; i <= n && i <= 18; ++i) {
    const std::string mark = text::utf8Mid(in.marks[static_cast<std::size_t>(i - 1)], 1, 1);
    if (mark != "◎" && mark != "○") continue;
    const double odds = vb::number(in.odds[static_cast<std::size_t>(i - 1)]);
    if (mark == "◎") first = odds < t.first ? 'A' : 'B';
    else second = odds < t.second ? 'A' : 'B';
  }
  if (!first || !second) return std::nullopt;
  // Fields of eight or fewer count as 8, and the class never passes 18.
  const int fieldSize = n <= 8 ? 8 : n > 18 ? 18 : n;
  // The category is 1, plus 2 when ◎ is B, plus 1 when ○ is B. In a field of 10, ◎ at 2.5 (not
  // below 2.4) and ○ at 4.0 (below 4.3) give category 3.
  return OddsClass{fieldSize, 1 + (first == 'B' ? 2 : 0) + (second == 'B' ? 1 : 0)};
}

std::string rateText(double count, double races, double scale) {
  if (races == 0) return "0%";
  const int t = vb::cint(count / races * scale);
  const int whole = t / 10, tenth = t % 10;
  // The tenths are split off the per-mille value: 62 gives "6.2%" and 1000 gives "100%". A value
  // between -9 and -1 would lose its sign in whole, so the sign is written here.
  std::string s = (t < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
  if (tenth != 0) s += "." + std::to_string(tenth < 0 ? -tenth : tenth);
  return s + "%";
}

OddsAnalysisView oddsAnalysisView(const OddsAnalysisRecord& st, OddsClass c) {
  const int s = c.fieldSize, k = c.category;
  const double races = st.get(L::races, s, k);
  OddsAnalysisView v;
  for (std::size_t b = 0; b < v.quinellaPayBands.size(); ++b)
    v.quinellaPayBands[b] = bar(st.get(L::quinellaPayBand[b], s, k), races, 1000, 2490);
  for (std::size_t b = 0; b < v.quinellaPopBands.size(); ++b)
    v.quinellaPopBands[b] = bar(st.get(L::quinellaPopBand[b], s, k), races, 1000, 2490);
  for (std::size_t b = 0; b < v.placePayBands.size(); ++b)
    v.placePayBands[b] = std::to_string(st.get(L::placePayBand[b], s, k));
  for (std::size_t p = 0; p < v.winPops.size(); ++p) v.winPops[p] = bar(st.get(L::winPop[p], s, k), races, 500, 1245);
  const double racesAll = st.get(L::racesAll);
  v.totals = {decimal(racesAll), meanPayout(st.get(L::payoutSumAll), racesAll), decimal(races),
              meanPayout(st.get(L::payoutSums, s, k), races)};
  return v;
}

OddsAnalysisRecord readOddsStatistics(const ProgramFolder& folder) {
  OddsAnalysisRecord r;
  const auto path = oddsAnalysisPath(folder);
  if (hasRecord(path, OddsAnalysisRecord::kSize)) RecordFile::openForReading(path, OddsAnalysisRecord::kSize).read(1, r);
  return r;
}

}  // namespace gallopex
