// The mark column, the prediction points and the cells written with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/mark_column.h"
#include "racecard/contents/position_results.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;

// The odds record holds its prices in columns by race number, and the plain race is race 11.
constexpr int kColumn = 11;  // race 11 of the plain race

// day is a plain 16-runner race. race is not reset between marksOf calls, so later calls see the
// favourites and SP picks of earlier ones.
struct MarkColumn : ::testing::Test {
  RaceCardDayRecord day = testing::plainRace(16);
  OddsRecord odds;
  RaceMarks race;

  // Returns the marks of runner i composed fresh, with no earlier marks to write over.
  RunnerMarks marksOf(int i) {
    RunnerMarks m;
    marksOf(i, m, true);
    return m;
  }
  // The marks of runner i written over out (fresh when asked).
  void marksOf(int i, RunnerMarks& out, bool fresh = false) {
    const int n = day.get(D::runnerCount);
    const auto symbols = prepareMarkSymbols(day, n);
    const auto prediction = predictionPlaceGroups(day, i);
    const auto popularity = popularityPlaceGroups(day, i);
    const RunnerMarkInput in{day, i, n, kColumn, odds, symbols, runnerResults(day, i).horseTopThreeRate,
                             prediction, popularity};
    if (fresh) out = composeRunnerMarks(in, race);
    else composeRunnerMarks(in, race, out);
  }
  // Sets horse i's win odds and popularity rank in the race's column.
  void odd(int i, float o, int p) {
    odds.set(OddsLayout::winOdds, kColumn, i, o);
    odds.set(OddsLayout::popularity, kColumn, i, static_cast<std::int16_t>(p));
  }
  // The mark at position pos (0-based) of the ten.
  std::string position(const RunnerMarks& m, int pos) { return text::utf8Mid(m.marks, pos + 1, 1); }
};

// The marks read in order: popularity, service mark, SP, previous, vun, second previous, horse
// rate, jockey, trend arrow, then the three-character style text.
TEST_F(MarkColumn, AllTenPositionsOfOneRunner) {
  odd(1, 2.5f, 1);
  day.setText(D::serviceMark, 1, "0");
  day.set(D::spMark, 1, std::int16_t{1});
  day.set(D::spIndex, 1, std::int16_t{60});
  day.set(D::prevMark, 1, std::int16_t{2});
  day.set(D::prevValue, 1, std::int16_t{65});
  day.set(D::prevMark, 2, std::int16_t{1});
  day.set(D::prevValue, 2, std::int16_t{70});
  day.set(D::vunPoint, 1, std::int16_t{10});
  day.set(D::vunMark, 1, std::int16_t{3});
  day.set(D::pastVunPoint, 1, 1, std::int16_t{5});
  day.set(D::prevMark2, 1, std::int16_t{8});
  // The overall record 01010002 is 1 first and 1 second out of 4 runs, giving the top-three rate
  // of 2 / 4 = 50%.
  testing::setHorseRecords(day, 1, "01010000", "00000000", "01010002");
  day.setText(D::jockeyText, 1, "RIDER     " + std::string(32, '1'));
  day.set(D::jockeyRank, 1, std::int16_t{2});
  day.set(D::positionTrend, 1, std::int16_t{80});
  day.set(D::runningStyleValue, 1, std::int16_t{103});
  day.set(D::weeksBetweenRuns, 1, 0, std::int16_t{7});
  const auto m = marksOf(1);
  EXPECT_EQ(m.marks, "◎◎◎○▲・△○↑  3");
  EXPECT_EQ(m.odds, "2.5");
  EXPECT_EQ(m.weeks, "7");
  EXPECT_EQ(m.placeRecord, "00-00-00-00   0%\n00-00-00-00   0%");
  EXPECT_EQ(m.points.zep, 8);          // CInt(16 * 0.5)
  EXPECT_EQ(m.points.popularity, 8);   // CInt(16 * 0.5)
  EXPECT_EQ(m.points.horseRate, 5);    // 50%: CInt(5)
  EXPECT_EQ(m.points.jockeyRate, 8);   // CInt(15 * 0.5) = 7.5 to 8
  EXPECT_EQ(m.points.style, 3);
  EXPECT_EQ(race.spPickCells[1], "1");
  EXPECT_EQ(race.spTopRunner, 1);
  EXPECT_EQ(race.favouriteRunners[1], 1);
  EXPECT_EQ(race.favouriteOdds[1], 2.5f);
  EXPECT_EQ(race.leadingOdds, 2.5f);
  EXPECT_TRUE(race.backedFirstFavourite);
  EXPECT_EQ(race.backedFirstFavouriteRunner, 1);
}

