// The workouts of the shown race and the cycle of the race card's name
// column.

#include <gtest/gtest.h>

#include "detail/name_column_cycle.h"
#include "detail/workout_panel.h"
#include "support/detail_samples.h"
#include "storage/vb_runtime.h"

namespace gallopex {
namespace {

using C = RaceCardLayout;
using runner_detail::workoutPanel;
using testing::putText;

// Fills workouts 1 to 3 of the given slot from the sample workouts, then partner kind "2" and the
// partner text. Every field is written to the same slot, so workoutPanel must be read with that
// slot.
RaceCardRecord cardWithWorkouts(int slot) {
  auto card = testing::blankRecord<C>();
  for (int i = 1; i <= 3; ++i) {
    const auto w = testing::sampleWorkout(i);
    card.setText(C::workoutKind, i, slot, w.kind);
    card.setText(C::workoutDate, i, slot, w.date);
    putText(card, C::workoutRider, i, slot, w.rider);
    putText(card, C::workoutPlace, i, slot, w.place);
    putText(card, C::workoutCourse, i, slot, w.course);
    putText(card, C::workoutGoing, i, slot, w.going);
    // The seven time fields are taken in order from 8F down to 1F, so times[0] lands in 8F and
    // times[6] in 1F.
    const TextField times[] = {C::workout8F, C::workout7F, C::workout6F, C::workout5F, C::workout4F, C::workout3F, C::workout1F};
    for (int t = 0; t < 7; ++t) card.setText(times[t], i, slot, w.times[static_cast<std::size_t>(t)]);
    card.setText(C::workoutPosition, i, slot, w.position);
    putText(card, C::workoutAction, i, slot, w.action);
    card.setText(C::workoutMark, i, slot, w.mark);
    putText(card, C::workoutComment, i, slot, w.comment);
  }
  card.setText(C::partnerKind, slot, "2");
  putText(card, C::partnerText, slot, "ダイワメジャー（古オープン）の内を０．３秒追走して０．２秒先着");
  return card;
}

TEST(Workouts, ThreeRowsCommentsAndThePartnerLine) {
  // Slot 4 is used to show that the panel reads the slot it is given.
  const auto p = workoutPanel(cardWithWorkouts(4), 4);
  const std::array<std::string, 16> first = {"追切り", "20200108", "ﾀｹﾕﾀｶ   ", "美南W ", "Ｂ", "良",
                                             "  ----", "  97.5",   "  81.2",   "  66.0", "  51.8", "  38.1",
                                             "  12.4", "5",        "一杯  ",   "◎"};
  // A row has sixteen columns: kind, date, rider, place, course, going, seven times, position,
  // action and mark. The times and names keep their stored padding, such as "  ----" for an empty
  // 8F.
  EXPECT_EQ(p.rows[0], first);
  EXPECT_EQ(p.rows[1][0], "前回");
  EXPECT_EQ(p.rows[1][1], "20200101");
  EXPECT_EQ(p.rows[1][2], "助手    ");
  EXPECT_EQ(p.rows[1][15], "▲");
  EXPECT_EQ(p.rows[2][15], "×");
  EXPECT_EQ(p.comments[0], "直線で追われて鋭く伸び、併走馬に");
  // The comment comes back at its stored width, four full-width-wide text and 28 blanks.
  EXPECT_EQ(p.comments[1], "軽め" + std::string(28, ' '));
  EXPECT_EQ(p.partner[0], "調教２の併せ");
  // The partner line holds the text only up to "の内", sixteen full-width characters.
  EXPECT_EQ(p.partner[1], "ダイワメジャー（古オープン）の内");
}

TEST(Workouts, KindsMarksAndPartnerKinds) {
  auto card = cardWithWorkouts(1);
  // Only "0" and "1" name a kind; any other value, blank or not, shows empty.
  const std::pair<const char*, const char*> kinds[] = {{"0", "前回"}, {"1", "追切り"}, {" ", ""}, {"2", ""}};
  for (const auto& [kind, shown] : kinds) {
    card.setText(C::workoutKind, 3, 1, kind);
    EXPECT_EQ(workoutPanel(card, 1).rows[2][0], shown) << kind;
  }
  const std::pair<const char*, const char*> marks[] = {{"1", "◎"}, {"2", "▲"}, {"3", "×"}, {"4", "○"},
                                                       {"5", "△"}, {"0", ""},   {" ", ""},  {"6", ""}};
  for (const auto& [mark, shown] : marks) {
    card.setText(C::workoutMark, 2, 1, mark);
    EXPECT_EQ(workoutPanel(card, 1).rows[1][15], shown) << mark;
  }
  const std::pair<const char*, const char*> partners[] = {{"2", "調教２の併せ"}, {"3", "調教３の併せ"}, {" ", ""}, {"1", ""}};
  for (const auto& [kind, shown] : partners) {
    card.setText(C::partnerKind, 1, kind);
    const auto p = workoutPanel(card, 1);
    EXPECT_EQ(p.partner[0], shown) << kind;
    // "ダイ" is two three-byte UTF-8 characters, hence the six-byte prefix.
    EXPECT_EQ(p.partner[1].substr(0, 6), "ダイ");  // the text whatever the kind
  }
  // A slot without a workout shows its stored blanks.
  auto blank = testing::blankRecord<C>();
  const auto p = workoutPanel(blank, 1);
  EXPECT_EQ(p.rows[0][0], "");
  // The empty kind and mark labels contrast with the date, which stays eight stored blanks.
  EXPECT_EQ(p.rows[0][1], "        ");
  EXPECT_EQ(p.rows[0][15], "");
}

// Each of the 18 rows gets numbered texts per column, so a test can tell which source filled a
// column and that the last row is included.
std::array<RunnerRow, 18> cardRows() {
  std::array<RunnerRow, 18> rows;
  for (int i = 0; i < 18; ++i) {
    const std::string n = std::to_string(i + 1);
    rows[static_cast<std::size_t>(i)].nameJockeyCopy = "name" + n;
    rows[static_cast<std::size_t>(i)].results = "results" + n;
    rows[static_cast<std::size_t>(i)].placeRecord = "rate" + n;
    rows[static_cast<std::size_t>(i)].memo = "memo" + n;
  }
  return rows;
}

TEST(NameColumn, FourDoubleClicksComeBackToTheNamesAllEighteenRowsIncluded) {
  RaceCardStateCells cells;
  cells.raceIndex = "3";
  const auto rows = cardRows();
  std::string head = "馬　名／騎　手";
  const std::pair<const char*, const char*> steps[] = {
      {"成　　績", "results"}, {"複　勝　率", "rate"}, {"メ　モ", "memo"}, {"馬　名／騎　手", "name"}};
  // Each step feeds the returned head back in, so four calls must end at the names again.
  for (const auto& [nextHead, source] : steps) {
    const auto column = nextNameColumn(cells, head, rows);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->head, nextHead);
    EXPECT_EQ(column->rows[0], std::string(source) + "1");
    EXPECT_EQ(column->rows[17], std::string(source) + "18");
    head = column->head;
  }
}

TEST(NameColumn, NoRaceAnotherHeadAndARaceIndexThatIsNoNumber) {
  RaceCardStateCells cells;  // race index "12": no race shown
  // A head that is not one of the four cycle heads gives no column, even with a race shown.
  EXPECT_FALSE(nextNameColumn(cells, "馬　名／騎　手", cardRows()));
  cells.raceIndex = "11";
  EXPECT_FALSE(nextNameColumn(cells, "馬名", cardRows()));
  EXPECT_FALSE(nextNameColumn(cells, "", cardRows()));
  // An index of 11 still counts as a shown race.
  EXPECT_TRUE(nextNameColumn(cells, "メ　モ", cardRows()));
  // An empty race index raises type mismatch rather than counting as no race.
  cells.raceIndex = "";
  try {
    nextNameColumn(cells, "馬　名／騎　手", cardRows());
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kTypeMismatch);
  }
}

}  // namespace
}  // namespace gallopex
