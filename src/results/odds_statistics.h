#pragma once
// The odds statistics of all registered races (OddsAnalysisRecord, record 1
// of database\seiw_data\odds_analyze.dbf). A race is classed by its field
// size (8 or fewer, 9, ..., 18 or more) and its odds category: whether the
// first and the second favourite were short-priced ("A") or not ("B").

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "results/runner_stats_fields.h"
#include "storage/odds_analysis_record.h"
#include "storage/program_folder.h"

namespace gallopex {

// What the statistics count of one race, taken from its results lines.
struct OddsRace {
  // Runner count as delivered, scratched runners included (current format:
  // race line bytes 366-367; old format: line bytes 96-97).
  std::int16_t runnerCount = 0;
  // Runners 1..runnerCount in runner order (runners[0] = runner 1); it must
  // hold at least runnerCount entries, at most 18 are read (error 9 beyond).
  std::span<const RunnerStatsFields> runners;
  // Pair-bet payout in yen per 100-yen stake: the first quinella payout for
  // 9 or more runners, the first bracket-quinella payout for 8 or fewer.
  std::int32_t pairPayout = 0;
  // Popularity of that pair bet (same choice by runner count).
  std::int16_t pairPopularity = 0;
  // Place payouts 1..3 in yen; the third is 0 for 8 or fewer runners.
  std::array<std::int32_t, 3> placePayouts{};
};

// Odds categories: "AA" 1, "AB" 2, "BA" 3, "BB" 4.
enum OddsCategory : int { kNoOddsCategory = 0, kOddsAA = 1, kOddsAB = 2, kOddsBA = 3, kOddsBB = 4 };

// Win odds in tenths strictly below these make a favourite "A".
struct OddsThresholds {
  int first;   // popularity 1
  int second;  // popularity 2
};
OddsThresholds oddsCategoryThresholds(int runnerCount);
// Field size class of a runner count: 8 for 8 or fewer, 18 for 18 or more.
int oddsFieldSize(int runnerCount);

// Adds one race to the statistics in memory. A race without a category
// (no runner with popularity 1 or none with popularity 2, as with
// co-favourites or blank popularities) counts only in racesAll and
// payoutSumAll. A winner or runner-up with a blank popularity counts in no
// popularity table. A finish position or popularity that is neither two
// blanks nor a number, or the odds text of a favourite that is no number, is error
// 13; a counter beyond 32767 is error 6 (the record is then left unchanged).
void addRaceToOddsStatistics(OddsAnalysisRecord& statistics, const OddsRace& race);

// database\seiw_data\odds_analyze.dbf.
std::filesystem::path oddsAnalysisPath(const ProgramFolder& folder);

// Adds one race to the stored statistics: opens odds_analyze.dbf (created
// when missing, statistics starting from zero), reads record 1, adds the
// race and writes record 1 back. Called once per race of a results run, in
// race order, after the race's results record is written and before the
// horse-work updates of its runners. Errors are left to the caller's trap;
// the record is then not written for this race.
void recordOddsStatistics(const ProgramFolder& folder, const OddsRace& race);

}  // namespace gallopex
