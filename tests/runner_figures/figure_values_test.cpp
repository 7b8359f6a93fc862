// The per-runner figures of the race-card registration, on plain values.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "racecard_registration/figures/figure_rules.h"
#include "racecard_registration/figures/jockey_summary.h"
#include "racecard_registration/figures/past_run_figures.h"
#include "racecard_registration/figures/racehorse_summary.h"
#include "racecard_registration/figures/runner_rankings.h"
#include "racecard_registration/figures/work_buckets.h"
#include "storage/text.h"

namespace gallopex::figures {
namespace {

// RunnerValues is indexed from 1, so list element j lands in runner slot j + 1; the remaining
// slots keep their default values.
template <class T>
RunnerValues<T> values(std::initializer_list<T> v) {
  RunnerValues<T> out;
  int i = 1;
  for (T x : v) out(i++) = x;
  return out;
}

// Reads slots 1..n of a rank table into a vector so whole rankings compare in one EXPECT.
std::vector<int> firstRanks(const RunnerRanks& r, int n) {
  std::vector<int> out;
  for (int i = 1; i <= n; ++i) out.push_back(r(i));
  return out;
}

// RunnerOrder is passed where RunnerRanks is taken, so an order table prints the same way:
// position k holds a runner number.
std::vector<int> firstOrder(const RunnerOrder& x, int n) { return firstRanks(x, n); }

// ---- the gap procedure run twice ----

TEST(RankByGapSort, OneRunLeavesSomeListsUnsortedTwoRunsSortAllUpTo18) {
  // The fixed seed makes every run draw the same lists. Values 0..6 give lists up to 18 long many
  // ties.
  std::mt19937 rng(5);
  bool oneRunFailedSomewhere = false;
  for (int n = 1; n <= 18; ++n) {
    for (int trial = 0; trial < 400; ++trial) {
      RunnerValues<int> v;
      for (int i = 1; i <= n; ++i) v(i) = static_cast<int>(rng() % 7);
      for (auto order : {SortOrder::Ascending, SortOrder::Descending}) {
        // The order must put the values in the requested direction and name each runner 1..n
        // exactly once.
        const RunnerOrder x = orderByGapSort(v, n, order);
        std::vector<int> sorted, runners;
        for (int k = 1; k <= n; ++k) sorted.push_back(v(x(k))), runners.push_back(x(k));
        if (order == SortOrder::Ascending) EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << n;
        else EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend())) << n;
        std::sort(runners.begin(), runners.end());
        for (int k = 1; k <= n; ++k) EXPECT_EQ(runners[static_cast<std::size_t>(k - 1)], k);

        // A single in-place run on a copy. It counts as failing only if the result is sorted in
        // neither direction, so a list it left descending does not count.
        RunnerValues<int> once = v;
        RunnerOrder y;
        gapStepSort(once, n, order, y);
        std::vector<int> after;
        for (int k = 1; k <= n; ++k) after.push_back(once(k));
        if (!std::is_sorted(after.begin(), after.end()) && !std::is_sorted(after.rbegin(), after.rend()))
          oneRunFailedSomewhere = true;
      }
    }
  }
  // At least one list must defeat a single run; this shows orderByGapSort's second run is needed.
  EXPECT_TRUE(oneRunFailedSomewhere);
}

