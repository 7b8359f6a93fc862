// Place records as texts, the position and results columns, and the SP
// column with the runner's place records by rank group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/place_records.h"
#include "racecard/contents/position_results.h"
#include "racecard/contents/sp_column.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;
using testing::plainRace;

// The rate is the share of firsts, seconds and thirds among all four counts, in percent, rounded
// half to even. For example, 12 + 3 + 4 = 19 of 59 is 32.2, so 32. All-zero counts give a rate of
// 0. Counts show as two digits and rate texts as three right-aligned characters.
TEST(PlaceRecords, CountTextsRatesAndRateTexts) {
  struct Case {
    PlaceCounts counts;
    std::array<const char*, 4> texts;
    int rate;
    const char* rateText;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {"00", "00", "00", "00"}, 0, "  0"},
      {{1, 0, 0, 0}, {"01", "00", "00", "00"}, 100, "100"},
      {{0, 0, 0, 12}, {"00", "00", "00", "12"}, 0, "  0"},
      {{1, 0, 0, 19}, {"01", "00", "00", "19"}, 5, "  5"},
      {{1, 0, 0, 7}, {"01", "00", "00", "07"}, 12, " 12"},  // 12.5 to even
      {{3, 0, 0, 5}, {"03", "00", "00", "05"}, 38, " 38"},  // 37.5 to even
      {{12, 3, 4, 40}, {"12", "03", "04", "40"}, 32, " 32"},
      // A sum of more than 99 shows 99; the rate is that of the real counts.
      {{150, 0, 0, 50}, {"99", "00", "00", "50"}, 75, " 75"},
      // A negative count shows nothing, nor does the rate of a negative top three.
      {{-1, 0, 0, 5}, {"", "00", "00", "05"}, 0, ""},
      {{0, 0, -2, 5}, {"00", "00", "", "05"}, 0, ""},
  };
  for (const auto& c : cases) {
    // formatPlaceRecord returns the four count texts, the rate and the rate text together;
    // placeRate and appendPlaceCounts below must agree with it in every case.
    const auto t = formatPlaceRecord(c.counts);
    for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(t.counts[p], c.texts[p]) << c.rate;
    EXPECT_EQ(t.rate, c.rate);
    EXPECT_EQ(t.rateText, c.rateText);
    // The rate alone and the counts joined, as the cells write them.
    const PlaceRate r = placeRate(c.counts);
    EXPECT_EQ(r.rate, c.rate);
    EXPECT_EQ(r.text, c.rateText);
    // Starting from "x" checks that appendPlaceCounts adds to the string instead of replacing it,
    // and that it joins the four texts with hyphens.
    std::string joined = "x";
    appendPlaceCounts(joined, c.counts);
    EXPECT_EQ(joined, std::string("x") + c.texts[0] + "-" + c.texts[1] + "-" + c.texts[2] + "-" + c.texts[3]);
  }
  // Among the single-value helpers, a negative count and a rate above 100 each give an empty text.
  EXPECT_EQ(placeCountText(-1), "");
  EXPECT_EQ(placeRateText(101), "");
}

// The position cell is the runner's second position value above its trend, joined by a newline; a
// negative value keeps its sign.
TEST(PositionResults, PositionColumn) {
  auto d = plainRace();
  d.set(D::positionValue2, 2, std::int16_t{-3});
  d.set(D::positionTrend, 2, std::int16_t{50});
  EXPECT_EQ(positionText(d, 2), "-3\n50");
}

