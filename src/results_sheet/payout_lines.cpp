/*
 * Builds the payout lines from per-bet tables of record fields. entryCount finds how many leading
 * entries of a bet type have a non-blank key. Win and place show a horse number and a payout.
 * Bracket quinella, quinella and wide go through pairEntry, which splits the key into its two
 * halves. payoutLines joins win, place, bracket quinella and quinella into one line and spreads
 * the wide entries over two more.
 */
#include "results_sheet/payout_lines.h"

#include <vector>

#include "results_sheet/sheet_text.h"

namespace gallopex::sheet {

namespace {

using L = ResultsLayout;

// One entry's fields; a bet without popularity leaves it unset.
struct Entry {
  TextField key;
  TextField payout;
  // Win and place entries leave this unset and never read it.
  TextField popularity{};
};

const std::vector<Entry> kWin{{L::winPayHorseNo1, L::winPayout1},
                              {L::winPayHorseNo2, L::winPayout2},
                              {L::winPayHorseNo3, L::winPayout3}};
const std::vector<Entry> kPlace{{L::placeHorseNo1, L::placePayout1}, {L::placeHorseNo2, L::placePayout2},
                                {L::placeHorseNo3, L::placePayout3}, {L::placeHorseNo4, L::placePayout4},
                                {L::placeHorseNo5, L::placePayout5}};
const std::vector<Entry> kBracketQuinella{
    {L::bracketQuinellaComb1, L::bracketQuinellaPayout1, L::bracketQuinellaPop1},
    {L::bracketQuinellaComb2, L::bracketQuinellaPayout2, L::bracketQuinellaPop2},
    {L::bracketQuinellaComb3, L::bracketQuinellaPayout3, L::bracketQuinellaPop3}};
const std::vector<Entry> kQuinella{{L::quinellaComb1, L::quinellaPayout1, L::quinellaPop1},
                                   {L::quinellaComb2, L::quinellaPayout2, L::quinellaPop2},
                                   {L::quinellaComb3, L::quinellaPayout3, L::quinellaPop3}};
const std::vector<Entry> kWide{
    {L::wideComb1, L::widePayout1, L::widePop1}, {L::wideComb2, L::widePayout2, L::widePop2},
    {L::wideComb3, L::widePayout3, L::widePop3}, {L::wideComb4, L::widePayout4, L::widePop4},
    {L::wideComb5, L::widePayout5, L::widePop5}, {L::wideComb6, L::widePayout6, L::widePop6},
    {L::wideComb7, L::widePayout7, L::widePop7}};

// The entries present: from the first, while the key is not all blanks.
std::size_t entryCount(const ResultsRecord& r, const std::vector<Entry>& entries) {
  std::size_t n = 0;
  // The blank is built to the key's own width; counting stops at the first blank key, so any entry
  // after it is not shown.
  while (n < entries.size() && r.text(entries[n].key) != std::string(static_cast<std::size_t>(entries[n].key.width), ' '))
    ++n;
  return n;
}

// A pair key as shown: its two halves joined by "-" (4-6, 07-12).
std::string pairText(std::string_view key, int half) {
  const std::string c = decoded(key);
  // Half 1 turns "46" into "4-6"; half 2 turns "0712" into "07-12".
  return chars(c, 1, half) + "-" + chars(c, half + 1, half);
}

std::string pairEntry(const ResultsRecord& r, const Entry& e) {
  // The key width decides the half, so bracket and horse pairs need no separate code.
  return pairPayoutEntry(pairText(r.text(e.key), e.key.width / 2), r.text(e.payout), r.text(e.popularity));
}

}  // namespace

std::string pairPayoutEntry(std::string_view pair, std::string_view payout, std::string_view popularity) {
  return std::string(pair) + " " + numberText32(payout) + "円 " + numberText(popularity) + "番人気  ";
}

PayoutLines payoutLines(const ResultsRecord& r) {
  std::string win;
  // Each win entry repeats its "単 " prefix, while place and the pair bets take theirs once.
  for (std::size_t k = 0; k < entryCount(r, kWin); ++k)
    win += "単 " + numberText(r.text(kWin[k].key)) + "番 " + numberText32(r.text(kWin[k].payout)) + "円 ";

  std::string place;
  if (const std::size_t n = entryCount(r, kPlace); n > 0) {
    place = "複 ";
    for (std::size_t k = 0; k < n; ++k)
      place += numberText(r.text(kPlace[k].key)) + "番 " + numberText32(r.text(kPlace[k].payout)) + "円 ";
  }

  std::string bracketQuinella;
  if (const std::size_t n = entryCount(r, kBracketQuinella); n > 0) {
    bracketQuinella = "枠 ";
    for (std::size_t k = 0; k < n; ++k) bracketQuinella += pairEntry(r, kBracketQuinella[k]);
  }

  std::string quinella;
  if (const std::size_t n = entryCount(r, kQuinella); n > 0) {
    quinella = "馬 ";
    for (std::size_t k = 0; k < n; ++k) quinella += pairEntry(r, kQuinella[k]);
  }

  PayoutLines lines;
  // Entries 1-4 go on the first wide line and 5-7 on the second, each numbered from 1.
  for (std::size_t k = 0; k < entryCount(r, kWide); ++k)
    lines.wide[k < 4 ? 0 : 1] += "ﾜｲﾄﾞ" + std::to_string(k + 1) + " " + pairEntry(r, kWide[k]);
  // A type with no entries is an empty string here, so it leaves no gap.
  lines.payouts = win + place + bracketQuinella + quinella;
  return lines;
}

}  // namespace gallopex::sheet