// One run of the procedure leaves some orders wrong for exactly 4, 7, 8, 9,
// 11, 14, 15 and 16 entries; the cases pin what it leaves for each of them.
TEST(RankByGapSort, OneRunFailsForExactlyTheKnownLengths) {
  // Each pinned result differs from sorted by one swapped adjacent pair. For four entries, 4 1 3 2
  // becomes 1 3 2 4, with 3 and 2 left out of order.
  struct Case {
    std::vector<int> in, afterOneRun;
  } cases[] = {
      {{4, 1, 3, 2}, {1, 3, 2, 4}},
      {{5, 4, 3, 6, 7, 1, 2}, {1, 2, 3, 5, 4, 6, 7}},
      {{7, 8, 2, 3, 1, 6, 4, 5}, {1, 2, 3, 4, 6, 5, 7, 8}},
      {{5, 2, 7, 4, 9, 3, 6, 8, 1}, {1, 2, 3, 5, 4, 6, 7, 8, 9}},
      {{9, 7, 11, 8, 1, 4, 5, 6, 10, 2, 3}, {1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11}},
      {{14, 9, 12, 8, 3, 2, 1, 11, 7, 13, 10, 6, 5, 4}, {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14}},
      {{5, 11, 15, 2, 9, 13, 3, 14, 10, 6, 7, 12, 4, 8, 1}, {1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {{1, 7, 11, 9, 3, 13, 10, 5, 12, 15, 16, 6, 2, 14, 8, 4},
       {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.in.size());
    RunnerValues<int> v;
    for (int i = 1; i <= n; ++i) v(i) = c.in[static_cast<std::size_t>(i - 1)];
    RunnerValues<int> once = v;
    gapStepSort(once, n, SortOrder::Ascending);
    std::vector<int> after;
    for (int k = 1; k <= n; ++k) after.push_back(once(k));
    EXPECT_EQ(after, c.afterOneRun) << n;
    const RunnerOrder x = orderByGapSort(v, n, SortOrder::Ascending);
    // The inputs are permutations of 1..n, so a correct order gives value k at position k.
    for (int k = 1; k <= n; ++k) EXPECT_EQ(v(x(k)), k) << n;
  }

  // Every order of up to 8 entries: one run sorts all but 4, 7 and 8 entries,
  // two runs sort them all.
  for (int n = 1; n <= 8; ++n) {
    // The vector starts sorted, so next_permutation walks all n! orders, up to 40320 for eight
    // entries.
    std::vector<int> perm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) perm[static_cast<std::size_t>(i)] = i + 1;
    bool oneRunFailed = false;
    do {
      RunnerValues<int> v;
      for (int i = 1; i <= n; ++i) v(i) = perm[static_cast<std::size_t>(i - 1)];
      RunnerValues<int> once = v;
      gapStepSort(once, n, SortOrder::Ascending);
      for (int k = 1; k < n; ++k) oneRunFailed = oneRunFailed || once(k) > once(k + 1);
      const RunnerOrder x = orderByGapSort(v, n, SortOrder::Ascending);
      // ASSERT stops the walk at the first order that two runs fail to sort.
      for (int k = 1; k <= n; ++k) ASSERT_EQ(v(x(k)), k) << n;
    } while (std::next_permutation(perm.begin(), perm.end()));
    EXPECT_EQ(oneRunFailed, n == 4 || n == 7 || n == 8) << n;
  }
}

// Zero runners make the call raise vb::Error numbered kDivisionByZero rather than return an empty
// order.
TEST(RankByGapSort, NoRunnersIsDivisionByZero) {
  RunnerValues<float> v;
  try {
    orderByGapSort(v, 0, SortOrder::Ascending);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kDivisionByZero);
  }
}

// Highest first gives runners 3 (10), 2 (-949), 1 (-888). The sentinel -888 goes last although
// -949 is numerically lower.
TEST(RankByGapSort, SentinelsRankBelowEveryRealFigure) {
  // A real VUN point far below -888 still ranks above "none".
  const auto x = orderFiguresHighestFirst(values<std::int16_t>({-888, -949, 10}), 3);
  EXPECT_EQ(firstOrder(x, 3), (std::vector<int>{3, 2, 1}));
}

// ---- jockey summary ----

TEST(JockeySummary, RegisteredAndUnregisteredTexts) {
  // The text is the first ten name characters, the four three-digit this-year counts, the four
  // four-digit career counts, then four blanks: 42 bytes. The rate is minus career top-three over
  // career runs: (12+10+8)/(12+10+8+70) = 0.3, giving -0.3.
  const std::string name = text::fixedWidth("ABCDEFGHIJKL", 32);
  const auto reg = registeredJockey(name, {{"005", "004", "003", "020"}, {"0012", "0010", "0008", "0070"}});
  EXPECT_EQ(reg.text, "ABCDEFGHIJ005004003020" "0012001000080070" "    ");
  EXPECT_FLOAT_EQ(reg.rate, -0.3f);

  // With no career runs the rate is 0, and no division fault is raised.
  const auto none = registeredJockey(name, {{"000", "000", "000", "000"}, {"0000", "0000", "0000", "0000"}});
  EXPECT_EQ(none.rate, 0.0f);

  // The unregistered text keeps the 42-byte width, with zeros in place of all 32 count digits.
  const auto unreg = unregisteredJockey(text::fixedWidth("ABC", 32));
  EXPECT_EQ(unreg.text, "ABC       " + std::string(32, '0'));
  EXPECT_EQ(unreg.rate, 0.0f);
  EXPECT_EQ(unreg.text.size(), 42u);
}

TEST(JockeySummary, CareerCountsThatAreNoNumbersOrOverflowStopTheRun) {
  const std::string name = text::fixedWidth("RIDER", 32);
  // Returns the vb error number raised while reading the career counts, or 0 when none is raised.
  auto numberOf = [&](std::string_view f, std::string_view s, std::string_view t, std::string_view o) {
    try {
      registeredJockey(name, {{"000", "000", "000", "000"}, {f, s, t, o}});
    } catch (const vb::Error& e) {
      return e.number();
    }
    return 0;
  };
  // 9999 x 3 + 2770 = 32767 is the largest 16-bit total. One more gives kOverflow, and a letter in
  // a count gives kTypeMismatch.
  EXPECT_EQ(numberOf("9999", "9999", "9999", "2770"), 0);  // 32767 runs
  EXPECT_EQ(numberOf("9999", "9999", "9999", "2771"), vb::kOverflow);
  EXPECT_EQ(numberOf("9999", "9999", "9999", "9999"), vb::kOverflow);
  EXPECT_EQ(numberOf("00A1", "0000", "0000", "0000"), vb::kTypeMismatch);
  // The this-year counts are copied, never read as numbers.
  EXPECT_EQ(registeredJockey(name, {{"ABC", "   ", "000", "000"}, {"0001", "0000", "0000", "0003"}}).rate, -0.25f);
}

TEST(JockeySummary, CutNeverSplitsADoubleByteCharacter) {
  // Nine single bytes and then a two-byte character: the tenth byte is a blank.
  EXPECT_EQ(sjisLeft("ABCDEFGHI\x82\xa0XYZ", 10), "ABCDEFGHI ");
  // Here the two-byte character takes bytes 9 and 10, so it fits whole.
  EXPECT_EQ(sjisLeft("ABCDEFGH\x82\xa0XYZ", 10), "ABCDEFGH\x82\xa0");
  // Half-width katakana are single bytes.
  EXPECT_EQ(sjisLeft("\xbc\xde\xae\xAF\xB7\xB0" "ABCDE", 10), "\xbc\xde\xae\xAF\xB7\xB0" "ABCD");
}

// Lower (more negative) rates rank first. Ties are not ranked by runner number: in the second case
// the tied runners 1, 2 and 4 get ranks 3, 2 and 4.
TEST(JockeySummary, RanksByCareerTopThreeRate) {
  struct Case {
    std::vector<float> rates;
    std::vector<int> ranks;
  } cases[] = {
      {{0.0f, -0.9f, 0.0f, -0.2f}, {3, 1, 4, 2}},
      {{-0.2f, -0.2f, -0.5f, -0.2f}, {3, 2, 1, 4}},
      {{-0.5f, -0.4f, -0.3f, -0.2f, -0.1f}, {1, 2, 3, 4, 5}},
      {{-0.1f, -0.2f, -0.3f, -0.4f, -0.5f}, {5, 4, 3, 2, 1}},
      {{-0.4f}, {1}},
  };
  for (const auto& c : cases) {
    RunnerValues<float> v;
    for (std::size_t i = 0; i < c.rates.size(); ++i) v(static_cast<long>(i + 1)) = c.rates[i];
    const int n = static_cast<int>(c.rates.size());
    EXPECT_EQ(firstRanks(rankJockeys(v, n), n), c.ranks);
  }
  // One run of the procedure alone leaves 2, 1, 4, 3.
  auto v = values<float>({0.0f, -0.9f, 0.0f, -0.2f});
  RunnerOrder x;
  // Identity order in all 18 slots, so the single run's moves show directly in x.
  for (int k = 1; k <= 18; ++k) x(k) = static_cast<std::int16_t>(k);
  gapStepSort(v, 4, SortOrder::Ascending, x);
  EXPECT_EQ(firstOrder(x, 4), (std::vector<int>{2, 1, 4, 3}));
}

// ---- horse-work buckets ----

TEST(WorkBuckets, CountAndRateCells) {
  // A count is shown as one digit plus a blank, or as its first two digits: 299 gives "29". The
  // rate is top-three as a percent of all runs, right-aligned in three places: 3/10 gives " 30"
  // and 1/21 = 4.76 gives "  5". 1/8 = 12.5 gives " 12", so a half does not round up here. No runs
  // gives "  0".
  struct Case {
    std::int16_t f, s, t, o;
    const char* counts;
    const char* rate;
  } cases[] = {
      {1, 0, 2, 7, "1 0 2 7 ", " 30"}, {0, 0, 1, 20, "0 0 1 20", "  5"}, {1, 0, 0, 7, "1 0 0 7 ", " 12"},
      {0, 1, 0, 299, "0 1 0 29", "  0"}, {3, 0, 0, 0, "3 0 0 0 ", "100"}, {0, 0, 0, 0, "0 0 0 0 ", "  0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bucketCountText(c.f) + bucketCountText(c.s) + bucketCountText(c.t) + bucketCountText(c.o), c.counts);
    EXPECT_EQ(bucketRateText(c.f, c.s, c.t, c.o), c.rate);
  }
  // A horse with no record gets "00" in every count cell and "  0" in every rate cell; the two
  // indexes merely sample the grid.
  const auto none = noRecordBucketCells();
  EXPECT_EQ(none.counts[1][6][3], "00");
  EXPECT_EQ(none.rates[0][0], "  0");
}

// ---- racehorse summary, weeks and position points ----

TEST(RacehorseSummary, WeeksBetweenRuns) {
  // Days are divided by seven and rounded to the nearest week: 14 days gives 2, 10 days 1.43 gives
  // 1, 11 days 1.57 gives 2. A blank date gives 0, the span may cross a year end, and an
  // impossible date throws vb::Error.
  EXPECT_EQ(weeksBetween("20260301", "20260315"), 2);
  EXPECT_EQ(weeksBetween("20260305", "20260315"), 1);
  EXPECT_EQ(weeksBetween("20260304", "20260315"), 2);
  EXPECT_EQ(weeksBetween("        ", "20260315"), 0);
  EXPECT_EQ(weeksBetween("20251228", "20260104"), 1);
  EXPECT_THROW(weeksBetween("20260231", "20260315"), vb::Error);
}

TEST(RacehorseSummary, PositionPoints) {
  const PastPosition none{"        ", "  ", "  "};
  auto run = [](std::string_view corner, std::string_view placing) {
    return PastPosition{"20260101", corner, placing};
  };
  struct Case {
    std::array<PastPosition, 5> runs;
    int a, b;
  } cases[] = {
      {{run("02", "01"), run("08", "05"), none, none, none}, 22, 50},
      {{run("07", "03"), none, none, none, none}, 5, 25},
      {{run("03", "09"), none, none, none, none}, 15, 100},
      {{run("03", "09"), run("00", "01"), none, none, none}, 8, 50},
      {{PastPosition{"20260101", "  ", "01"}, none, none, none, none}, 0, 0},
      {{none, none, none, none, none}, 0, 0},
  };
  // In the third case the blank runs leave 15 and 100 as they are. In the fourth, a second dated
  // run with corner 00 brings them to 8 and 50. A blank corner scores 0 on both.
  for (const auto& c : cases) {
    const auto p = positionPoints(c.runs);
    EXPECT_EQ(p.a, c.a);
    EXPECT_EQ(p.b, c.b);
  }
}

TEST(RacehorseSummary, HorseTextAndRate) {
  const std::string name = text::fixedWidth("HORSE", 30);
  const auto h = horseSummary(name, {"01", "00", "02", "05"}, {"00", "01", "00", "03"}, {"00", "00", "00", "00"},
                              {"00", "00", "00", "00"});
  // After the name cut to 18, the text holds four two-digit sums of the first two count sets, four
  // of the last two, then four of all. The rate is -(1+1+2)/12.
  EXPECT_EQ(h.text, text::fixedWidth("HORSE", 18) + "01010208" "00000000" "01010208");
  EXPECT_FLOAT_EQ(h.rate, -4.0f / 12.0f);

  const auto capped = horseSummary(name, {"00", "00", "01", "60"}, {"00", "00", "00", "50"}, {"00", "00", "00", "00"},
                                   {"00", "00", "00", "00"});
  // Others sum to 110 and show as 99. The rate still divides by the true 111 runs.
  EXPECT_EQ(capped.text.substr(18), "00000199" "00000000" "00000199");
  EXPECT_FLOAT_EQ(capped.rate, static_cast<float>(-1.0 / 111.0));

  RunnerValues<float> rates = values<float>({-0.1f, -0.5f, 0.0f});
  // Ascending: -0.5 ranks first, then -0.1, then 0.
  EXPECT_EQ(firstRanks(rankHorses(rates, 3), 3), (std::vector<int>{2, 1, 3}));
}

// ---- past-run figures ----

RunResults results(std::int16_t sp, std::string_view placing, std::string_view td, std::string_view distance,
                   std::int16_t level) {
  // The fixed index figures (7, 8, 9, 33, 44, 101, 60, 3) are distinct, so tests can see which
  // field each cell copies. Only sp, placing, time behind, distance and level vary.
  RunResults r;
  r.distance = distance;
  r.raceLevel = level;
  r.raceIndex = 7;
  r.turfCourseIndex = 8;
  r.dirtCourseIndex = 9;
  r.spIndex = sp;
  r.threeFIndex = 33;
  r.paceIndex = 44;
  r.paceDayIndex = 101;
  r.predictedValue1 = 60;
  r.predictedValue2 = 3;
  r.statsPlacing = placing;
  r.timeBehind = td;
  return r;
}

TEST(PastRunFigures, WeightAdjustment) {
  // A difference of 20 gives 2.0 and of 5 gives 0.5. The fourth argument at 1 doubles it and the
  // third at 0 zeroes it. A blank first weight gives 0, but a blank second weight throws.
  EXPECT_DOUBLE_EQ(weightAdjustment("550", "530", 1, 0), 2.0);
  EXPECT_DOUBLE_EQ(weightAdjustment("550", "530", 1, 1), 4.0);
  EXPECT_DOUBLE_EQ(weightAdjustment("545", "540", 1, 0), 0.5);
  EXPECT_DOUBLE_EQ(weightAdjustment("   ", "540", 1, 0), 0.0);
  EXPECT_DOUBLE_EQ(weightAdjustment("550", "530", 0, 1), 0.0);
  EXPECT_THROW(weightAdjustment("550", "   ", 1, 0), vb::Error);
}

TEST(PastRunFigures, WeightAdjustedIndices) {
  struct Case {
    double a;
    std::int16_t sp, speed, predicted;
  } cases[] = {{2.0, 48, 50, 62}, {4.0, 48, 52, 64}, {0.5, 50, 50, 60}, {0.5, 51, 52, 60}};
  // Speed is sp plus the adjustment, rounded half to even: 50 + 0.5 gives 50, 51 + 0.5 gives 52.
  // Predicted is 60 plus the adjustment the same way. The 3F and first-half cells copy 33 and 44.
  for (const auto& c : cases) {
    const auto cells = runWithResults(results(c.sp, "03", "005", "1600", 50), c.a);
    EXPECT_EQ(cells.speedIndex, c.speed);
    EXPECT_EQ(cells.predicted, c.predicted);
    EXPECT_EQ(cells.last3FIndex, 33);
    EXPECT_EQ(cells.firstHalfIndex, 44);
    EXPECT_EQ(cells.speedValue, c.speed);
  }
  // sp -555 marks a run without a time. It is copied into the three index cells and leaves
  // speedValue empty, while predicted is still adjusted.
  const auto noTime = runWithResults(results(-555, "00", "   ", "1600", 50), 2.0);
  EXPECT_EQ(noTime.speedIndex, -555);
  EXPECT_EQ(noTime.last3FIndex, -555);
  EXPECT_EQ(noTime.firstHalfIndex, -555);
  EXPECT_FALSE(noTime.speedValue);
  EXPECT_EQ(noTime.predicted, 62);
}

TEST(PastRunFigures, TimeDifferenceAndVunPoint) {
  struct Case {
    std::string_view placing, td, distance;
    std::int16_t level;
    const char* timeDiff;
    std::int16_t vunPoint;
    std::optional<std::int16_t> vunValue;
  } cases[] = {
      {"01", "000", "1600", 50, "000", 50, 50},
      {"01", "   ", "1600", 50, "000", -888, std::nullopt},
      {"05", "005", "2400", 50, "3  ", 47, 45},
      {"05", "015", "1800", 50, "13 ", 37, 35},
      {"05", "005", "2400", -666, "3  ", -888, std::nullopt},
      {"05", "005", "2400", -888, "3  ", -888, std::nullopt},
      {"05", "999", "1000", 50, "159", -1548, -949},
      {"05", "   ", "1600", 50, "   ", -888, std::nullopt},
      // 2700 m: 1600 / 2700 in single precision, 0.5925926; 100 x c = 59.26.
      {"05", "100", "2700", 50, "59 ", -9, -50},
  };
  // The time behind is scaled by 1600 / distance: 5 at 2400 m gives 3.33, shown left-aligned as "3
  // ". A larger value is cut to three characters: 999 at 1000 m gives 1598.4, shown as "159". The
  // VUN point is level minus the scaled time (50 - 3.33 gives 47), and the VUN value is level
  // minus the raw time (45). A level of -666 or -888, or a blank time, gives -888 with no value. A
  // winner's blank time still shows "000".
  for (const auto& c : cases) {
    const auto cells = runWithResults(results(50, c.placing, c.td, c.distance, c.level), 0.0);
    EXPECT_EQ(cells.timeDiff, c.timeDiff) << c.td << " " << c.distance;
    EXPECT_EQ(cells.vunPoint, c.vunPoint) << c.td << " " << c.distance;
    EXPECT_EQ(cells.vunValue, c.vunValue) << c.td << " " << c.distance;
    EXPECT_EQ(cells.level, c.level);
  }
}

TEST(PastRunFigures, RunsWithoutResultsCarryNoneInEveryCell) {
  // Both kinds carry -888 in every figure, mark code 88, and no results-read flag. They differ
  // only in the time-difference text.
  for (const auto& cells : {runWithoutResults(), absentRun()}) {
    EXPECT_EQ(cells.speedIndex, -888);
    EXPECT_EQ(cells.predicted, -888);
    EXPECT_EQ(cells.markCode, 88);
    EXPECT_EQ(cells.last3FIndex, -888);
    EXPECT_EQ(cells.firstHalfIndex, -888);
    EXPECT_EQ(cells.level, -888);
    EXPECT_EQ(cells.raceIndex, -888);
    EXPECT_EQ(cells.turfCourseIndex, -888);
    EXPECT_EQ(cells.dirtCourseIndex, -888);
    EXPECT_EQ(cells.vunPoint, -888);
    EXPECT_FALSE(cells.resultsRead);
  }
  EXPECT_EQ(runWithoutResults().timeDiff, "-88");
  EXPECT_EQ(absentRun().timeDiff, "   ");
}

TEST(PastRunFigures, ListsForTheRunnerFigures) {
  auto withPace = [](std::int16_t paceDay, std::int16_t sp) {
    auto r = results(sp, "02", "004", "1600", 60);
    r.paceDayIndex = paceDay;
    return runWithResults(r, 0.0);
  };
  const std::array<PastRunCells, 5> runs{withPace(96, 50), withPace(0, -555), runWithoutResults(), withPace(-555, 40),
                                         absentRun()};
  // speedValues drops -555 and -888. Of the pace-day figures only the first run's 96 is kept. Each
  // run read with results gives a VUN value of 60 - 4 = 56, and the previous VUN point is run 1's.
  const auto lists = pastRunLists(runs);
  EXPECT_EQ(lists.runSpeed, (std::array<std::int16_t, 5>{50, -555, -888, 40, -888}));
  EXPECT_EQ(lists.speedValues, (std::vector<std::int16_t>{50, 40}));
  EXPECT_EQ(lists.paceDayValues, (std::vector<std::int16_t>{96}));
  EXPECT_EQ(lists.vunValues, (std::vector<std::int16_t>{56, 56, 56}));
  EXPECT_EQ(lists.previousVunPoint, 56);

  const std::array<PastRunCells, 5> unread{runWithoutResults(), withPace(96, 50), absentRun(), absentRun(),
                                           absentRun()};
  // Run 1 was not read, so the previous VUN point is -888 even though run 2 has one.
  EXPECT_EQ(pastRunLists(unread).previousVunPoint, -888);
}

// ---- runner figures, rankings and marks ----

TEST(RunnerFigures, VunPointBestOfTwoLevelStyleAndSp) {
  using V = std::vector<std::int16_t>;
  // The empty list gives -888.
  EXPECT_EQ(vunPointOf(V{10, 30, 20, 40}), 35);
  EXPECT_EQ(vunPointOf(V{50, 40, 30}), 45);
  EXPECT_EQ(vunPointOf(V{50, 40, 30, 20, 10}), 40);
  EXPECT_EQ(vunPointOf(V{}), -888);

  EXPECT_EQ(bestOfLastTwo(-555, 45), 45);
  EXPECT_EQ(bestOfLastTwo(52, 60), 60);
  // With neither run real the result is -666, not either input.
  EXPECT_EQ(bestOfLastTwo(-888, -555), -666);
  EXPECT_EQ(bestOfLastTwo(52, -888), 52);

  EXPECT_EQ(runnerLevelOf(V{30, 60, 40, 50}), 45);
  EXPECT_EQ(runnerLevelOf(V{60, 50, 40}), 55);
  EXPECT_EQ(runnerLevelOf(V{60, 50}), 60);
  EXPECT_EQ(runnerLevelOf(V{}), -666);

  EXPECT_EQ(runningStyleOf(V{96, 104}), 104);
  EXPECT_EQ(runningStyleOf(V{}), -555);

  // 47.5 rounds to 48. A -666 on one side yields the other side.
  EXPECT_EQ(spFigureOf(45, 50), 48);
  EXPECT_EQ(spFigureOf(-666, 50), 50);
  EXPECT_EQ(spFigureOf(45, -666), 45);
  EXPECT_EQ(spFigureOf(-666, -666), -666);
}

// Sets one member, chosen by pointer to member, for runners 1..n and leaves the others at their
// defaults.
RunnerValues<RunnerOwnFigures> withMember(std::int16_t RunnerOwnFigures::*member, std::vector<std::int16_t> v) {
  RunnerValues<RunnerOwnFigures> figs;
  for (std::size_t i = 0; i < v.size(); ++i) figs(static_cast<long>(i + 1)).*member = v[i];
  return figs;
}

TEST(RunnerFigures, RanksAndRaceLevel) {
  const auto byVun = rankRunners(withMember(&RunnerOwnFigures::vunPoint, {10, 30, 20, 40}), 4);
  // Highest VUN point ranks first.
  EXPECT_EQ(firstRanks(byVun.vunMark, 4), (std::vector<int>{4, 2, 3, 1}));

  EXPECT_EQ(firstRanks(rankRunners(withMember(&RunnerOwnFigures::sp, {20, 20, 50, 20}), 4).spMark, 4),
            (std::vector<int>{3, 2, 1, 4}));
  // Ties are not ranked by runner number, and -666 ranks last.
  EXPECT_EQ(firstRanks(rankRunners(withMember(&RunnerOwnFigures::sp, {50, 40, -666, 60, 40}), 5).spMark, 5),
            (std::vector<int>{2, 4, 5, 1, 3}));

  struct Case {
    std::vector<std::int16_t> levels;
    std::int16_t raceLevel;
  } cases[] = {
      {{40, 70, 50, 60}, 50},
      {{70, -666, 60, -666}, -666},
      {{70, 60, 50}, -666},
      {{70, 61, 50, 40, 10}, 50},
  };
  // Four and five runners give the third-highest level. Three runners, or a third-highest of -666,
  // give -666.
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.levels.size());
    EXPECT_EQ(rankRunners(withMember(&RunnerOwnFigures::level, c.levels), n).raceLevel, c.raceLevel);
  }

  const auto one = rankRunners(withMember(&RunnerOwnFigures::sp, {12}), 1);
  // A lone runner ranks 1 in every mark.
  for (const auto* r : {&one.vunMark, &one.prevMark2, &one.spMark, &one.levelMark, &one.prevMark}) EXPECT_EQ((*r)(1), 1);
}

