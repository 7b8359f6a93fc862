/*
 * Adds one race to the odds-analysis record, which lives as record 1 of odds_analyze.dbf. The race
 * is classed by whether its first and second favourites' win odds fall below the thresholds for
 * its field size. Every race adds to the overall race count and payout sum. A race whose two
 * favourites were both found also counts in its field-size and category cell: race count, payout
 * sum, popularity and payout band counters, and the winner's and runner-up's popularities.
 * recordOddsStatistics reads record 1, applies the race and writes it back.
 */
#include "results/odds_statistics.h"

#include "storage/record_file.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using L = OddsAnalysisLayout;

// The pair payout is divided by this before being added to the double-valued sums.
constexpr double kPayoutScale = 100000000.0;

bool blank2(std::string_view s) { return s == "  "; }

void addOne(OddsAnalysisRecord& r, const I16Field& table, int s, int c) {
  r.set(table, s, c, vb::i16(r.get(table, s, c) + 1));
}

// Band 1..6 of a pair-bet payout; 0 = none.
int pairPayoutBand(std::int32_t v) {
  // Values between bands, such as 995, or below 100 fall in no band and are not counted.
  if (v >= 100 && v <= 990) return 1;
  if (v >= 1000 && v <= 1990) return 2;
  if (v >= 2000 && v <= 2990) return 3;
  if (v >= 3000 && v <= 4990) return 4;
  if (v >= 5000 && v <= 9990) return 5;
  if (v > 9990) return 6;
  return 0;
}

// Band 1..7 of a place payout; 0 = none.
int placePayoutBand(std::int32_t v) {
  if (v >= 100 && v <= 190) return 1;
  if (v >= 200 && v <= 290) return 2;
  if (v >= 300 && v <= 390) return 3;
  if (v >= 400 && v <= 490) return 4;
  if (v >= 500 && v <= 690) return 5;
  if (v >= 700 && v <= 990) return 6;
  if (v > 990) return 7;
  return 0;
}

// Band 1..5 of a pair-bet popularity; 0 = none.
int pairPopularityBand(int v) {
  if (v <= 0) return 0;
  if (v <= 9) return 1;
  if (v <= 19) return 2;
  if (v <= 29) return 3;
  if (v <= 39) return 4;
  return 5;
}

}  // namespace

OddsThresholds oddsCategoryThresholds(int n) {
  // For example, in a 10-runner field the first favourite is class A with win odds below 24, and
  // the second favourite below 43.
  if (n <= 8) return {20, 38};
  switch (n) {
    case 9:
      return {22, 41};
    case 10:
      return {24, 43};
    case 11:
      return {25, 43};
    case 12:
      return {25, 45};
    case 13:
      return {26, 46};
    case 14:
    case 15:
    case 16:
      return {26, 47};
    default:
      return {26, 48};
  }
}

int oddsFieldSize(int n) {
  // Field sizes are clamped to 8..18, so 5 runners count as 8 and 20 as 18.
  if (n <= 8) return 8;
  if (n >= 18) return 18;
  return n;
}

void addRaceToOddsStatistics(OddsAnalysisRecord& statistics, const OddsRace& race) {
  const int n = race.runnerCount;
  const OddsThresholds limits = oddsCategoryThresholds(n);
  // Without a runner finishing first or second, the popularity stays at 1 and is counted as such.
  int winnerPopularity = 1;
  int runnerUpPopularity = 1;
  char first = 0;
  char second = 0;
  for (int i = 1; i <= n; ++i) {
    // A runner number past 18 or past the runners given raises a subscript error.
    if (i > 18 || static_cast<std::size_t>(i) > race.runners.size()) vb::raise(vb::kSubscript);
    const RunnerStatsFields& runner = race.runners[static_cast<std::size_t>(i - 1)];
    if (!blank2(runner.finishPosition)) {
      const int f = vb::int16Of(runner.finishPosition);
      // A placed runner without a popularity counts in no popularity table.
      const int p = blank2(runner.popularity) ? 0 : vb::int16Of(runner.popularity);
      if (f == 1) winnerPopularity = p;
      if (f == 2) runnerUpPopularity = p;
    }
    if (!blank2(runner.popularity)) {
      const int p = vb::int16Of(runner.popularity);
      // If several runners carry popularity 1 or 2, the last one in runner order decides.
      if (p == 1) first = vb::number(runner.winOdds) < limits.first ? 'A' : 'B';
      if (p == 2) second = vb::number(runner.winOdds) < limits.second ? 'A' : 'B';
    }
  }
  int c = kNoOddsCategory;
  // Category 1 for A/A, 2 for A/B, 3 for B/A, 4 for B/B (first favourite, second favourite);
  // without both favourites the race keeps kNoOddsCategory.
  if (first && second) c = (first == 'A' ? 1 : 3) + (second == 'A' ? 0 : 1);

  // Work on a copy so that a failing race leaves the statistics unchanged.
  OddsAnalysisRecord r = statistics;
  const double payout = race.pairPayout / kPayoutScale;
  // The overall count and payout sum take every race, categorised or not.
  r.set(L::racesAll, r.get(L::racesAll) + 1.0);
  r.set(L::payoutSumAll, r.get(L::payoutSumAll) + payout);
  if (c != kNoOddsCategory) {
    const int s = oddsFieldSize(n);
    r.set(L::races, s, c, r.get(L::races, s, c) + 1.0);
    r.set(L::payoutSums, s, c, r.get(L::payoutSums, s, c) + payout);
    if (const int band = pairPopularityBand(race.pairPopularity))
      addOne(r, L::quinellaPopBand[band - 1], s, c);
    if (const int band = pairPayoutBand(race.pairPayout)) addOne(r, L::quinellaPayBand[band - 1], s, c);
    // A zero place payout is an empty slot and is skipped.
    for (const std::int32_t place : race.placePayouts) {
      if (place == 0) continue;
      if (const int band = placePayoutBand(place)) addOne(r, L::placePayBand[band - 1], s, c);
    }
    // The winner's and the runner-up's popularities go into the same winPop tables, so one race
    // adds two counts there.
    if (winnerPopularity >= 1 && winnerPopularity <= 18) addOne(r, L::winPop[winnerPopularity - 1], s, c);
    if (runnerUpPopularity >= 1 && runnerUpPopularity <= 18)
      addOne(r, L::winPop[runnerUpPopularity - 1], s, c);
  }
  statistics = std::move(r);
}

std::filesystem::path oddsAnalysisPath(const ProgramFolder& folder) {
  return folder / "database\\seiw_data\\odds_analyze.dbf";
}

void recordOddsStatistics(const ProgramFolder& folder, const OddsRace& race) {
  RecordFile file = RecordFile::openForWriting(oddsAnalysisPath(folder), OddsAnalysisRecord::kSize);
  OddsAnalysisRecord statistics;
  // All statistics sit in the single record 1, read, updated in memory and written back.
  file.read(1, statistics);
  addRaceToOddsStatistics(statistics, race);
  file.write(1, statistics);
  file.close();
}

}  // namespace gallopex
