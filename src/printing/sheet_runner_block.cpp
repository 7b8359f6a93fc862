/*
 * Draws one runner row, with every position taken from sheetRowTop(i). printRunnerFrame draws the
 * row's boxes and the texts from the race-card day and odds records. printRunnerHorse adds the
 * texts from the racehorse record. The frame leaves the font at 7 points and not bold, so texts
 * drawn after it, such as the horse texts, use that font.
 */
#include "printing/sheet_runner_block.h"

#include <array>
#include <string_view>

#include "printing/sheet_geometry.h"
#include "printing/sheet_texts.h"
#include "racecard/contents/card_texts.h"
#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using D = RaceCardDayLayout;
using H = RacehorseLayout;

// Both tables are indexed by the bracket number minus one.
constexpr std::array<std::string_view, 8> kBracketNumbers{"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧"};
constexpr std::array<std::string_view, 8> kBracketColourNames{"白", "黒", "赤", "青", "黄", "緑", "橙", "桃"};

// Four two-byte counts from byte `from` of horseText, joined by "-".
std::string fourCounts(std::string_view horseText, int from) {
  std::string out;
  // Count n takes two bytes from from + 2n: from 19 reads bytes 19-20, 21-22, 23-24 and 25-26.
  for (int n = 0; n < 4; ++n) out += (n ? "-" : "") + sjisText(text::mid(horseText, from + 2 * n, 2));
  return out;
}

std::string sexText(std::string_view code) {
  if (code == "0") return "牡 ";
  if (code == "1") return "牝 ";
  if (code == "2") return "ｾﾝ ";
  return "";
}

}  // namespace

SheetOdds sheetOdds(std::int16_t popularity, float odds) {
  // A popularity outside 0..18, or odds outside 1.0..999.9, gives a blank mark and a value of 0.
  if (popularity < 0 || popularity > 18) return {"　", 0};
  if (odds < 1.0f || odds > 999.9f) return {"　", 0};
  // Popularity 0 keeps the odds but shows no mark.
  if (popularity == 0) return {"　", odds};
  // Popularity 1..7 gets card::markSymbol; 8..18 gets a middle dot.
  return {popularity <= 7 ? card::markSymbol(popularity) : "・", odds};
}

void printRunnerFrame(SheetPrinter& p, const RaceCardDayRecord& day, const OddsRecord& odds, int race, int i) {
  const int y0 = sheetRowTop(i);
  p.box(0, y0, 250, y0 + 700);
  p.setCurrentX(50);
  p.setCurrentY(y0 + 100);
  p.setFontSize(9);
  p.setBold(false);
  const int b = vb::int16Of(day.text(D::runnerFlag435, i));
  // A bracket number outside 1..8 raises the subscript error before either table is indexed.
  if (b < 1 || b > 8) vb::raise(vb::kSubscript);
  p.print(kBracketNumbers[static_cast<std::size_t>(b - 1)]);
  // Numbers 1..9 print as " n" at x 0. Numbers 10 and up use printedNumber at x -50, so " 12 "
  // starts one step further left.
  if (i <= 9) {
    printUnder(p, 0, " " + std::to_string(i));
  } else {
    printUnder(p, -50, printedNumber(i));
  }
  printUnder(p, 50, kBracketColourNames[static_cast<std::size_t>(b - 1)]);

  const SheetOdds o = sheetOdds(odds.get(OddsLayout::popularity, race, i), odds.get(OddsLayout::winOdds, race, i));
  const std::int16_t sp = day.get(D::spIndex, i);
  // When the SP index holds the no-value mark, the SP mark is a blank.
  const std::string spMark = sp == figures::kNoValue ? "　" : card::markSymbol(day.get(D::spMark, i));
  const std::string marks =
      o.mark + serviceMarkSymbol(day.text(D::serviceMark, i), "・") + spMark + card::markSymbol(day.get(D::prevMark, i));

  p.box(250, y0, 1050, y0 + 700);
  printAt(p, 300, y0 + 50, marks);
  // The odds print under the marks; a blank mark comes with a value of 0, which prints as " 0 ".
  printUnder(p, 250, printedSingle(o.value));
  if (day.text(D::blinkers, i) == "1") printUnder(p, 300, "ﾌﾞﾘﾝｶｰ");

  p.box(1050, y0, 3450, y0 + 700);
  p.setCurrentX(1100);
  p.setCurrentY(y0 + 150);
  p.setFontSize(12);
  p.setBold(true);
  p.print(sjisCut(day.text(D::horseText, i), 18));
  p.setCurrentX(2500);
  p.setCurrentY(y0 + 350);
  p.setFontSize(10);
  p.print(sjisText(day.text(D::runnerText2641, i)));
  p.setCurrentX(2500);
  p.setCurrentY(y0 + 550);
  p.setFontSize(8);
  p.setBold(false);
  const auto weight = day.text(D::weightCarried, i);
  // The weight is stored as three digits: "550" prints as "55.0Kg".
  p.print(std::string(weight.substr(0, 2)) + "." + std::string(weight.substr(2, 1)) + "Kg");

  p.box(3450, y0, 4450, y0 + 700);
  // The 7-point size stays in force after the frame for the texts that follow.
  p.setFontSize(7);
  for (int k = 0; k < 5; ++k)
    p.box(kPastRunColumnLeft + kPastRunColumnWidth * k, y0, kPastRunColumnLeft + kPastRunColumnWidth * (k + 1), y0 + 700);
}

void printRunnerHorse(SheetPrinter& p, const RaceCardDayRecord& day, const RacehorseRecord& horse, int i) {
  const int y0 = sheetRowTop(i);
  printAt(p, 1100, y0, sjisCut(horse.text(H::sireName), 18));
  printAt(p, 1100, y0 + 400, sjisCut(horse.text(H::damName), 18));
  printAt(p, 1100, y0 + 550, sjisText(horse.text(H::horseLine526)) + " " + sjisCut(horse.text(H::horseLine384), 10));

  const auto horseText = day.text(D::horseText, i);
  // Three groups of four counts from bytes 19, 27 and 35 of the day's horse text, under the heads
  // for turf, dirt and all records.
  printAt(p, 3500, y0, fourCounts(horseText, 19));
  printUnder(p, 3500, fourCounts(horseText, 27));
  printUnder(p, 3500, fourCounts(horseText, 35));
  printUnder(p, 3500, sjisText(horse.text(H::styleTop2Escape)) + "-" + sjisText(horse.text(H::styleTop2Front)) + "-" +
                          sjisText(horse.text(H::styleTop2Stalk)) + "-" + sjisText(horse.text(H::styleTop2Closer)));
  const std::int16_t sp = day.get(D::spIndex, i);
  // An SP index below -100 prints as "?". The weeks between runs come from entry 0 of the runner.
  printUnder(p, 3500, "指数 " + (sp < -100 ? std::string("?") : std::to_string(sp)) + " 中" +
                          std::to_string(day.get(D::weeksBetweenRuns, i, 0)));

  const std::string sex = sexText(horse.text(H::sexCode));
  // An unknown sex code leaves out the whole sex and age text.
  if (!sex.empty()) printAt(p, 2900, y0, sex + sjisText(horse.text(H::horseLine96)) + "歳");
}

}  // namespace gallopex