TEST_F(MarkColumn, ServiceMarkHorseRateAndJockeyPoints) {
  struct Zep {
    const char* mark;
    const char* symbol;
    int points;
  };
  // The service marks 0 to 4 map to the five symbols with falling points. Mark 5 and a blank both
  // show ・ and score nothing.
  for (const auto& c : std::vector<Zep>{{"0", "◎", 8}, {"1", "○", 8}, {"2", "▲", 7}, {"3", "△", 6}, {"4", "×", 6},
                                        {"5", "・", 0}, {" ", "・", 0}}) {
    day.setText(D::serviceMark, 2, c.mark);
    const auto m = marksOf(2);
    EXPECT_EQ(position(m, 1), c.symbol) << c.mark;
    EXPECT_EQ(m.points.zep, c.points) << c.mark;
  }
  struct Rate {
    const char* overall;  // firsts and unplaced give the rate
    const char* symbol;
    int points;
  };
  // The rate is the top-three share of the overall counts, e.g. 03000017 gives 3 / 20 = 15%.
  // Points are the rate over ten, rounded half to even: 15 gives 2, 25 gives 2, 35 gives 4 and 5
  // gives 0.
  for (const auto& c : std::vector<Rate>{{"03000017", "・", 2},   // 15
                                         {"01000003", "×", 2},    // 25: 2.5 to 2
                                         {"07000013", "×", 4},    // 35: 3.5 to 4
                                         {"01000019", "・", 0},   // 5: 0.5 to 0
                                         {"05000000", "◎", 10},   // 100
                                         {"09000001", "○", 9}}) { // 90
    testing::setHorseRecords(day, 2, "00000000", "00000000", c.overall);
    const auto m = marksOf(2);
    EXPECT_EQ(position(m, 6), c.symbol) << c.overall;
    EXPECT_EQ(m.points.horseRate, c.points) << c.overall;
  }
  struct Jockey {
    int rank;
    const char* symbol;
    int points;
  };
  // The last of the 32 statistics bytes is nonzero, so the jockey counts as having statistics and
  // its rank decides the mark and points.
  day.setText(D::jockeyText, 2, "RIDER     " + std::string(31, '0') + "1");
  for (const auto& c : std::vector<Jockey>{{1, "◎", 8}, {5, "×", 6}, {6, "×", 6}, {7, "・", 5}, {16, "・", 0}}) {
    day.set(D::jockeyRank, 2, static_cast<std::int16_t>(c.rank));
    const auto m = marksOf(2);
    EXPECT_EQ(position(m, 7), c.symbol) << c.rank;
    EXPECT_EQ(m.points.jockeyRate, c.points) << c.rank;
  }
  // Twenty zeros from byte 23: no jockey statistics, whatever the rank.
  day.setText(D::jockeyText, 2, "RIDER     1234567890ab" + std::string(20, '0'));
  day.set(D::jockeyRank, 2, std::int16_t{1});
  const auto m = marksOf(2);
  EXPECT_EQ(position(m, 7), "　");
  EXPECT_EQ(m.points.jockeyRate, 0);
  // Without statistics of its own the horse shows no data and scores nothing.
  EXPECT_EQ(position(marksOf(3), 6), "　");
}

TEST_F(MarkColumn, TrendArrowsAndRunningStyle) {
  // The arrow breaks fall at 25 and 75: below 25 gives ↓, 25 to 74 gives →, and 75 or more gives
  // ↑. Values outside 0 to 100 follow the same breaks.
  for (const auto& [t, arrow] : std::vector<std::pair<int, const char*>>{
           {0, "↓"}, {24, "↓"}, {25, "→"}, {74, "→"}, {75, "↑"}, {100, "↑"}, {-5, "↓"}, {150, "↑"}})
    EXPECT_EQ(trendArrow(static_cast<std::int16_t>(t)), arrow) << t;
  struct Style {
    int value;
    const char* text;
    int points;
  };
  // Points are value - 100, e.g. 105 gives 5 and 10 gives -90. The text is right-aligned in three
  // characters. At 0 the text stops at -99 while the points stay -100, and -555 gives a blank text
  // with 0 points.
  for (const auto& c : std::vector<Style>{{105, "  5", 5},
                                          {100, "  0", 0},
                                          {95, " -5", -5},
                                          {110, " 10", 10},
                                          {10, "-90", -90},
                                          {0, "-99", -100},
                                          {-555, "   ", 0},
                                          {250, "150", 150}}) {
    const auto s = styleMark(static_cast<std::int16_t>(c.value));
    EXPECT_EQ(s.text, c.text) << c.value;
    EXPECT_EQ(s.points, c.points) << c.value;
  }
  // -32700 - 100 = -32800 falls below the 16-bit range, so the runtime overflow error is raised.
  testing::expectVbError([] { styleMark(-32700); }, vb::kOverflow);
}

