// The number and name/jockey cells of a runner row and the mark symbols
// of the Ｓ and first 前 positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/runner_rows.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;
using testing::plainRace;

TEST(RunnerRows, NumberCellAndBracketColours) {
  EXPECT_EQ(numberCellText(9, 5), "⑤\n 9");
  EXPECT_EQ(numberCellText(10, 5), "⑤\n10");
  struct Case {
    int bracket;
    const char* circle;
    Rgb back, fore;
  };
  const std::vector<Case> cases = {{1, "①", 0xFFFFFF, 0x000000}, {2, "②", 0x808080, 0xFFFFFF},
                                   {3, "③", 0xFF0000, 0x000000}, {4, "④", 0x0000FF, 0xFFFFFF},
                                   {5, "⑤", 0xFFFF00, 0x000000}, {6, "⑥", 0x00FF00, 0x000000},
                                   {7, "⑦", 0xFF8000, 0x000000}, {8, "⑧", 0xFF00FF, 0x000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(bracketNumber(c.bracket), c.circle);
    EXPECT_EQ(bracketColours(c.bracket).back, c.back) << c.bracket;
    EXPECT_EQ(bracketColours(c.bracket).fore, c.fore) << c.bracket;
  }
  testing::expectVbError([] { bracketColours(9); }, vb::kSubscript);
  testing::expectVbError([] { bracketNumber(0); }, vb::kSubscript);
  auto d = plainRace();
  d.setText(D::runnerFlag435, 1, " ");
  testing::expectVbError([&] { runnerBracket(d, 1); }, vb::kTypeMismatch);
}

TEST(RunnerRows, NameJockeyBlinkersAndWeight) {
  auto d = plainRace();
  struct Case {
    std::string name;  // the first 18 bytes of the horse text, UTF-8
    const char* blinkers;
    const char* weight;
    std::string want;
  };
  const std::string jockey = "ｷｼｭ       ";
  const std::vector<Case> cases = {
      {"  ｻｸﾗ", " ", "575", "ｻｸﾗ　　　　　　\n" + jockey + "   57.5"},
      {"アイウエ", "1", "550", "アイウエ　　　　　\n" + jockey + " B 55.0"},
      {"ABCDEFGHIJKLMNOPQR", " ", "480", "ABCDEFGHI\n" + jockey + "   48.0"},
      // The eighteenth byte opens a character the field cuts: nine whole ones show.
      {"ｱアイウエオカキクケ", " ", "550", "ｱアイウエオカキク\n" + jockey + "   55.0"},
      // A blinker code of neither kind shows no blinkers.
      {"ｻｸﾗ", "2", "550", "ｻｸﾗ　　　　　　\n" + jockey + "   55.0"},
  };
  // Each case is also written over the text of the case before.
  std::string over(100, 'x');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.setText(D::horseText, 3, text::fixedWidth(text::utf8ToSjis(c.name), 18) + std::string(24, '0'));
    d.setText(D::blinkers, 3, c.blinkers);
    d.setText(D::weightCarried, 3, c.weight);
    EXPECT_EQ(nameJockeyText(d, 3), c.want);
    nameJockeyText(d, 3, over);
    EXPECT_EQ(over, c.want);
  }
}

TEST(RunnerRows, MarkSymbolsTakeTheSymbolOfTheRankAboveOnATie) {
  auto d = plainRace(9);
  // SP ranks 1..7 with values 60, 60, 60, 50, 48, 48, 40; rank 8 is out.
  const std::int16_t sp[] = {60, 60, 60, 50, 48, 48, 40, 30, 20};
  for (int i = 1; i <= 9; ++i) {
    d.set(D::spMark, i, static_cast<std::int16_t>(i));
    d.set(D::spIndex, i, sp[i - 1]);
    d.set(D::prevMark, i, static_cast<std::int16_t>(i + 1));  // nobody holds rank 1
    d.set(D::prevValue, i, static_cast<std::int16_t>(i == 1 ? 0 : 10 * i));
  }
  const auto t = prepareMarkSymbols(d, 9);
  const std::vector<std::string> spWant = {"", "◎", "◎", "◎", "△", "×", "×", "－"};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(t.sp.symbol[k], spWant[k]) << k;
  EXPECT_EQ(t.sp.value[7], 40);
  // 前: rank 1 unheld (value 0) and rank 2 valued 0: rank 2 has no symbol.
  EXPECT_EQ(t.prev.symbol[1], "");
  EXPECT_EQ(t.prev.symbol[2], "");
  EXPECT_EQ(t.prev.symbol[3], "▲");
  EXPECT_EQ(t.prev.value[3], 20);

  // Two runners of the same rank: the later one's value stands.
  d.set(D::spMark, 9, std::int16_t{2});
  EXPECT_EQ(prepareMarkSymbols(d, 9).sp.value[2], 20);
  EXPECT_EQ(prepareMarkSymbols(d, 9).sp.symbol[2], "○");
}

}  // namespace
}  // namespace gallopex
