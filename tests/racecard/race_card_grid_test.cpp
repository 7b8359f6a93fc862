#include "racecard/ui/race_card_grid.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace gallopex {
namespace {

// The index bars of a card whose rows carry the given captions and widths.
TEST(RaceCardGrid, AnIndexBarShowsItsNumberWholeWithItsSign) {
  struct Case {
    const char* index;
    int twips;      // the bar on the class scale
    bool shown;
    int atLeast;    // the bar is never narrower than the scale gives (pixels)
  };
  const Case cases[] = {
      {"-32", 315, true, 21},      // the shortest bar: narrower than its number
      {"-200", 315, true, 21},
      {"5", 315, true, 21},        // a short number fits the shortest bar as it is
      {"-32", 2308, true, 154},    // a long bar keeps its length
      {"-666", 0, false, 0},       // no bar: the caption is still there for the picks
  };
  RaceCard card;
  card.rowsVisible = true;
  card.contents.runnerCount = static_cast<int>(std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    RunnerRow& row = card.contents.rows[k];
    row.overallIndex = {cases[k].index, 0x000000, 0xFFFFFF};  // black bracket, white text
    row.overallBarWidth = cases[k].twips;
  }
  RaceCardGrid grid;
  grid.showCard(card);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const auto* bar = grid.findChild<QLabel*>(QStringLiteral("Label14_%1").arg(k + 1));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), QString::fromLatin1(c.index)) << k;
    EXPECT_EQ(!bar->isHidden(), c.shown) << k;
    if (!c.shown) continue;
    EXPECT_GE(bar->width(), c.atLeast) << k;
    // The number, its sign first, lies inside the frame.
    const int number = bar->fontMetrics().horizontalAdvance(bar->text());
    EXPECT_LE(number + bar->indent(), bar->contentsRect().width()) << c.index << " on " << c.twips << " twips";
  }
}

}  // namespace
}  // namespace gallopex