TEST(RunnerFigures, DerivedFromPastRuns) {
  PastRunLists lists;
  lists.runSpeed = {-555, 45, 50, -888, -888};
  lists.speedValues = {45, 50};
  lists.paceDayValues = {0 + 96, 104};
  lists.vunValues = {40, 30};
  lists.previousVunPoint = -888;
  // The best of the last two, 45, comes from runSpeed's first two. Level 50 comes from the speed
  // values, and sp is (45 + 50) / 2 = 47.5, which rounds to 48. The running style is the larger
  // pace-day figure, 104.
  const auto f = deriveRunnerFigures(lists);
  EXPECT_EQ(f.bestOfLastTwo, 45);
  EXPECT_EQ(f.level, 50);
  EXPECT_EQ(f.sp, 48);
  EXPECT_EQ(f.runningStyle, 104);
  EXPECT_EQ(f.vunPoint, 40);
  EXPECT_EQ(f.previousVunPoint, -888);

  // One real speed index, in run 2, behind a run without a time: the best of
  // the last two comes from real values only.
  PastRunLists one;
  one.runSpeed = {-555, 45, -888, -888, -888};
  one.speedValues = {45};
  const auto g = deriveRunnerFigures(one);
  // With no pace-day figures the style is -555, and with no VUN values the point is -888.
  EXPECT_EQ(g.bestOfLastTwo, 45);
  EXPECT_EQ(g.level, 45);
  EXPECT_EQ(g.sp, 45);
  EXPECT_EQ(g.runningStyle, -555);
  EXPECT_EQ(g.vunPoint, -888);
}

}  // namespace
}  // namespace gallopex::figures