// The first line is the record on the race's surface (turf for "1", dirt for "0") and the second
// is the overall record. Each shows four counts and a rate padded to three places before "%". Each
// record is eight digits, two per count. The returned rate is always the overall one: 03000017
// gives 3 of 20, so 15.
TEST(PositionResults, ResultsColumnOnTheRaceSurfaceAndOverall) {
  struct Case {
    const char* surface;
    const char* turf;
    const char* dirt;
    const char* overall;
    std::optional<std::int16_t> rate;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"1", "01000007", "00000000", "01000007", 12, "01-00-00-07  12%\n01-00-00-07  12%"},
      {"1", "03000005", "00000012", "03000017", 15, "03-00-00-05  38%\n03-00-00-17  15%"},
      {"0", "05000000", "00000012", "05000012", 29, "00-00-00-12   0%\n05-00-00-12  29%"},
      {"0", "00000000", "01000099", "05000000", 100, "01-00-00-99   1%\n05-00-00-00 100%"},
      {"1", "99999999", "00000000", "99999999", 75, "99-99-99-99  75%\n99-99-99-99  75%"},
      // A surface of neither kind: the overall rate, but no results text.
      {"2", "01000000", "00000000", "01000000", 100, ""},
  };
  // Each case is also written over the results of the case before.
  RunnerResults over{.horseTopThreeRate = 99, .text = std::string(100, 'x')};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto d = plainRace();
    d.setText(D::courseFlags, c.surface);
    testing::setHorseRecords(d, 1, c.turf, c.dirt, c.overall);
    const auto r = runnerResults(d, 1);
    EXPECT_EQ(r.horseTopThreeRate, c.rate);
    EXPECT_EQ(r.text, c.text);
    // The first case writes over a stale rate of 99 and a hundred x's, so the output form must
    // replace both fields entirely rather than append to them.
    runnerResults(d, 1, over);
    EXPECT_EQ(over.horseTopThreeRate, c.rate);
    EXPECT_EQ(over.text, c.text);
  }
  // Without statistics (bytes 19-20 blank): no rate, no text.
  const auto none = runnerResults(plainRace(), 1);
  EXPECT_FALSE(none.horseTopThreeRate);
  EXPECT_EQ(none.text, "");
  // The output form must also empty the optional rate that the last case left set.
  runnerResults(plainRace(), 1, over);
  EXPECT_FALSE(over.horseTopThreeRate);
  EXPECT_EQ(over.text, "");
  auto d = plainRace();
  // A non-digit among a record's counts raises a type mismatch rather than reading as zero.
  testing::setHorseRecords(d, 1, "0100000x", "00000000", "01000000");
  testing::expectVbError([&] { runnerResults(d, 1); }, vb::kTypeMismatch);
}

// Only -666 stands for no value and shows as "---"; other negatives, such as -555, show as
// numbers. The SP index sits above the second figure.
TEST(SpColumn, TwoFiguresWithTheNoValueSentinel) {
  struct Case {
    std::int16_t sp, second;
    const char* text;
  };
  for (const auto& c : std::vector<Case>{{-666, 57, "---\n57"}, {-666, -666, "---\n---"}, {0, 5, "0\n5"},
                                        {-12, -555, "-12\n-555"}}) {
    auto d = plainRace();
    d.set(D::spIndex, 1, c.sp);
    d.set(D::runnerInt3865, 1, c.second);
    EXPECT_EQ(spColumnText(d, 1), c.text);
  }
}