TEST_F(MarkColumn, PopularityOddsAndTheSecondPlaceRecordLine) {
  // Popularity points in a field of 16.
  for (const auto& [p, points] : std::vector<std::pair<int, int>>{{2, 8}, {15, 1}, {16, 0}}) {
    odd(4, 30.0f, p);
    EXPECT_EQ(marksOf(4).points.popularity, points) << p;
  }
  struct Case {
    float odds;
    int popularity;
    const char* cell;
    const char* mark;
    bool secondLine;
  };
  // The odds cell reads "0" and the popularity mark is blank for odds of 0.9 or 1000, or for a
  // rank of 19, which lies outside the field. A rank of 0 keeps the odds text "5" but likewise
  // drops the mark and the second record line.
  const std::vector<Case> cases = {
      {999.9f, 16, "999.9", "・", true}, {12.0f, 11, "12", "・", true}, {3.5f, 7, "3.5", "－", true},
      {0.9f, 3, "0", "　", false},       {5.0f, 19, "0", "　", false}, {1000.0f, 3, "0", "　", false},
      {5.0f, 0, "5", "　", false},
  };
  // Each case is also written over the marks of the case before.
  RunnerMarks over = marksOf(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    odd(4, c.odds, c.popularity);
    const auto m = marksOf(4);
    EXPECT_EQ(m.odds, c.cell);
    EXPECT_EQ(position(m, 0), c.mark);
    EXPECT_EQ(m.placeRecord.find('\n') != std::string::npos, c.secondLine);
    marksOf(4, over);
    EXPECT_EQ(over.marks, m.marks);
    EXPECT_EQ(over.odds, m.odds);
    EXPECT_EQ(over.weeks, m.weeks);
    EXPECT_EQ(over.placeRecord, m.placeRecord);
    EXPECT_EQ(over.points.popularity, m.points.popularity);
    EXPECT_EQ(over.popularity, m.popularity);
    EXPECT_EQ(over.winOdds, m.winOdds);
    EXPECT_EQ(over.oddsEntered, m.oddsEntered);
  }
  // Valid odds without a popularity rank score no popularity points.
  odd(4, 5.0f, 0);
  EXPECT_EQ(marksOf(4).points.popularity, 0);
}

TEST_F(MarkColumn, PlaceRecordLinesByRankGroup) {
  // Sets runner 5's count text in bucket b, at place column p.
  const auto put = [&](const TextField& f, int b, int p, const char* v) { day.setText(f, 5, D::bucketCell(b, p), v); };
  put(D::predictionBucketCounts, 1, 1, "2");
  put(D::predictionBucketCounts, 1, 4, "2");
  put(D::predictionBucketCounts, 4, 2, "1");
  day.setText(D::predictionBucketRate, 5, 6, " 33");
  day.setText(D::predictionBucketRate, 5, 7, "  7");
  put(D::popularityBucketCounts, 7, 3, "1");
  put(D::popularityBucketCounts, 7, 4, "3");
  odd(5, 40.0f, 11);
  day.set(D::spIndex, 5, std::int16_t{40});
  struct Case {
    int spMark;
    std::string first;
  };
  // The SP mark picks the first line's bucket. Buckets 1 and 4 take their rates from the counts: 2
  // / 4 = 50% and 1 / 1 = 100%. Buckets 6 and 7 have zero counts and show the stored rates 33 and
  // 7. Popularity rank 11 gives the second line's bucket 7: 1 / 4 = 25%.
  for (const auto& c : std::vector<Case>{{2, "02-00-00-02  50%"}, {5, "00-01-00-00 100%"},
                                         {8, "00-00-00-00  33%"}, {12, "00-00-00-00   7%"}}) {
    day.set(D::spMark, 5, static_cast<std::int16_t>(c.spMark));
    EXPECT_EQ(marksOf(5).placeRecord, c.first + "\n00-00-01-03  25%") << c.spMark;
  }
  EXPECT_EQ(position(marksOf(5), 2), "・");  // SP rank 12
}

// An SP rank without an index still records the runner and the -666 value in the race's SP picks,
// but it leaves the pick cell empty and the SP mark blank. The previous mark is blank as well,
// since prevValue stays at -666.
TEST_F(MarkColumn, SpRankWithoutAnSpIndex) {
  day.set(D::spMark, 6, std::int16_t{2});
  day.set(D::spIndex, 6, std::int16_t{-666});
  day.set(D::prevMark, 6, std::int16_t{1});
  const auto m = marksOf(6);
  EXPECT_EQ(position(m, 2), "　");
  EXPECT_EQ(position(m, 3), "　");
  EXPECT_EQ(race.spPickCells[2], "");
  EXPECT_EQ(race.spPickRunners[2], 6);
  EXPECT_EQ(race.spValueByMark[2], -666);
  // Without an SP index outside the SP picks too.
  day.set(D::spMark, 6, std::int16_t{9});
  EXPECT_EQ(position(marksOf(6), 2), "　");
}

