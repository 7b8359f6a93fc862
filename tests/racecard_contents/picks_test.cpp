// The overall and longshot picks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/picks.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;

constexpr int kColumn = 11;

struct PicksOfARace : ::testing::Test {
  RaceCardDayRecord day = testing::plainRace(12);
  OddsRecord odds;
  std::array<std::optional<std::int16_t>, 18> index{};
  SettingsGlobals settings;

  PicksOfARace() {
    // Horse i is the i-th favourite at odds 2i, with SP index 10i.
    for (int i = 1; i <= 12; ++i) {
      odds.set(OddsLayout::winOdds, kColumn, i, 2.0f * static_cast<float>(i));
      odds.set(OddsLayout::popularity, kColumn, i, static_cast<std::int16_t>(i));
      day.set(D::spIndex, i, static_cast<std::int16_t>(10 * i));
      index[static_cast<std::size_t>(i - 1)] = static_cast<std::int16_t>(10 * i);
    }
  }
  Picks picks() { return composePicks({day, 12, kColumn, odds, index, settings}); }
  void setIndices(std::initializer_list<std::optional<std::int16_t>> v) {
    std::size_t i = 0;
    for (const auto& x : v) index[i++] = x;
  }
};

TEST_F(PicksOfARace, TheBestOfTheThreeFavouritesIsPinnedFirst) {
  // Overall indices -5, 4, 15, -20, -8, 13, 8 by popularity: the third
  // favourite is pinned, and the gap passes leave 3, 6, 7, 1, 2, 5, 4.
  setIndices({-5, 4, 15, -20, -8, 13, 8});
  const auto p = picks();
  EXPECT_TRUE(p.racePicked);
  EXPECT_TRUE(p.favouriteFound);
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{3, 6, 7, 1, 2, 5, 4}));

  std::array<PickEntry, 8> list{};
  const std::int16_t v[] = {-5, 4, 1000, -20, -8, 13, 8};
  for (std::size_t k = 1; k <= 7; ++k) list[k] = {v[k - 1], static_cast<std::int16_t>(k), 0};
  orderFavourites(list);
  std::vector<int> order;
  for (std::size_t k = 1; k <= 7; ++k) order.push_back(list[k].horse);
  EXPECT_EQ(order, (std::vector<int>{3, 6, 7, 1, 2, 5, 4}));
}

TEST_F(PicksOfARace, LeadingTrioTiesGoToTheHigherSpIndex) {
  std::array<PickEntry, 4> trio{};
  trio[1] = {20, 1, 50};
  trio[2] = {20, 2, 60};
  trio[3] = {10, 3, 90};
  orderLeadingTrio(trio);
  EXPECT_EQ(trio[1].horse, 2);
  EXPECT_EQ(trio[2].horse, 1);
  EXPECT_EQ(trio[3].horse, 3);
  // A runner without a figure ranks after every figure, even a negative one.
  EXPECT_TRUE(ranksBelow({std::nullopt, 1, 90}, {-300, 2, 0}));
  EXPECT_FALSE(ranksBelow({-300, 2, 0}, {std::nullopt, 1, 90}));
}

TEST_F(PicksOfARace, LongshotsOfPopularity8To18WithTheBestFourSpMarks) {
  for (int i : {8, 9, 10, 11, 12}) day.set(D::spMark, i, static_cast<std::int16_t>(i - 7));  // marks 1..5
  day.set(D::spMark, 7, std::int16_t{1});  // popularity 7: not a longshot
  EXPECT_EQ(picks().longshots, (std::array<std::int16_t, 4>{8, 9, 10, 11}));
  day.set(D::spMark, 12, std::int16_t{4});  // a fifth longshot is not shown
  EXPECT_EQ(picks().longshots, (std::array<std::int16_t, 4>{8, 9, 10, 11}));
}

