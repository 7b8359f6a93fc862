/*
 * Checks the odds statistics kept per field size and favourite category. Each runner's finish,
 * placing, popularity and win-odds texts are read from a results runner text, or from an
 * old-format block, into RunnerStatsFields. addRaceToOddsStatistics classifies a race by clamped
 * field size and by the letters of the first and second favourite against size-dependent odds
 * thresholds. It then adds race counts, payout sums and payout, popularity and winner bands to the
 * matching cells. Any failure leaves the record unchanged. recordOddsStatistics keeps one
 * 3888-byte record in odds_analyze.dbf and updates it per race.
 */
#include "results/odds_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using L = OddsAnalysisLayout;

// One runner as the statistics read it: finish position, popularity and
// win odds (tenths) as the texts of the results line.
struct Runner {
  std::string finish;
  std::string popularity;
  // Odds are in tenths, so the default "00100" reads as 10.0.
  std::string odds = "00100";
};

// Bytes 23-472 of a current-format runner line with the runner's texts at
// their line positions (finish 275-276, popularity 268-269, odds 270-274).
std::string resultsRunnerText(const Runner& r) {
  // The line positions are 1-based: 0-based 267 is byte 268. Returning the text from byte 23
  // shifts each position by 22, so popularity sits at 245, odds at 247 and finish at 252 of the
  // 450-character text, as the hand-built texts below use.
  std::string line(472, ' ');
  line.replace(27, 7, "AB12345");
  line.replace(267, 2, r.popularity);
  line.replace(269, 5, r.odds);
  line.replace(274, 2, r.finish);
  return line.substr(22);
}

// The runners of a race: texts kept alive for the fields that view them.
struct RaceRunners {
  // Every text is pushed before any field is built. The fields view the texts, and a later
  // push_back could reallocate and move the strings under views already taken.
  explicit RaceRunners(const std::vector<Runner>& runners) {
    for (const Runner& r : runners) texts.push_back(resultsRunnerText(r));
    for (const std::string& t : texts) fields.push_back(statsFieldsOfResultsRunner(t));
  }
  std::vector<std::string> texts;
  std::vector<RunnerStatsFields> fields;
};

// A field of n runners: runner 1 the favourite at odds1 and winner, runner 2
// second favourite at odds2 and second, the others popularity 3.. and unplaced.
std::vector<Runner> field(int n, std::string odds1 = "00015", std::string odds2 = "00030") {
  std::vector<Runner> runners;
  for (int i = 1; i <= n; ++i) {
    const std::string pop = (i < 10 ? "0" : "") + std::to_string(i);
    // Runners 1 and 2 finish at their popularity. Every other runner gets finish "05" and odds
    // 500.
    runners.push_back({i <= 2 ? pop : "05", pop, i == 1 ? odds1 : i == 2 ? odds2 : "00500"});
  }
  return runners;
}

OddsRace race(const RaceRunners& runners, std::int32_t payout = 1230, std::int16_t popularity = 5,
              std::array<std::int32_t, 3> places = {110, 150, 0}) {
  return {.runnerCount = static_cast<std::int16_t>(runners.fields.size()),
          .runners = runners.fields,
          .pairPayout = payout,
          .pairPopularity = popularity,
          .placePayouts = places};
}

// Adds by to cell (s, c) of the given 16-bit table, narrowing the sum to int16.
void add(OddsAnalysisRecord& r, const I16Field& table, int s, int c, int by = 1) {
  r.set(table, s, c, static_cast<std::int16_t>(r.get(table, s, c) + by));
}

// The record a single race of class (s, c) leaves in empty statistics.
OddsAnalysisRecord expectedOneRace(int s, int c, std::int32_t payout, int popBand, int payBand,
                                   std::vector<int> placeBands, std::vector<int> winPops) {
  OddsAnalysisRecord r;
  r.set(L::racesAll, 1.0);
  // Payout sums are doubles in units of 1e8, so 1230 is stored as 0.0000123.
  r.set(L::payoutSumAll, payout / 100000000.0);
  r.set(L::races, s, c, 1.0);
  r.set(L::payoutSums, s, c, payout / 100000000.0);
  if (popBand) add(r, L::quinellaPopBand[popBand - 1], s, c);
  if (payBand) add(r, L::quinellaPayBand[payBand - 1], s, c);
  for (int b : placeBands) add(r, L::placePayBand[b - 1], s, c);
  for (int p : winPops) add(r, L::winPop[p - 1], s, c);
  return r;
}