TEST_F(MarkColumn, VunAndSecondPrevPositions) {
  struct Case {
    int vunPoint, vunMark, pastVun, prevMark2;
    const char* v;
    const char* prev2;
  };
  // A vun point of -888 blanks the vun mark. A mark of 7 gives －, and a mark of 0 gives ・. For the
  // second previous mark, 8 and -1 both give ・.
  for (const auto& c : std::vector<Case>{{-888, 1, -888, 1, "　", "　"},
                                         {0, 1, 0, 2, "◎", "○"},
                                         {12, 7, 3, 8, "－", "・"},
                                         {12, 0, 3, -1, "・", "・"}}) {
    day.set(D::vunPoint, 7, static_cast<std::int16_t>(c.vunPoint));
    day.set(D::vunMark, 7, static_cast<std::int16_t>(c.vunMark));
    day.set(D::pastVunPoint, 7, 1, static_cast<std::int16_t>(c.pastVun));
    day.set(D::prevMark2, 7, static_cast<std::int16_t>(c.prevMark2));
    const auto m = marksOf(7);
    EXPECT_EQ(position(m, 4), c.v);
    EXPECT_EQ(position(m, 5), c.prev2);
  }
}

// Whether a favourite counts as backed depends on its other marks. The first needs its service
// mark to be ○, not ▲, alongside the SP ◎ and previous ○.
TEST_F(MarkColumn, FavouritesAreBackedByTheirOtherMarks) {
  day.set(D::prevMark, 2, std::int16_t{1});
  day.set(D::prevValue, 2, std::int16_t{50});
  day.set(D::prevMark, 1, std::int16_t{2});
  day.set(D::prevValue, 1, std::int16_t{40});
  day.set(D::spMark, 1, std::int16_t{1});
  day.set(D::spIndex, 1, std::int16_t{70});
  day.set(D::spMark, 2, std::int16_t{2});
  day.set(D::spIndex, 2, std::int16_t{60});
  // The first favourite: 印 ○, Ｓ ◎, 前 ○ backs it; 印 ▲ would not.
  odd(1, 2.0f, 1);
  day.setText(D::serviceMark, 1, "2");
  marksOf(1);
  EXPECT_FALSE(race.backedFirstFavourite);
  day.setText(D::serviceMark, 1, "1");
  marksOf(1);
  EXPECT_TRUE(race.backedFirstFavourite);
  // The second favourite: ○ in 人, then ◎ ○ ◎.
  odd(2, 3.0f, 2);
  day.setText(D::serviceMark, 2, "0");
  marksOf(2);
  EXPECT_TRUE(race.backedSecondFavourite);
  EXPECT_EQ(race.backedSecondFavouriteRunner, 2);
  // leadingOdds follows the last runner met with popularity 1 or 2: runner 2 at 3.0 comes after
  // runner 1 at 2.0.
  EXPECT_EQ(race.leadingOdds, 3.0f);  // popularity 1 or 2, the later met
}

TEST_F(MarkColumn, AScratchedRunnerIsNeverAFavourite) {
  // Odds of 999.9 show in the cell but give only ・ and no favourite entry, even at popularity 2
  // with a ◎ service mark.
  odd(3, 999.9f, 2);
  day.setText(D::serviceMark, 3, "0");
  const auto m = marksOf(3);
  EXPECT_EQ(m.odds, "999.9");
  EXPECT_EQ(position(m, 0), "・");
  EXPECT_EQ(race.favouriteRunners[2], 0);
  EXPECT_EQ(race.leadingOdds, 0.0f);
  EXPECT_FALSE(race.backedSecondFavourite);
}

// With a default, empty odds record, every runner shows "0", a blank popularity mark, one record
// line and no popularity points, and no favourites are recorded.
TEST_F(MarkColumn, ARaceWithoutOdds) {
  for (int i = 1; i <= 16; ++i) {
    const auto m = marksOf(i);
    EXPECT_EQ(m.odds, "0");
    EXPECT_EQ(position(m, 0), "　");
    EXPECT_EQ(m.placeRecord.find('\n'), std::string::npos);
    EXPECT_EQ(m.points.popularity, 0);
  }
  EXPECT_EQ(race.favouriteRunners, (std::array<std::int16_t, 8>{}));
  EXPECT_EQ(race.leadingOdds, 0.0f);
}

}  // namespace
}  // namespace gallopex
