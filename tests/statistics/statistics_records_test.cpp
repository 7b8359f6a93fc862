/*
 * Tests that pin the byte layouts of the odds-analysis and horse-work records. Each field's at()
 * turns index arguments into a byte offset, and the tests check the table boundaries, that
 * numbered tables sit back to back, and that out-of-range indexes throw vb::Error.
 */
#include <gtest/gtest.h>

#include "storage/horse_work_record.h"
#include "storage/odds_analysis_record.h"

namespace gallopex {
namespace {

TEST(OddsAnalysisRecord, SizeAndOffsets) {
  using L = OddsAnalysisLayout;
  static_assert(L::size == 3888);
  EXPECT_EQ(L::racesAll.at(0), 0);
  EXPECT_EQ(L::races.at(2, 8, 1), 8);
  // (18 - 8) + 11 × (4 - 1) = 43 elements of 8 bytes past offset 8.
  EXPECT_EQ(L::races.at(2, 18, 4), 8 + 8 * 43);
  // The races table holds 11 × 4 = 44 elements of 8 bytes, so it ends at 8 + 352 = 360.
  EXPECT_EQ(L::winPop1.at(2, 8, 1), 360);
  // Each winPop table holds 44 two-byte elements (88 bytes), so table 18 starts 17 tables later.
  EXPECT_EQ(L::winPop18.at(2, 8, 1), 360 + 88 * 17);
  EXPECT_EQ(L::quinellaPayBand1.at(2, 8, 1), 1944);
  EXPECT_EQ(L::placePayBand1.at(2, 8, 1), 2472);
  EXPECT_EQ(L::quinellaPopBand1.at(2, 8, 1), 3088);
  // This is the last two-byte element, so the table ends exactly where payoutSumAll begins.
  EXPECT_EQ(L::quinellaPopBand5.at(2, 18, 4), 3528 - 2);
  EXPECT_EQ(L::payoutSumAll.at(0), 3528);
  EXPECT_EQ(L::payoutSums.at(2, 8, 1), 3536);
  // The last 8-byte sum ends the 3888-byte record.
  EXPECT_EQ(L::payoutSums.at(2, 18, 4) + 8, 3888);
  // Element (s, c) at (s - 8) + 11 (c - 1), field size fastest.
  EXPECT_EQ(L::winPop3.at(2, 9, 2), 360 + 88 * 2 + 2 * (1 + 11));
  // The numbered tables follow each other without gaps.
  for (std::size_t t = 1; t < L::winPop.size(); ++t)
    EXPECT_EQ(L::winPop[t].offset, L::winPop[t - 1].offset + L::winPop[t - 1].bytes());
  EXPECT_EQ(L::winPop[17].offset + 88, L::quinellaPayBand[0].offset);
  EXPECT_EQ(L::quinellaPayBand[5].offset + 88, L::placePayBand[0].offset);
  EXPECT_EQ(L::placePayBand[6].offset + 88, L::quinellaPopBand[0].offset);
  EXPECT_EQ(L::quinellaPopBand[4].offset + 88, L::payoutSumAll.offset);
  // An s index below 8 or a c index below 1 is rejected.
  EXPECT_THROW(L::races.at(2, 7, 1), vb::Error);
  EXPECT_THROW(L::races.at(2, 8, 0), vb::Error);
}

TEST(HorseWorkRecord, SizeAndOffsets) {
  using L = HorseWorkLayout;
  static_assert(L::size == 481);
  EXPECT_EQ(L::horseId.at(0), 0);
  EXPECT_EQ(L::horseId.width, 7);
  EXPECT_EQ(L::spareInt7.at(0), 7);
  EXPECT_EQ(L::recentRaceKeys.at(1, 1), 9);
  EXPECT_EQ(L::recentRaceKeys.at(1, 20), 9 + 19 * 12);
  EXPECT_EQ(L::recentSpeedIndex.at(1, 1), 249);
  EXPECT_EQ(L::recentPredictedValue.at(1, 1), 289);
  EXPECT_EQ(L::recentPredictedRank.at(1, 20), 329 + 38);
  // Counter (bucket b, place q) at offset + 8 (b - 1) + 2 (q - 1).
  EXPECT_EQ(L::popCounters.at(2, 1, 1), 369);
  // Here the last index steps by 8 bytes and the middle one by 2.
  EXPECT_EQ(L::popCounters.at(2, 2, 4), 369 + 8 * 3 + 2);
  EXPECT_EQ(L::popCounters.at(2, 2, 4), L::popBucket4To5Second.offset);
  EXPECT_EQ(L::popCounters.at(2, 4, 7), L::popBucketOtherOther.offset);
  EXPECT_EQ(L::rankCounters.at(2, 1, 1), 425);
  EXPECT_EQ(L::rankCounters.at(2, 1, 1), L::rankBucket1First.offset);
  EXPECT_EQ(L::rankCounters.at(2, 3, 7), L::rankBucketOtherThird.offset);
  // The last two-byte counter ends the 481-byte record.
  EXPECT_EQ(L::rankBucketOtherOther.offset + 2, 481);
}

}  // namespace
}  // namespace gallopex