TEST_F(PicksOfARace, WeeksAndRunningStyleLimits) {
  setIndices({70, 60, 50, 40, 30, 20, 10});
  day.set(D::weeksBetweenRuns, 2, 0, std::int16_t{30});  // not below 30
  day.set(D::weeksBetweenRuns, 3, 0, std::int16_t{29});
  day.set(D::runningStyleValue, 4, std::int16_t{90});    // style -10: not above -10
  day.set(D::runningStyleValue, 5, std::int16_t{91});
  EXPECT_EQ(picks().overall, (std::array<std::int16_t, 7>{1, 3, 5, 6, 7, 0, 0}));
  settings.nakashuu = 31;
  settings.kyakusitu = -11;
  EXPECT_EQ(picks().overall, (std::array<std::int16_t, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PicksOfARace, RacesThatGetNoPicks) {
  struct Case {
    const char* category;
    const char* classCode;
    bool picked;
  };
  for (const auto& c : std::vector<Case>{{"1", "00001", false},
                                         {"3", "00002", false},
                                         {"3", "00003", true},
                                         {"7", "05000", true},
                                         {"0", "00004", false},
                                         {"8", "00004", false}}) {
    day.setText(D::categoryCode, c.category);
    day.setText(D::classCode, c.classCode);
    day.set(D::spMark, 9, std::int16_t{1});
    const auto p = picks();
    EXPECT_EQ(p.racePicked, c.picked) << c.category << c.classCode;
    EXPECT_EQ(p.overall[0] != 0, c.picked);
    EXPECT_EQ(p.longshots[0] != 0, c.picked);
  }
  day.setText(D::classCode, "x");
  testing::expectVbError([&] { picks(); }, vb::kTypeMismatch);
}

TEST_F(PicksOfARace, ARaceWithoutOdds) {
  odds.clear();
  day.set(D::spMark, 9, std::int16_t{1});
  const auto p = picks();
  EXPECT_FALSE(p.favouriteFound);
  EXPECT_FALSE(p.candidateFirst);
  EXPECT_TRUE(p.racePicked);
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(p.longshots, (std::array<std::int16_t, 4>{}));
}

TEST_F(PicksOfARace, TwoRunnersBothBelowZeroLeaveAnEmptyEntryFirst) {
  day.set(D::runnerCount, std::int16_t{2});
  setIndices({-3, -7});
  const auto p = composePicks({day, 2, kColumn, odds, index, settings});
  EXPECT_TRUE(p.favouriteFound);
  EXPECT_FALSE(p.candidateFirst);
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{}));
}

TEST_F(PicksOfARace, ScratchedRunnersAreNeverCandidates) {
  // Horse 2 (popularity 2) and horse 9 (popularity 9, SP mark 1) scratched.
  odds.set(OddsLayout::winOdds, kColumn, 2, kOddsScratched);
  odds.set(OddsLayout::winOdds, kColumn, 9, kOddsScratched);
  day.set(D::spMark, 9, std::int16_t{1});
  day.set(D::spMark, 10, std::int16_t{2});
  setIndices({10, 90, 30, 40, 50, 60, 70});
  const auto p = picks();
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{3, 7, 6, 5, 4, 1, 0}));
  EXPECT_EQ(p.longshots, (std::array<std::int16_t, 4>{10, 0, 0, 0}));
}

TEST_F(PicksOfARace, RunnersWithoutAFigureRankLast) {
  setIndices({std::nullopt, -30, -40, std::nullopt, 5, 6, 7});
  const auto p = picks();
  // Popularity 2 is the best of the three with a figure and is pinned; the
  // two runners without one come after every runner with one, the higher
  // SP index first.
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{2, 7, 6, 5, 3, 4, 1}));
}

TEST_F(PicksOfARace, AFavouriteWithoutAFigureIsNeverPinned) {
  // None of the three favourites has a figure: nothing is pinned, and the
  // runners with a figure come first.
  setIndices({std::nullopt, std::nullopt, std::nullopt, 5, 6, 7, 8});
  const auto p = picks();
  EXPECT_TRUE(p.candidateFirst);
  EXPECT_EQ(p.overall, (std::array<std::int16_t, 7>{7, 6, 5, 4, 3, 2, 1}));
}

}  // namespace
}  // namespace gallopex
