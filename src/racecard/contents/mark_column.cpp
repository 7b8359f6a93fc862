/*
 * Builds one runner's mark column, place-record lines, odds text and prediction points, and
 * records race-wide facts in a shared RaceMarks. composeRunnerMarks is meant to be called once per
 * runner in horse-number order. Each call overwrites the RaceMarks slots of the ranks the runner
 * holds and may set the backed-favourite flags, so a later runner with the same rank wins. Each
 * helper returns a constant symbol with its points, and the symbols are joined in a fixed order:
 * popularity, service mark, SP, previous, vun, second previous, horse rate, jockey, trend arrow,
 * style.
 */
#include "racecard/contents/mark_column.h"

#include "racecard/contents/card_texts.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

// v is taken through vb::i16, then halved and rounded as vb::cint rounds.
std::int16_t halfOf(int v) { return vb::cint(vb::i16(v) * 0.5); }

// The symbols are constant texts.
struct SymbolPoints {
  std::string_view symbol;
  std::int16_t points = 0;
};

// Mark k earns half of n - k: with 16 runners "0" (◎) gives halfOf(16) = 8, and "4" gives
// halfOf(12) = 6.
SymbolPoints serviceMarkPoints(std::string_view mark, int n) {
  // The service's marks are 0-based: "0" is ◎.
  if (mark.size() == 1 && mark[0] >= '0' && mark[0] <= '4') {
    const int k = mark[0] - '0';
    return {markSymbolText(k + 1), halfOf(n - k)};
  }
  return {kNoSymbol, 0};
}

SymbolPoints horseRatePoints(std::optional<std::int16_t> rate) {
  if (!rate) return {kNoData, 0};
  const int r = *rate;
  const auto tenth = [&] { return vb::cint(r / 10.0); };
  // A rate of 0..99 earns a tenth of itself rounded by vb::cint, e.g. 45 gives △ and cint(4.5);
  // 100 gives 10; a rate outside 0..100 gives ・ and 0.
  if (r >= 0 && r <= 19) return {kNoSymbol, tenth()};
  if (r >= 20 && r <= 39) return {"×", tenth()};
  if (r >= 40 && r <= 59) return {"△", tenth()};
  if (r >= 60 && r <= 79) return {"▲", tenth()};
  if (r >= 80 && r <= 99) return {"○", tenth()};
  if (r == 100) return {"◎", 10};
  return {kNoSymbol, 0};
}

SymbolPoints jockeyPoints(const RaceCardDayRecord& day, int i, int n) {
  // A jockey text whose 20 characters from position 23 are all zeros shows no data and earns no
  // points.
  if (text::mid(day.text(D::jockeyText, i), 23, 20) == "00000000000000000000") return {kNoData, 0};
  const std::int16_t rank = day.get(D::jockeyRank, i);
  std::string_view symbol;
  switch (rank) {
    case 1: symbol = "◎"; break;
    case 2: symbol = "○"; break;
    case 3: symbol = "▲"; break;
    case 4: symbol = "△"; break;
    case 5:
    case 6: symbol = "×"; break;
    default: symbol = kNoSymbol;
  }
  // Rank r earns half of n - r + 1: with 12 runners, rank 1 gives halfOf(12) = 6.
  return {symbol, halfOf(vb::i16(n - rank) + 1)};
}

// A flagged "none" shows no data; otherwise the rank's symbol, ・ outside 1..7.
std::string_view rankMark(bool none, std::int16_t rank) { return none ? kNoData : markSymbolText(rank); }

// The group line of a place record, "01-00-02-05  38%", added to out.
void appendPlaceLine(std::string& out, const PlaceCounts& counts, std::string_view rateText) {
  appendPlaceCounts(out, counts);
  out += ' ';
  out += rateText;
  out += '%';
}

bool isTopTwoMark(std::string_view s) { return s == "◎" || s == "○"; }

}  // namespace

StyleMark styleMark(std::int16_t v) {
  // The value -555 shows three blanks and earns no points.
  if (v == -555) return {"   ", 0};
  // The value is offset by 100. Points 0..99 and -99..-1 are right-aligned to three characters,
  // 100 and above are unpadded, and anything below -99 shows "-99" while the points keep the true
  // figure.
  const std::int16_t s = vb::i16(v - 100);
  std::string t;
  if (s >= 0 && s <= 99) t = text::rightAligned(decimal(s), 3);
  else if (s >= 100) t = decimal(s);
  else if (s >= -99) t = text::rightAligned(decimal(s), 3);
  else t = "-99";
  return {t, s};
}

std::string trendArrow(std::int16_t t) {
  if (t < 25) return "↓";
  if (t < 75) return "→";
  return "↑";
}

RunnerMarks composeRunnerMarks(const RunnerMarkInput& in, RaceMarks& race) {
  RunnerMarks out;
  composeRunnerMarks(in, race, out);
  return out;
}

