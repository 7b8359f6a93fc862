/*
 * Tests popularityRanking, which ranks the first n odds of a race with the lowest odds first,
 * gives 0 to runners without odds and throws past its runner limit. It also tests putRaceOdds and
 * writeFinalOdds, which store one race's odds and ranks in an odds record. The helpers copy values
 * into a zero-filled RaceOdds and keep only the first n ranks.
 */
#include "racecard/popularity_ranking.h"

#include <gtest/gtest.h>

#include <vector>

#include "masters/register_odds.h"
#include "racecard/race_odds.h"
#include "storage/record_file.h"
#include "storage/vb_runtime.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

RaceRanks rank(const std::vector<float>& odds) {
  // Value-initialization zero-fills RaceOdds, so every slot past the copied values holds no odds.
  RaceOdds o{};
  std::copy(odds.begin(), odds.end(), o.begin());
  return popularityRanking(o, static_cast<int>(odds.size()));
}

std::vector<int> ranks(const std::vector<float>& odds) {
  const RaceRanks r = rank(odds);
  return std::vector<int>(r.begin(), r.begin() + static_cast<long>(odds.size()));
}

TEST(PopularityRanking, LowestOddsRankFirstWithTiesInTheSortsOrder) {
  struct Case {
    std::vector<float> odds;
    std::vector<int> ranks;
  };
  const Case cases[] = {
      {{12.3f, 999.9f, 5.0f}, {2, 3, 1}},
      {{2.0f, 5.0f, 2.0f, 5.0f, 2.0f}, {1, 5, 3, 4, 2}},
      {{999.9f, 3.2f, 999.9f, 3.2f}, {3, 1, 4, 2}},
      {{3.0f, 1.0f, 4.0f, 2.0f}, {3, 1, 4, 2}},  // one run of the sort leaves 1, 3, 2, 4
      {{7.5f}, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ranks(c.odds), c.ranks);
}

TEST(PopularityRanking, SixteenRunnersOneSortRunWouldLeaveOutOfOrderAreRankedInFull) {
  // Descending odds: the first run of the gap sort does not order 16 values.
  std::vector<float> odds;
  // The odds run 95, 90 down to 20, so horse 16 has the lowest and ranks 1.
  for (int h = 1; h <= 16; ++h) odds.push_back(static_cast<float>(100 - 5 * h));
  std::vector<int> expected;
  for (int h = 1; h <= 16; ++h) expected.push_back(17 - h);
  EXPECT_EQ(ranks(odds), expected);
}

TEST(PopularityRanking, RunnersWithoutOddsTakeNoRankAndNeverLeadTheFavourites) {
  EXPECT_EQ(ranks({0.0f, 4.2f, 0.0f, 2.1f, 999.9f}), (std::vector<int>{0, 2, 0, 1, 3}));
  EXPECT_EQ(ranks({0.0f, 0.0f}), (std::vector<int>{0, 0}));
  EXPECT_EQ(ranks({}), std::vector<int>{});
  // Nineteen runners exceed what the ranking accepts, so it throws.
  EXPECT_THROW(rank(std::vector<float>(19, 1.0f)), vb::Error);
}

TEST(FinalOddsWriteBack, EveryColumnButTheRacesKeepsItsValues) {
  OddsRecord record;
  record.set(OddsLayout::winOdds, 2, 1, 9.9f);
  record.set(OddsLayout::winOdds, 5, 5, 3.3f);
  RaceOdds odds{};
  odds[0] = 12.3f;
  odds[1] = 0.0f;
  odds[2] = 5.0f;
  // Only horses 1 to 3 of race 5 are rewritten: 5.0 ranks 1, 12.3 ranks 2, and the 0 takes no
  // rank.
  putRaceOdds(record, 5, odds, 3);
  EXPECT_FLOAT_EQ(record.get(OddsLayout::winOdds, 5, 1), 12.3f);
  EXPECT_EQ(record.get(OddsLayout::popularity, 5, 1), 2);
  EXPECT_EQ(record.get(OddsLayout::popularity, 5, 2), 0);
  EXPECT_EQ(record.get(OddsLayout::popularity, 5, 3), 1);
  EXPECT_FLOAT_EQ(record.get(OddsLayout::winOdds, 5, 5), 3.3f);  // horses beyond n keep theirs
  EXPECT_FLOAT_EQ(record.get(OddsLayout::winOdds, 2, 1), 9.9f);  // other races too
}

TEST(FinalOddsWriteBack, ARunnerWithoutFinalOddsTakesNoRank) {
  testing::ProgramFixture p;
  RaceResult result;
  // The texts become 4.5, 0, 999.9 for the blank and 2.1, so the blank ranks after every priced
  // runner.
  result.finalOdds = {"00045", "00000", "     ", "00021"};
  writeFinalOdds(p.ctx.folder, "06", "20200112", 9, result, 4);
  OddsRecord r;
  RecordFile::openForReading(oddsFilePath(p.ctx.folder, "06", "20200112"), OddsLayout::size).read(1, r);
  const float odds[] = {4.5f, 0.0f, 999.9f, 2.1f};
  const std::int16_t ranks[] = {2, 0, 3, 1};
  for (int h = 1; h <= 4; ++h) {
    EXPECT_FLOAT_EQ(r.get(OddsLayout::winOdds, 9, h), odds[h - 1]) << h;
    EXPECT_EQ(r.get(OddsLayout::popularity, 9, h), ranks[h - 1]) << h;
  }
  // A text that is no odds stops the write before the file is touched.
  result.finalOdds[0] = "0a045";
  EXPECT_THROW(writeFinalOdds(p.ctx.folder, "07", "20200112", 9, result, 4), vb::Error);
  // The file for venue "07" is never created, because the bad text is rejected before the write.
  EXPECT_FALSE(std::filesystem::exists(oddsFilePath(p.ctx.folder, "07", "20200112")));
}

}  // namespace
}  // namespace gallopex
