// PLACEHOLDER, deleted when the card's contents are merged: a few cells
// from the race-day record so that the race-card builder, its window and
// their tests run. Nothing here is the card's real formatting.
#include <algorithm>
#include <charconv>

#include "racecard/card_contents.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

// The circled digit of a bracket and its back and fore colours as 0xRRGGBB, indexed by bracket
// number - 1.
struct Bracket {
  const char* circle;
  Rgb back;
  Rgb fore;
};
constexpr Bracket kBrackets[] = {{"①", 0xFFFFFF, 0x000000}, {"②", 0x808080, 0xFFFFFF}, {"③", 0xFF0000, 0x000000},
                                 {"④", 0x0000FF, 0xFFFFFF}, {"⑤", 0xFFFF00, 0x000000}, {"⑥", 0x00FF00, 0x000000},
                                 {"⑦", 0xFF8000, 0x000000}, {"⑧", 0xFF00FF, 0x000000}};

// The shortest text that reads back as the same float, e.g. 3.5 gives "3.5".
std::string oddsText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

CardContents composeCardContents(const CardContentsInput& in) {
  using D = RaceCardDayLayout;
  CardContents c;
  const std::string key(in.day.text(D::raceKey));
  // Characters 11-12 of the key are the race number, and characters 7-8 and 9-10 fill 回 and 日目 in
  // the header.
  const int raceNo = vb::int16Of(key.substr(10, 2));
  c.header[0] = key.substr(6, 2) + "回 " + key.substr(8, 2) + "日目 " + std::to_string(raceNo) + "R　" +
                text::sjisToUtf8(text::trim(in.day.text(D::raceTitle)));
  c.header[1] = std::to_string(in.day.get(D::distance)) + "m";
  c.runnerCount = in.day.get(D::runnerCount);
  for (int h = 1; h <= c.runnerCount; ++h) {
    RunnerRow& row = c.rows[static_cast<std::size_t>(h - 1)];
    const int b = vb::int16Of(in.day.text(D::runnerFlag435, h));
    // A bracket field outside 1..8 falls back to the first entry.
    const Bracket& bracket = kBrackets[(b >= 1 && b <= 8 ? b : 1) - 1];
    // Horse numbers below 10 get a leading space so that one- and two-digit numbers line up.
    row.number = {std::string(bracket.circle) + "\n" + (h < 10 ? " " : "") + std::to_string(h), bracket.back,
                  bracket.fore};
    row.overallIndex.back = bracket.back;
    row.overallIndex.fore = bracket.fore;
    row.nameJockey.text = text::sjisToUtf8(text::trim(in.day.text(D::horseText, h).substr(0, 18))) + "\n" +
                          text::sjisToUtf8(in.day.text(D::jockeyText, h).substr(0, 10));
    row.nameJockeyCopy = row.nameJockey.text;
    const std::int16_t sp = in.day.get(D::spIndex, h);
    // An SP index below -100 shows "---" and no bar.
    row.sp.text = sp < -100 ? "---" : std::to_string(sp);
    row.weeks.text = std::to_string(in.day.get(D::weeksBetweenRuns, h, 0));
    const std::int16_t finish = in.runnerFinish[static_cast<std::size_t>(h - 1)];
    row.marks.text = finish > 0 ? "　" + std::to_string(finish) : "";
    row.overallIndex.text = std::to_string(sp);
    // The bar is (sp + 50) * 51 twips, clamped to 315..2565: sp -40 gives 510, and sp 10 gives
    // 3060, clamped to 2565.
    row.overallBarWidth = sp < -100 ? 0 : std::max(315, std::min(2565, (sp + 50) * 51));
    // Odds are read only for race numbers 1..12; any other race, or odds of 0, leaves the cell
    // empty.
    const float odds = raceNo >= 1 && raceNo <= 12 ? in.odds.get(OddsLayout::winOdds, raceNo, h) : 0.0f;
    if (odds > 0) row.odds.text = oddsText(odds);
  }
  return c;
}

}  // namespace gallopex
