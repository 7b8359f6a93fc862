// Rate texts, statistic lines and captions of the detail window's
// statistics panels.

#include <gtest/gtest.h>

#include "detail/statistic_lines.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {
namespace {

// Returns the VB error number rateText throws, or 0 when it returns normally.
int errorOf(const CountTexts& counts) {
  try {
    rateText(counts);
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

// The rate is (first+second)/total, rounded half to even and right-aligned to four characters.
// Worked: 1 of 8 is 12.5 → 12, 3 of 8 is 37.5 → 38, 5 of 8 is 62.5 → 62. For the padded counts, 11
// of 12 is 91.7 → 92, and 218 of 1005 is 21.7 → 22.
TEST(RateText, TopTwoShareRoundedHalfToEvenInFourCharacters) {
  struct Case {
    CountTexts counts;
    const char* rate;
  };
  const Case cases[] = {
      {{"0", "0", "3", "5"}, "  0%"},      {{"1", "1", "0", "2"}, " 50%"},    {{"2", "0", "0", "0"}, "100%"},
      {{"1", "0", "2", "9"}, "  8%"},      {{"1", "0", "0", "7"}, " 12%"},    {{"3", "0", "0", "5"}, " 38%"},
      {{"5", "0", "0", "3"}, " 62%"},      {{"7", "0", "0", "1"}, " 88%"},    {{"1", "0", "0", "250"}, "  0%"},
      {{"01", "010", " 1", "0 "}, " 92%"},  // stored with leading zeros and blanks: only the values count
      {{"0120", "0098", "0087", "0700"}, " 22%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.counts.first) + "-" + std::string(c.counts.second) + "-" + std::string(c.counts.third) +
                 "-" + std::string(c.counts.other));
    EXPECT_EQ(rateText(c.counts), c.rate);
  }
}

TEST(RateText, CountsThatAreNoNumberAndSumsBeyondSixteenBits) {
  // A blank count or one with a letter raises type mismatch, even when the other counts are valid.
  EXPECT_EQ(errorOf({"   ", "001", "000", "000"}), vb::kTypeMismatch);
  EXPECT_EQ(errorOf({"001", "0A1", "000", "000"}), vb::kTypeMismatch);
  EXPECT_EQ(errorOf({"001", "000", "   ", "000"}), vb::kTypeMismatch);
  // Without a first or second the thirds and unplaced are never read.
  EXPECT_EQ(rateText({"000", "000", "   ", "x"}), "  0%");
  // Four-character counts add up beyond 32767 in 32 bits.
  EXPECT_EQ(rateText({"9999", "9999", "9999", "9999"}), " 50%");
  // 9000 × 4 = 36000 also exceeds 32767, yet gives 50%.
  EXPECT_EQ(rateText({"9000", "9000", "9000", "9000"}), " 50%");
}

// The counts are joined with "-" exactly as stored, padding kept. The gap string is placed before
// the rate, so an empty gap leaves the four-character rate directly after the counts.
TEST(StatisticLine, CountsAsStoredTheGapAndTheRate) {
  const CountTexts dirt1000{"002", "001", "000", "009"};
  EXPECT_EQ(statisticLine("1000 ", dirt1000, " ", rateText(dirt1000)), "1000 002-001-000-009  25%");
  const CountTexts kokura{"000", "000", "001", "004"};
  EXPECT_EQ(statisticLine("小倉 ", kokura, " ", rateText(kokura)), "小倉 000-000-001-004   0%");
  const CountTexts allWins{"001", "000", "000", "000"};
  EXPECT_EQ(statisticLine("函館 ", allWins, " ", rateText(allWins)), "函館 001-000-000-000 100%");
  const CountTexts career{"003", "002", "001", "004"};
  EXPECT_EQ(statisticLine("合計 ", career, "", rateText(career)), "合計 003-002-001-004 50%");
  const CountTexts exchange{"00", "00", "03", "05"};
  EXPECT_EQ(statisticLine("交流 ", exchange, "    ", rateText(exchange)), "交流 00-00-03-05      0%");
  const CountTexts blanks{" 1", " 0", " 0", " 0"};
  EXPECT_EQ(statisticLine("芝・右 ", blanks, " ", rateText(blanks)), "芝・右  1- 0- 0- 0 100%");
}

TEST(StatisticCaption, HeadingAndLinesJoinedByCarriageReturns) {
  EXPECT_EQ(statisticCaption("成績", {"a", "b", "c", "d"}), "成績\ra\rb\rc\rd");
  // With no lines the heading stands alone, with no trailing carriage return.
  EXPECT_EQ(statisticCaption("成績", {}), "成績");
}

}  // namespace
}  // namespace gallopex::runner_detail
