/*
 * Draws the fixed column-head band: outline boxes and heads, one line at a time, with printAt
 * starting a column and printUnder stacking the lines below it. The font size and weight change
 * along the way and stay in force for the next texts. The past-run boxes and heads use the shared
 * column geometry, so they line up with the past-run cells of the runner rows.
 */
#include "printing/sheet_column_heads.h"

#include <array>
#include <string_view>

#include "printing/sheet_geometry.h"

namespace gallopex {

void printSheetColumnHeads(SheetPrinter& p) {
  p.box(0, 700, 250, 1400);
  p.setCurrentX(50);
  p.setCurrentY(800);
  p.setFontSize(9);
  p.print("枠");
  printUnder(p, 50, "馬");
  printUnder(p, 50, "番");

  // Read downwards column by column: オッズ, ＺＥＰ, ＳＰ, 前走.
  p.box(250, 700, 1050, 1400);
  // Each string holds one character per column, so the three stacked lines build the four vertical
  // heads side by side.
  printAt(p, 300, 800, "オＺＳ前");
  printUnder(p, 300, "ッＥＰ走");
  printUnder(p, 300, "ズＰ　　");

  p.setFontSize(7);
  printAt(p, 1100, 700, "父馬名");
  printAt(p, 1100, 1100, "母馬名");
  printAt(p, 1100, 1250, "調教師名　馬主名");

  printAt(p, 3500, 700, "芝成績");
  printUnder(p, 3500, "ダ成績");
  printUnder(p, 3500, "全成績");
  printUnder(p, 3500, "逃-先-差-追");
  printUnder(p, 3500, "指数  中週");

  printAt(p, 2900, 700, "性別 歳");

  p.setBold(true);
  p.setFontSize(12);
  printAt(p, 1100, 850, "馬名");
  p.setFontSize(10);
  printAt(p, 2500, 1050, "騎手名");

  p.setBold(false);
  p.setFontSize(8);
  printAt(p, 2500, 1250, "斤量");
  static constexpr std::array<std::string_view, 5> runHeads{"５　走　前", "４　走　前", "３　走　前", "前　々　走",
                                                            "　前　走　"};
  for (int k = 0; k < 5; ++k) printAt(p, kPastRunColumnLeft + kPastRunColumnWidth * k + 300, 1230, runHeads[static_cast<std::size_t>(k)]);

  p.setFontSize(7);
  printAt(p, 4500, 750, "１行目＝開催回場所日、月日、条件（特別名）、予想。２行目＝距離、コース、タイム、騎手、斤量");
  printUnder(p, 4500, "３行目＝通過順位（不は不利）、頭数、人気、着順。４行目＝ペース、前半指数、３Ｆ指数、スピード指数、");
  printUnder(p, 4500, "馬場状態。５行目＝勝馬および２着馬、タイム差、馬体重。");

  p.box(1050, 700, 3450, 1400);
  p.box(3450, 700, 4450, 1400);
  for (int k = 0; k < 5; ++k)
    p.box(kPastRunColumnLeft + kPastRunColumnWidth * k, 1200, kPastRunColumnLeft + kPastRunColumnWidth * (k + 1), 1400);
  p.box(4450, 700, kSheetRight, 1200);
}

}  // namespace gallopex
