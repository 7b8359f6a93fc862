/*
 * Builds the first cells of a runner row: the bracket colours and circled numbers from fixed
 * tables of eight, the number cell, the name and jockey cell, and the mark symbol tables.
 * prepareMarkSymbols fills each rank's value and symbol from every runner holding an SP or
 * previous mark of 1 to 7. applyTieRule then copies symbols down through equal values.
 */
#include "racecard/contents/runner_rows.h"

#include "racecard/contents/card_texts.h"
#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

void checkBracket(int bracket) {
  if (bracket < 1 || bracket > 8) vb::raise(vb::kSubscript);
}

void applyTieRule(MarkSymbolTable& t) {
  // Runs upward so that ties chain: values 80, 80 and 80 at ranks 1-3 give ranks 2 and 3 the
  // symbol of rank 1.
  for (int k = 2; k <= 7; ++k)
    if (t.value[k] == t.value[k - 1]) t.symbol[k] = t.symbol[k - 1];
}

}  // namespace

BracketColours bracketColours(int bracket) {
  checkBracket(bracket);
  static const std::array<BracketColours, 8> colours = {{{0xFFFFFF, 0x000000},
                                                         {0x808080, 0xFFFFFF},
                                                         {0xFF0000, 0x000000},
                                                         {0x0000FF, 0xFFFFFF},
                                                         {0xFFFF00, 0x000000},
                                                         {0x00FF00, 0x000000},
                                                         {0xFF8000, 0x000000},
                                                         {0xFF00FF, 0x000000}}};
  // Indexed by bracket minus one, after checkBracket has limited the bracket to 1..8.
  return colours[static_cast<std::size_t>(bracket - 1)];
}

std::string bracketNumber(int bracket) {
  checkBracket(bracket);
  static const std::array<const char*, 8> circles = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧"};
  return circles[static_cast<std::size_t>(bracket - 1)];
}

int runnerBracket(const RaceCardDayRecord& day, int i) { return wholeNumber(day.text(D::runnerFlag435, i)); }

std::string numberCellText(int horse, int bracket) {
  return bracketNumber(bracket) + "\n" + (horse < 10 ? " " : "") + decimal(horse);
}

std::string nameJockeyText(const RaceCardDayRecord& day, int i) {
  std::string out;
  out.reserve(64);
  nameJockeyText(day, i, out);
  return out;
}

void nameJockeyText(const RaceCardDayRecord& day, int i, std::string& out) {
  const std::string_view horse = day.text(D::horseText, i);
  const std::string_view jockey = day.text(D::jockeyText, i);
  // The horse's name in nine characters: cut, or filled up with blanks. Its
  // eighteen bytes are taken as they stand: a cut to whole characters of
  // eighteen bytes keeps them all, and the blanks it would add are trimmed
  // (before the conversion: a blank byte is never half of a character).
  out.clear();
  text::appendSjisAsUtf8(out, text::trim(text::mid(horse, 1, 18)));
  std::size_t nameEnd = 0;
  int characters = 0;
  // Walks at most nine UTF-8 characters; nameEnd stops at the byte after the ninth, or at the end
  // of a shorter name.
  for (; characters < 9 && nameEnd < out.size(); ++characters) nameEnd = text::utf8Next(out, nameEnd);
  out.resize(nameEnd);
  // A shorter name gets one kNoData for each missing character, so a six-character name gets
  // three.
  for (; characters < 9; ++characters) out.append(kNoData);
  out += '\n';
  text::appendSjisAsUtf8(out, figures::sjisLeft(text::mid(jockey, 1, 10), 10));
  const std::string_view blinkers = day.text(D::blinkers, i) == "1" ? " B " : "   ";
  const std::string_view weight = day.text(D::weightCarried, i);
  out += blinkers;
  // The weight is stored as three digits, tenths last: "550" shows as "55.0".
  out += text::mid(weight, 1, 2);
  out += '.';
  out += text::mid(weight, 3, 1);
}

MarkSymbolTables prepareMarkSymbols(const RaceCardDayRecord& day, int n) {
  MarkSymbolTables t;
  for (int i = 1; i <= n; ++i) {
    // Indexing by the mark itself makes element k hold rank k, and element 0 stays unused.
    if (const int k = day.get(D::spMark, i); k >= 1 && k <= 7) {
      t.sp.value[k] = day.get(D::spIndex, i);
      t.sp.symbol[k] = markSymbol(k);
    }
    if (const int k = day.get(D::prevMark, i); k >= 1 && k <= 7) {
      t.prev.value[k] = day.get(D::prevValue, i);
      t.prev.symbol[k] = markSymbol(k);
    }
  }
  applyTieRule(t.sp);
  applyTieRule(t.prev);
  return t;
}

}  // namespace gallopex::card
