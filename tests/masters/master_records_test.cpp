/*
 * Checks the fixed layouts of the jockey, trainer and odds records: their sizes, where key fields
 * start, and how an intake line is cut into a stored record. Jockey and trainer lines are eight
 * bytes longer than their records because eight career counts take five bytes in the line and four
 * in the record.
 */
#include <gtest/gtest.h>

#include "storage/jockey_record.h"
#include "storage/odds_record.h"
#include "storage/trainer_record.h"

namespace gallopex {
namespace {

// A line whose byte at 1-based position p is a recognisable function of p.
std::string patternLine(int length) {
  std::string s(static_cast<std::size_t>(length), ' ');
  // Every byte is printable, from '!' on, and the pattern repeats every 90 positions; a shift of 8
  // changes (i*7)%90 by 56, so a record copied from the wrong line offset fails the byte checks.
  for (int i = 0; i < length; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>('!' + (i * 7) % 90);
  return s;
}

TEST(JockeyRecord, SizeAndKeyOffsets) {
  using L = JockeyLayout;
  EXPECT_EQ(L::size, 1719);
  EXPECT_EQ(L::jockeyCode.offset, 0);
  EXPECT_EQ(L::stableCode.offset, 110);
  EXPECT_EQ(L::dataDate.offset, 159);
  EXPECT_EQ(L::careerFlatFirst.offset, 207);
  EXPECT_EQ(L::careerFlatFirst.width, 4);
  EXPECT_EQ(L::careerJumpsOther.offset, 235);
  EXPECT_EQ(L::thisYearFlatFirst.offset, 239);
  EXPECT_EQ(L::thisYearPrizeFlat.offset, 275);
  EXPECT_EQ(L::thisYearStyleCloser.offset, 310);
  EXPECT_EQ(L::thisYearStraightFirst.offset, 361);
  EXPECT_EQ(L::thisYearTurfTo1000First.offset, 517);
  EXPECT_EQ(L::thisYearHakodateOther.offset, 239 + 578 + 9);
  EXPECT_EQ(L::thisYearText829.offset, 829);
  EXPECT_EQ(L::lastYearFlatFirst.offset, 979);
  EXPECT_EQ(L::lastYearKyotoFirst.offset, 979 + 470);
  // The last text field ends exactly at the record's size, so no bytes are left over after it.
  EXPECT_EQ(L::lastYearText1569.offset + L::lastYearText1569.width, L::size);
}

TEST(TrainerRecord, SizeAndKeyOffsets) {
  using L = TrainerLayout;
  EXPECT_EQ(L::size, 1238);
  EXPECT_EQ(L::trainerCode.offset, 0);
  EXPECT_EQ(L::centreCode.offset, 108);
  EXPECT_EQ(L::dataDate.offset, 110);
  EXPECT_EQ(L::careerFlatFirst.offset, 158);
  EXPECT_EQ(L::careerJumpsOther.offset, 186);
  EXPECT_EQ(L::thisYearFlatFirst.offset, 190);
  EXPECT_EQ(L::thisYearTurfTo1000First.offset, 252);
  EXPECT_EQ(L::thisYearKyotoFirst.offset, 190 + 254);
  EXPECT_EQ(L::thisYearText564.offset, 564);
  EXPECT_EQ(L::lastYearFlatFirst.offset, 714);
  EXPECT_EQ(L::lastYearText1088.offset + L::lastYearText1088.width, L::size);
}

TEST(OddsRecord, SizeAndKeyOffsets) {
  OddsRecord r;
  EXPECT_EQ(OddsLayout::size, 1392);
  EXPECT_EQ(OddsLayout::winOdds.at(2, 1, 1), 0);
  EXPECT_EQ(OddsLayout::winOdds.at(2, 2, 1), 4);
  EXPECT_EQ(OddsLayout::winOdds.at(2, 1, 2), 48);
  // Slots are four bytes, the second argument steps one slot and the third twelve: (12, 18) lands
  // at (11 + 17×12)×4 = 860, the last slot before popularity starts at 864.
  EXPECT_EQ(OddsLayout::winOdds.at(2, 12, 18), 860);
  EXPECT_EQ(OddsLayout::popularity.at(2, 1, 1), 864);
  // Popularity slots are two bytes: (3, 2) is slot 2 + 1×12 = 14, so it starts 28 bytes past 864.
  EXPECT_EQ(OddsLayout::popularity.at(2, 3, 2), 864 + 2 * (2 + 12));
  // The popularity table of 12 × 18 two-byte slots ends at 864 + 432 = 1296, where the race texts
  // begin.
  EXPECT_EQ(OddsLayout::raceText1Lengths.offset, 1296);
  EXPECT_EQ(OddsLayout::raceText2Lengths.offset, 1320);
  // get rejects a race beyond 12 and a runner beyond 18 by throwing vb::Error.
  EXPECT_THROW(r.get(OddsLayout::winOdds, 13, 1), vb::Error);
  EXPECT_THROW(r.get(OddsLayout::popularity, 1, 19), vb::Error);
}

TEST(MasterRecords, LinesAreCutEndToEndWithFourByteCareerCounts) {
  const std::string jl = patternLine(1727);
  const JockeyRecord j = jockeyRecordOf(jl);
  for (int r = 0; r < 207; ++r) ASSERT_EQ(j.bytes()[r], jl[r]) << r;
  // Each of the eight five-byte counts in the line keeps only its first four bytes in the record.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(j.bytes().substr(207 + 4 * k, 4), jl.substr(207 + 5 * k, 4));
  // Past the counts every record byte sits eight places earlier than in the line.
  for (int r = 239; r < 1719; ++r) ASSERT_EQ(j.bytes()[r], jl[r + 8]) << r;

  std::string tl = patternLine(1246);
  // A known count makes the cut visible: 01234 reads back as 0123.
  tl.replace(158, 5, "01234");
  const TrainerRecord t = trainerRecordOf(tl);
  EXPECT_EQ(t.text(TrainerLayout::careerFlatFirst), "0123");
  for (int r = 0; r < 158; ++r) ASSERT_EQ(t.bytes()[r], tl[r]) << r;
  for (int r = 190; r < 1238; ++r) ASSERT_EQ(t.bytes()[r], tl[r + 8]) << r;
  // The trailing 150-byte text comes from the line's last bytes, 1096 up to 1246.
  EXPECT_EQ(t.text(TrainerLayout::lastYearText1088), tl.substr(1096, 150));
}

}  // namespace
}  // namespace gallopex