TEST(SpColumn, BucketCountsSummedIntoRankGroups) {
  auto d = plainRace();
  // Writes one cell of runner 1 in a bucket table: bucket b (1 to 7), place column p (1 to 4).
  const auto put = [&](const TextField& f, int b, int p, const char* v) { d.setText(f, 1, D::bucketCell(b, p), v); };
  put(D::predictionBucketCounts, 1, 1, "1");
  put(D::predictionBucketCounts, 2, 1, "2");
  put(D::predictionBucketCounts, 3, 4, "7");
  put(D::predictionBucketCounts, 4, 1, "4");
  put(D::predictionBucketCounts, 5, 1, "1");
  put(D::predictionBucketCounts, 6, 2, "3");
  put(D::predictionBucketCounts, 7, 3, "12");
  put(D::popularityBucketCounts, 1, 1, "99");
  put(D::popularityBucketCounts, 2, 1, "99");
  put(D::popularityBucketCounts, 3, 1, "99");
  // Groups are indexed 1 to 4. Buckets 1 to 3 sum into group 1, buckets 4 and 5 into group 2,
  // bucket 6 into group 3 and bucket 7 into group 4. Here group 1 gets 1 + 2 firsts and 7 fourths.
  const auto predCounts = predictionPlaceGroups(d, 1);
  std::array<PlaceRecordTexts, 5> pred;
  // Group index 0 is not used, so it is left default.
  for (std::size_t k = 1; k <= 4; ++k) pred[k] = formatPlaceRecord(predCounts[k]);
  EXPECT_EQ(pred[1].counts, (std::array<std::string, 4>{"03", "00", "00", "07"}));
  EXPECT_EQ(pred[1].rateText, " 30");
  EXPECT_EQ(pred[2].counts, (std::array<std::string, 4>{"05", "00", "00", "00"}));
  EXPECT_EQ(pred[3].counts, (std::array<std::string, 4>{"00", "03", "00", "00"}));
  EXPECT_EQ(pred[4].counts, (std::array<std::string, 4>{"00", "00", "12", "00"}));
  const auto popCounts = popularityPlaceGroups(d, 1);
  const PlaceRecordTexts pop1 = formatPlaceRecord(popCounts[1]);
  const PlaceRecordTexts pop4 = formatPlaceRecord(popCounts[4]);
  // The summed count keeps its real value of 297; only the text is capped at 99.
  EXPECT_EQ(popCounts[1][0], 297);
  EXPECT_EQ(pop1.counts[0], "99");  // 297 firsts
  EXPECT_EQ(pop1.rateText, "100");
  // Popularity buckets 4 to 7 are not written here, so group 4 reads four zeros and a rate of 0.
  EXPECT_EQ(pop4.counts, (std::array<std::string, 4>{"00", "00", "00", "00"}));
  EXPECT_EQ(pop4.rateText, "  0");

  // rankGroup maps ranks 1 to 3, 4 to 7 and 8 to 10 to groups 1, 2 and 3; every other rank,
  // including zero and negatives, falls into group 4.
  for (int r : {1, 3}) EXPECT_EQ(rankGroup(r), 1);
  for (int r : {4, 7}) EXPECT_EQ(rankGroup(r), 2);
  for (int r : {8, 10}) EXPECT_EQ(rankGroup(r), 3);
  for (int r : {0, 11, 18, -1}) EXPECT_EQ(rankGroup(r), 4);

  // A single unparsable cell in any bucket makes the whole group read raise a type mismatch.
  put(D::popularityBucketCounts, 5, 2, "x");
  testing::expectVbError([&] { popularityPlaceGroups(d, 1); }, vb::kTypeMismatch);
}

// Each runner's groups come from its own cells of the tables, which lie
// between those of the other runners: every cell of runner i holds i (and
// 20 + i in the other table).
TEST(SpColumn, EachRunnersGroupsComeFromItsOwnCells) {
  // Every cell is filled, so a read that strayed into a neighbouring runner's cells would show up
  // as the wrong multiple of i.
  auto d = plainRace(18);
  for (int i = 1; i <= 18; ++i)
    for (int b = 1; b <= 7; ++b)
      for (int p = 1; p <= 4; ++p) {
        d.setText(D::predictionBucketCounts, i, D::bucketCell(b, p), text::zeroPadded(i, 2));
        d.setText(D::popularityBucketCounts, i, D::bucketCell(b, p), text::zeroPadded(20 + i, 2));
      }
  for (const int i : {1, 2, 9, 17, 18}) {
    SCOPED_TRACE(i);
    const auto prediction = predictionPlaceGroups(d, i);
    const auto popularity = popularityPlaceGroups(d, i);
    for (std::size_t p = 0; p < 4; ++p) {
      // Group 1 sums three buckets and group 2 sums two, hence 3i and 2i.
      EXPECT_EQ(prediction[1][p], 3 * i);
      EXPECT_EQ(prediction[2][p], 2 * i);
      EXPECT_EQ(prediction[3][p], i);
      EXPECT_EQ(prediction[4][p], i);
      EXPECT_EQ(popularity[1][p], 3 * (20 + i));
      EXPECT_EQ(popularity[4][p], 20 + i);
    }
  }
  // With 18 runners, runners 0 and 19 lie outside the tables and raise a subscript error.
  for (const int i : {0, 19}) testing::expectVbError([&] { predictionPlaceGroups(d, i); }, vb::kSubscript);
}

}  // namespace
}  // namespace gallopex