void composeRunnerMarks(const RunnerMarkInput& in, RaceMarks& race, RunnerMarks& out) {
  const auto& day = in.day;
  const int i = in.horse;
  const int n = in.runnerCount;
  // Everything starts as in fresh marks, the texts keeping their room.
  out.marks.clear();
  out.placeRecord.clear();
  out.points = {};

  // Ｓ and the first 前.
  std::string_view prevPos = kNoSymbol;
  // A previous mark of 1..7 takes its symbol from the prepared table; any other value keeps ・.
  if (const int q = day.get(D::prevMark, i); q >= 1 && q <= 7) prevPos = in.symbols.prev.symbol[q];
  const std::int16_t spIndex = day.get(D::spIndex, i);
  const int r = day.get(D::spMark, i);
  std::string_view spPos = kNoSymbol;
  // A runner with SP rank 1..7 writes its number, SP value and cell text into that rank's race
  // slots. An SP index of -666 empties the cell but keeps the runner in spPickRunners.
  if (r >= 1 && r <= 7) {
    spPos = in.symbols.sp.symbol[r];
    race.spPickCells[r] = decimal(i);
    race.spValueByMark[r] = spIndex;
    race.spPickRunners[r] = static_cast<std::int16_t>(i);
    if (r == 1) race.spTopRunner = static_cast<std::int16_t>(i);
    if (spIndex == -666) race.spPickCells[r].clear();
  }
  // An SP index of -666 turns both the SP and the previous mark into no data.
  if (spIndex == -666) spPos = prevPos = kNoData;
  const int g = rankGroup(r);
  const PlaceCounts& predicted = in.prediction[static_cast<std::size_t>(g)];
  PlaceRate predictedRate = placeRate(predicted);
  // Groups up to 2 use the rate computed from the counts; higher groups use the record's own rate
  // text from column 6 (group 3) or 7.
  const std::string groupRate =
      g <= 2 ? std::move(predictedRate.text) : utf8(day.text(D::predictionBucketRate, i, g == 3 ? 6 : 7));
  appendPlaceLine(out.placeRecord, predicted, groupRate);

  const SymbolPoints zep = serviceMarkPoints(day.text(D::serviceMark, i), n);
  const SymbolPoints horse = horseRatePoints(in.horseTopThreeRate);
  const SymbolPoints jockey = jockeyPoints(day, i, n);
  out.points.zep = zep.points;
  out.points.horseRate = horse.points;
  out.points.jockeyRate = jockey.points;

  // 人: the stored odds and popularity of the race.
  const std::int16_t p = in.odds.get(OddsLayout::popularity, in.raceColumn, i);
  const float o = in.odds.get(OddsLayout::winOdds, in.raceColumn, i);
  out.popularity = p;
  out.winOdds = o;
  std::string_view popularityPos = kNoData;
  // Odds count as entered only with popularity 0..18 and win odds from 1.0 up to kOddsScratched;
  // otherwise the odds text is "0" and no popularity points, symbol or second place line follow.
  out.oddsEntered = p >= 0 && p <= 18 && o >= 1.0f && o <= kOddsScratched;
  if (!out.oddsEntered) {
    out.odds = "0";
  } else {
    out.odds = shortestDecimal(o);
    const bool scratched = o == kOddsScratched;
    // Popularity p earns half of n - p + 1: with 10 runners, p 3 gives halfOf(8) = 4.
    if (p >= 1) out.points.popularity = halfOf(vb::i16(n - p) + 1);
    // Only popularity 1..7 of a runner that is not scratched gets a symbol and the favourite
    // slots. leadingOdds ends as the odds of the last such runner ranked 1 or 2.
    if (p >= 1 && p <= 7 && !scratched) {
      popularityPos = markSymbolText(p);
      race.favouriteRunners[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(i);
      race.favouriteOdds[static_cast<std::size_t>(p)] = o;
      if (p <= 2) race.leadingOdds = o;
    } else if (p >= 1) {
      popularityPos = kNoSymbol;
    }
    // A runner with a popularity rank gets a second place line, for its popularity group.
    if (p >= 1) {
      const PlaceCounts& group = in.popularity[static_cast<std::size_t>(rankGroup(p))];
      out.placeRecord += '\n';
      appendPlaceLine(out.placeRecord, group, placeRate(group).text);
    }
  }

  const StyleMark style = styleMark(day.get(D::runningStyleValue, i));
  out.points.style = style.points;
  const std::string_view vunPos = rankMark(day.get(D::vunPoint, i) == -888, day.get(D::vunMark, i));
  const std::string_view prev2Pos = rankMark(day.get(D::pastVunPoint, i, 1) == -888, day.get(D::prevMark2, i));

  joinedInto(out.marks, {popularityPos, zep.symbol, spPos, prevPos, vunPos, prev2Pos, horse.symbol, jockey.symbol,
                          trendArrow(day.get(D::positionTrend, i)), style.text});
  out.weeks = decimal(day.get(D::weeksBetweenRuns, i, 0));

  // The first four positions back the first or second favourite when the
  // other three all show ◎ or ○.
  const bool othersTop = isTopTwoMark(zep.symbol) && isTopTwoMark(spPos) && isTopTwoMark(prevPos);
  // Only a runner that is first favourite with ◎ or ○ in all three other marks backs the first
  // favourite; a later such runner replaces the recorded one.
  if (othersTop && popularityPos == "◎") {
    race.backedFirstFavourite = true;
    race.backedFirstFavouriteRunner = static_cast<std::int16_t>(i);
  }
  if (othersTop && popularityPos == "○") {
    race.backedSecondFavourite = true;
    race.backedSecondFavouriteRunner = static_cast<std::int16_t>(i);
  }
}

}  // namespace gallopex::card