TEST(OddsStatistics, FavouriteLettersAgainstTheThresholdsOfTheField) {
  struct Case {
    int runners;
    std::string odds1, odds2;
    int fieldSize, category;
  };
  const std::vector<Case> cases = {
      {7, "00019", "00038", 8, kOddsAB},  // 19 < 20 "A"; 38 is not below 38 "B"
      {8, "00020", "00037", 8, kOddsBA},   {9, "00021", "00040", 9, kOddsAA},
      {11, "00024", "00043", 11, kOddsAB}, {11, "00025", "00042", 11, kOddsBA},
      {12, "00024", "00044", 12, kOddsAA}, {12, "00024", "00045", 12, kOddsAB},
      {13, "00026", "00045", 13, kOddsBA}, {16, "00025", "00047", 16, kOddsAB},
      {17, "00025", "00047", 17, kOddsAA}, {17, "00026", "00048", 17, kOddsBB},
      {18, "00025", "00047", 18, kOddsAA},
  };
  // Field size is clamped to 8..18 (5 gives 8, 20 gives 18). The favourite is "A" when its odds
  // are below the first threshold, and the second favourite is "A" when below the second. For
  // example, with 8 runners, 20 is not below 20 (B) and 37 is below 38 (A), giving BA.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runners) + " runners, " + c.odds1 + " / " + c.odds2);
    const RaceRunners runners(field(c.runners, c.odds1, c.odds2));
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners));
    // Places 110 and 150 both fall in place band 1. Popularity 5 is popularity band 1, payout 1230
    // is payout band 2, and the winner and runner-up have popularities 1 and 2.
    const auto third = std::vector<int>{1, 1};
    EXPECT_EQ(stats.bytes(), expectedOneRace(c.fieldSize, c.category, 1230, 1, 2, third, {1, 2}).bytes());
  }
  EXPECT_EQ(oddsCategoryThresholds(3).first, 20);
  EXPECT_EQ(oddsCategoryThresholds(10).second, 43);
  EXPECT_EQ(oddsCategoryThresholds(14).second, 47);
  EXPECT_EQ(oddsCategoryThresholds(25).second, 48);
  EXPECT_EQ(oddsFieldSize(5), 8);
  EXPECT_EQ(oddsFieldSize(13), 13);
  EXPECT_EQ(oddsFieldSize(20), 18);
}

TEST(OddsStatistics, PayoutAndPopularityBands) {
  struct Case {
    std::int32_t payout;
    std::int16_t popularity;
    std::array<std::int32_t, 3> places;
    int payBand, popBand;
    std::vector<int> placeBands;
  };
  // Payout 990 is band 1, 1000 band 2, 2990 band 3, 3000 band 4, 9990 band 5 and 9991 band 6.
  // Popularity 9 is band 1, 10 band 2, 29 band 3, 30 and 39 band 4, and 40 and 120 band 5. A value
  // between two bands still counts in the race totals.
  const std::vector<Case> cases = {
      {990, 9, {100, 190, 0}, 1, 1, {1, 1}},
      {1000, 10, {200, 290, 300}, 2, 2, {2, 2, 3}},
      {2990, 29, {390, 400, 490}, 3, 3, {3, 4, 4}},
      {3000, 30, {500, 690, 700}, 4, 4, {5, 5, 6}},
      {9990, 39, {990, 995, 1000}, 5, 4, {6, 7, 7}},
      {9991, 40, {195, 99, 0}, 6, 5, {}},     // 195 lies between bands; 99 below them
      {995, 0, {0, 0, 0}, 0, 0, {}},          // between bands; popularity 0 goes nowhere
      {0, 120, {150, 150, 0}, 0, 5, {1, 1}},  // payout 0: counted, in no band
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("payout " + std::to_string(c.payout));
    const RaceRunners runners(field(12));
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners, c.payout, c.popularity, c.places));
    EXPECT_EQ(stats.bytes(),
              expectedOneRace(12, kOddsAA, c.payout, c.popBand, c.payBand, c.placeBands, {1, 2}).bytes());
  }
}

