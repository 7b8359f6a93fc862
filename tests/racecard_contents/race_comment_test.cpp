// The race comment: its first line by the kind of race, its second the
// leading favourites.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "racecard/contents/race_comment.h"

namespace gallopex {
namespace {

using namespace card;

// Favourites 1..k at the given odds, horse number = popularity.
RaceMarks favourites(std::initializer_list<float> odds) {
  RaceMarks m;
  std::size_t k = 1;
  for (const float o : odds) {
    m.favouriteOdds[k] = o;
    m.favouriteRunners[k] = static_cast<std::int16_t>(k);
    ++k;
  }
  return m;
}

TEST(RaceComment, FavouriteListCutWhereTheOddsJump) {
  struct Case {
    RaceMarks marks;
    int runners;
    std::string list;
  };
  const std::vector<Case> cases = {
      {favourites({2.1f, 4.5f, 8.0f, 9.9f, 12.0f, 14.5f, 40.2f}), 16, "1-2-3-4-\n5-6"},
      {favourites({3.0f, 18.0f, 19.0f}), 16, "1"},   // 15 is not below 12
      {favourites({3.0f, 18.0f, 19.0f}), 11, "1"},   // 15 is not below 15
      {favourites({3.0f, 17.5f, 19.0f, 31.0f, 40.0f, 50.0f, 60.0f}), 11, "1-2-3"},
      {favourites({12.0f, 13.0f}), 12, ""},
      {favourites({14.9f, 16.0f}), 11, "1-2"},
      {favourites({15.0f, 16.0f}), 11, ""},
      {favourites({1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f}), 16, "1-2-3-4-\n5-6-7"},
      // Positions that no runner holds are passed over, never listed as 0.
      {favourites({2.0f, 3.0f}), 5, "1-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(favouriteList(c.marks, c.runners), c.list) << c.list;
}

TEST(RaceComment, FirstLineByTheKindOfRace) {
  auto m = favourites({2.0f, 4.0f, 6.0f, 8.0f, 25.0f, 40.0f, 50.0f});
  const std::string list = "\n1-2-3-4";
  m.spPickRunners = {0, 9, 8, 7, 6, 5, 4, 10};
  m.spValueByMark = {0, 62, 61, 60, 59, 58, 57, 53};
  EXPECT_EQ(composeRaceComment(m, 16), "軸不在 " + list);
  // The SP leader among the three most popular: a flow bet from it.
  m.spPickRunners[1] = m.spTopRunner = 3;
  EXPECT_EQ(composeRaceComment(m, 16), "3 流し " + list);
  // 62 - 55 = 7 is close (at most 8 in 14 to 18 runners); 62 - 53 is not.
  m.spValueByMark[7] = 55;
  EXPECT_EQ(composeRaceComment(m, 16), "上位混戦 " + list);
  // By the field size: mark 6 within 7 (12, 13 runners), mark 5 within 6
  // (10, 11), mark 4 within 6 (below 10); no test above 18.
  m.spValueByMark = {0, 62, 61, 60, 56, 56, 55, 0};
  EXPECT_EQ(composeRaceComment(m, 12), "上位混戦 " + list);
  EXPECT_EQ(composeRaceComment(m, 10), "上位混戦 " + list);
  EXPECT_EQ(composeRaceComment(m, 9), "上位混戦 " + list);
  m.spValueByMark = {0, 62, 61, 60, 55, 55, 54, 0};
  EXPECT_EQ(composeRaceComment(m, 12), "3 流し " + list);
  EXPECT_EQ(composeRaceComment(m, 10), "3 流し " + list);
  EXPECT_EQ(composeRaceComment(m, 9), "3 流し " + list);
  m.spValueByMark = {0, 62, 61, 60, 59, 58, 57, 56};
  EXPECT_EQ(composeRaceComment(m, 19), "3 流し " + list);
  // Both leading favourites backed: a single ticket overrides the rest.
  m.backedFirstFavourite = m.backedSecondFavourite = true;
  m.backedFirstFavouriteRunner = 1;
  m.backedSecondFavouriteRunner = 2;
  EXPECT_EQ(composeRaceComment(m, 16), "一点勝負 1-2" + list);
  m.backedSecondFavourite = false;
  EXPECT_EQ(composeRaceComment(m, 16), "上位混戦 " + list);
}

TEST(RaceComment, MarksAreComparedOnlyWhereARunnerHoldsThem) {
  // Three runners with odds, no SP marks at all: no "0 流し", no close
  // contest of empty marks.
  auto m = favourites({2.0f, 4.0f, 6.0f});
  EXPECT_EQ(composeRaceComment(m, 8), "軸不在 \n1-2-3");
  m.favouriteRunners[3] = 0;
  EXPECT_EQ(composeRaceComment(m, 8), "軸不在 \n1-2");
  // Mark 1 held, mark 4 (the close-contest mark below 10 runners) not.
  m.spPickRunners[1] = m.spTopRunner = 5;
  m.spValueByMark[1] = 3;
  EXPECT_EQ(composeRaceComment(m, 8), "軸不在 \n1-2");
  m.spPickRunners[4] = 6;
  EXPECT_EQ(composeRaceComment(m, 8), "上位混戦 \n1-2");
}

}  // namespace
}  // namespace gallopex
