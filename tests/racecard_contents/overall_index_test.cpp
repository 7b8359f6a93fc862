// The overall index, its bar on the class scale, the finishing position
// under 着 and the final odds of a run race.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/overall_index.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;

TEST(OverallIndex, TheSpIndexPlusTheComponentsSwitchedOn) {
  const PredictionPoints points{.style = 1, .popularity = 2, .zep = 4, .horseRate = 8, .jockeyRate = 16};
  SettingsGlobals s;
  s.yoncIti = s.ninki = s.zep = s.umaFukushou = s.kishuFukushou = 0;
  EXPECT_EQ(overallIndex(40, points, s), 40);
  struct Case {
    std::int16_t SettingsGlobals::*setting;
    int value;
    int want;
  };
  for (const auto& c : std::vector<Case>{{&SettingsGlobals::yoncIti, 1, 41},
                                         {&SettingsGlobals::ninki, 1, 42},
                                         {&SettingsGlobals::zep, 1, 44},
                                         {&SettingsGlobals::umaFukushou, 1, 48},
                                         {&SettingsGlobals::kishuFukushou, 1, 56},
                                         {&SettingsGlobals::ninki, 2, 40},
                                         {&SettingsGlobals::zep, -1, 40}}) {
    SettingsGlobals one = s;
    one.*c.setting = static_cast<std::int16_t>(c.value);
    EXPECT_EQ(overallIndex(40, points, one), c.want) << c.want;
  }
  s.yoncIti = s.ninki = s.zep = s.umaFukushou = s.kishuFukushou = 1;
  EXPECT_EQ(overallIndex(-5, points, s), 26);
  // An SP index that is no figure gives no overall index: a sentinel is
  // never summed.
  for (const std::int16_t sentinel : {-555, -666, -777, -888, -999}) EXPECT_FALSE(overallIndex(sentinel, points, s));
  EXPECT_EQ(overallIndex(-500, points, s), -469);
  testing::expectVbError([&] { overallIndex(32760, points, s); }, vb::kOverflow);
}

IndexBarScale barsOf(std::int16_t top, std::int16_t base, std::int16_t highest) {
  return indexBarScale(testing::plainRace(), top, base, highest);
}

TEST(OverallIndex, BarWidthsOnTheClassScale) {
  // A 500万 race (10 / -40) whose best runner has 30.
  const auto scale = barsOf(10, -40, 30);
  ASSERT_TRUE(scale.bars);
  EXPECT_EQ(scale.shift, -20);
  struct Case {
    std::optional<std::int16_t> index;
    std::int16_t spIndex;
    int width;
  };
  const std::vector<Case> cases = {
      {30, 30, 2565},    // the best runner: the whole scale
      {25, 25, 2308},    // 5 below: 45 x 51.3 = 2308.5, to even
      {-15, -15, 315},   // 45 below: 256.5 gives 256, drawn at the shortest
      {-30, -30, 315},   // 60 below, out of the scale
      {-30, 20, 2565},   // out of the scale with an SP index above the top
      {-210, -210, 0},   // out of the scale below -200
      {std::nullopt, -666, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(indexBarWidth(c.index, c.spIndex, scale), c.width) << c.width;

  // Every runner below -40: the highest stays at the base and the best bar
  // is shorter than the whole scale.
  const auto low = barsOf(10, -40, -40);
  EXPECT_EQ(indexBarWidth(-45, -45, low), 2308);
  // The scale 0 / 0 of a category without a class: the best bar is the shortest.
  EXPECT_EQ(indexBarWidth(12, 12, barsOf(0, 0, 12)), 315);
  // The 3歳 scale 40 / -40 is 4104 twips wide.
  EXPECT_EQ(indexBarWidth(55, 55, barsOf(40, -40, 55)), 4104);
}

TEST(OverallIndex, RacesWithoutBars) {
  struct Case {
    const char* drawing;
    const char* surface;
    const char* classCode;
    bool bars;
  };
  for (const auto& c : std::vector<Case>{{"0", "1", "00003", true},
                                         {"0", "0", "05000", true},
                                         {"0", "1", "00001", false},
                                         {"0", "0", "00002", false},
                                         {"0", "2", "00004", false},
                                         {"1", "1", "xxxxx", false},
                                         {"2", "1", "00004", false}}) {
    auto d = testing::plainRace();
    d.setText(D::cardLine25, c.drawing);
    d.setText(D::courseFlags, c.surface);
    d.setText(D::classCode, c.classCode);
    const auto scale = indexBarScale(d, 40, -10, 20);
    EXPECT_EQ(scale.bars, c.bars) << c.drawing << c.surface << c.classCode;
    if (!c.bars) {
      EXPECT_EQ(indexBarWidth(20, 20, scale), 0);
    }
  }
  auto d = testing::plainRace();
  d.setText(D::cardLine25, " ");
  testing::expectVbError([&] { indexBarScale(d, 40, -10, 20); }, vb::kTypeMismatch);
  d.setText(D::cardLine25, "0");
  d.setText(D::classCode, "0000x");
  testing::expectVbError([&] { indexBarScale(d, 40, -10, 20); }, vb::kTypeMismatch);
}

TEST(OverallIndex, FinishAndFinalOdds) {
  EXPECT_EQ(finishText(0), "　 ");
  EXPECT_EQ(finishText(1), "　1");
  EXPECT_EQ(finishText(9), "　9");
  EXPECT_EQ(finishText(12), " 12");
  EXPECT_EQ(finalOddsText("00123"), "12.3");
  EXPECT_EQ(finalOddsText("01234"), "123.4");
  EXPECT_EQ(finalOddsText("00010"), "1.0");
  EXPECT_EQ(finalOddsText("     "), "取消");
  EXPECT_FALSE(finalOddsText(""));
  testing::expectVbError([] { finalOddsText("0x123"); }, vb::kTypeMismatch);
}

}  // namespace
}  // namespace gallopex