TEST(OddsStatistics, WinnerAndRunnerUpPopularity) {
  // Dead heat for first, nobody second: the later winner's popularity and 1.
  {
    std::vector<Runner> r = field(10);
    r[0].finish = "03";
    r[1].finish = "04";
    r[3].finish = "01";  // popularity 4
    r[6].finish = "01";  // popularity 7
    const RaceRunners runners(r);
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners));
    EXPECT_EQ(stats.bytes(), expectedOneRace(10, kOddsAA, 1230, 1, 2, {1, 1}, {7, 1}).bytes());
  }
  // No winner at all (and a runner without a finish position): popularity 1 twice.
  {
    std::vector<Runner> r = field(10);
    r[0].finish = "  ";
    r[1].finish = "  ";
    const RaceRunners runners(r);
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners));
    // With no "01" finish, popularity 1 is counted for both the winner and the runner-up.
    EXPECT_EQ(stats.get(L::winPop1, 10, kOddsAA), 2);
  }
  // Winner popularity 19 is in no table; the runner-up still counts.
  {
    std::vector<Runner> r = field(18);
    r[0].finish = "05";
    r[17].finish = "01";
    r[17].popularity = "19";
    const RaceRunners runners(r);
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners));
    EXPECT_EQ(stats.bytes(), expectedOneRace(18, kOddsAA, 1230, 1, 2, {1, 1}, {2}).bytes());
  }
  // A winner without a popularity counts in no table and stops nothing.
  {
    std::vector<Runner> r = field(11);
    r[0].finish = "06";
    r[10].finish = "01";
    r[10].popularity = "  ";
    const RaceRunners runners(r);
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners));
    EXPECT_EQ(stats.bytes(), expectedOneRace(11, kOddsAA, 1230, 1, 2, {1, 1}, {2}).bytes());
  }
}

TEST(OddsStatistics, LaterRunnerWinsTiesOfPopularity) {
  std::vector<Runner> r = field(9, "00010", "00010");
  r[5].popularity = "02";  // runner 6: second favourite "B" at 41 (threshold 41)
  r[5].odds = "00041";
  const RaceRunners runners(r);
  OddsAnalysisRecord stats;
  addRaceToOddsStatistics(stats, race(runners));
  // Two runners share popularity 2, and runner 6, coming later, is taken as second favourite. Odds
  // 41 is not below 41, so it is "B" and the race is AB; runner 2's odds of 10 would have given
  // AA.
  EXPECT_EQ(stats.get(L::races, 9, kOddsAB), 1.0);
  EXPECT_EQ(stats.get(L::races, 9, kOddsAA), 0.0);
}

TEST(OddsStatistics, RaceWithoutCategoryCountsInTheAllRacesFiguresOnly) {
  // Co-favourites (two runners at popularity 1, none at 2), a blank
  // popularity of the second favourite (who finished second), no runners.
  std::vector<Runner> coFavourites = field(10);
  coFavourites[1].popularity = "01";
  std::vector<Runner> blank = field(8);
  blank[1].popularity = "  ";
  // None of these three races has a category, so only racesAll and payoutSumAll change.
  for (const auto& r : {coFavourites, blank, std::vector<Runner>{}}) {
    const RaceRunners runners(r);
    OddsAnalysisRecord stats;
    addRaceToOddsStatistics(stats, race(runners, 4560));
    OddsAnalysisRecord expected;
    expected.set(L::racesAll, 1.0);
    expected.set(L::payoutSumAll, 4560 / 100000000.0);
    EXPECT_EQ(stats.bytes(), expected.bytes());
  }
}

TEST(OddsStatistics, SumsAccumulateAsDoubles) {
  const RaceRunners runners(field(14));
  OddsAnalysisRecord stats;
  addRaceToOddsStatistics(stats, race(runners, 123456));
  addRaceToOddsStatistics(stats, race(runners, 780));
  EXPECT_EQ(stats.get(L::racesAll), 2.0);
  EXPECT_EQ(stats.get(L::races, 14, kOddsAA), 2.0);
  EXPECT_DOUBLE_EQ(stats.get(L::payoutSums, 14, kOddsAA), 123456 / 1e8 + 780 / 1e8);
  // 123456 falls in payout band 6 and 780 in band 1. Place band 1 counts two places per race, 4 in
  // all.
  EXPECT_EQ(stats.get(L::quinellaPayBand6, 14, kOddsAA), 1);
  EXPECT_EQ(stats.get(L::quinellaPayBand1, 14, kOddsAA), 1);
  EXPECT_EQ(stats.get(L::placePayBand1, 14, kOddsAA), 4);
}

TEST(OddsStatistics, FailuresLeaveTheStatisticsUnchanged) {
  // stats is taken by value, so each case works on its own copy and compares bytes against it.
  const auto expectError = [](const std::vector<Runner>& r, int number, OddsAnalysisRecord stats) {
    const RaceRunners runners(r);
    const std::string before = stats.bytes();
    try {
      addRaceToOddsStatistics(stats, race(runners));
      ADD_FAILURE() << "no error " << number;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), number);
    }
    EXPECT_EQ(stats.bytes(), before);
  };
  std::vector<Runner> r = field(10);
  r[4].finish = "x1";
  expectError(r, vb::kTypeMismatch, {});
  r = field(10);
  r[0].odds = "0001A";
  expectError(r, vb::kTypeMismatch, {});
  r = field(10);
  r[3].popularity = "-?";
  expectError(r, vb::kTypeMismatch, {});
  OddsAnalysisRecord full;
  // The runner-up's popularity 2 pushes winPop2 past 32767.
  full.set(L::winPop2, 10, kOddsAA, std::int16_t{32767});
  expectError(field(10), vb::kOverflow, full);

  // More runners than the race's table holds.
  const RaceRunners runners(field(3));
  OddsRace tooMany = race(runners);
  // The count claims four runners, but only three fields exist.
  tooMany.runnerCount = 4;
  OddsAnalysisRecord stats;
  EXPECT_THROW(addRaceToOddsStatistics(stats, tooMany), vb::Error);
}

TEST(OddsStatistics, BothFormatsReadTheSameRunner) {
  // The old block holds finish at 44, placing at 48, popularity at 65 and odds at 67. The current
  // text holds them at 252, 256, 245 and 247.
  std::string block(132, ' ');
  block.replace(0, 7, "AB12345");
  block.replace(44, 2, "01");
  block.replace(48, 2, "02");
  block.replace(65, 2, "03");
  block.replace(67, 5, "00052");
  std::string text(450, ' ');
  text.replace(5, 7, "AB12345");
  text.replace(252, 2, "01");
  text.replace(256, 2, "02");
  text.replace(245, 2, "03");
  text.replace(247, 5, "00052");
  const RunnerStatsFields a = statsFieldsOfOldRunnerBlock(block);
  const RunnerStatsFields b = statsFieldsOfResultsRunner(text);
  for (const RunnerStatsFields& f : {a, b}) {
    EXPECT_EQ(f.horseId, "AB12345");
    EXPECT_EQ(f.finishPosition, "01");
    EXPECT_EQ(f.placing, "02");
    EXPECT_EQ(f.popularity, "03");
    EXPECT_EQ(f.winOdds, "00052");
  }
}

TEST(OddsStatistics, StoredRecordIsCreatedAndAccumulated) {
  testing::ProgramFixture program;
  const auto path = program / "database\\seiw_data\\odds_analyze.dbf";
  ASSERT_FALSE(std::filesystem::exists(path));
  const RaceRunners runners(field(7, "00019", "00038"));
  recordOddsStatistics(program.ctx.folder, race(runners));
  recordOddsStatistics(program.ctx.folder, race(runners));
  // The first call creates the file with one 3888-byte record, and the second accumulates into it.
  EXPECT_EQ(std::filesystem::file_size(path), 3888u);
  OddsAnalysisRecord stored;
  RecordFile::openForReading(path, 3888).read(1, stored);
  EXPECT_EQ(stored.get(L::racesAll), 2.0);
  // Seven runners count as field size 8, and odds 19 and 38 give AB. Place band 1 counts two
  // places for each of the two races.
  EXPECT_EQ(stored.get(L::races, 8, kOddsAB), 2.0);
  EXPECT_EQ(stored.get(L::winPop1, 8, kOddsAB), 2);
  EXPECT_EQ(stored.get(L::placePayBand1, 8, kOddsAB), 4);

  // A failing race writes nothing.
  std::vector<Runner> bad = field(7);
  // A non-numeric finish fails the race, and the stored record keeps its two races.
  bad[2].finish = "??";
  const RaceRunners badRunners(bad);
  EXPECT_THROW(recordOddsStatistics(program.ctx.folder, race(badRunners)), vb::Error);
  RecordFile::openForReading(path, 3888).read(1, stored);
  EXPECT_EQ(stored.get(L::racesAll), 2.0);
}

}  // namespace
}  // namespace gallopex
