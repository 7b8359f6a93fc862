#include "racecard/contents/past_run_cell.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "racecard/contents/card_texts.h"
#include "storage/text.h"

namespace gallopex::card {

namespace {

const char* sentinelSymbol(int v) {
  switch (v) {
    case -555: return "+++";
    case -666: return "---";
    case -777: return "___";
    case -888: return "***";
    case -999: return "///";
    default: return nullptr;
  }
}

// Decimal text of v right-aligned in width characters, written in place.
std::string rightAlignedDecimal(int v, int width) {
  char digits[12];
  const auto n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
  std::string out(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
  out.append(digits, static_cast<std::size_t>(n));
  return out;
}

std::string formatIndexText(int v, int width) {
  if (v >= -9 && v <= 99) return rightAlignedDecimal(v, width);
  if (const char* s = sentinelSymbol(v)) return s;
  if (v >= -500 && v <= -100) return "-99";
  return decimal(v);
}

std::string timeDiffText(const std::string& stored) {
  if (stored == "   ") return "+++";
  if (stored == "-88") return "***";
  const std::int16_t d = wholeNumber(stored);
  if (d >= 0 && d <= 9) return " -" + decimal(d);
  if (d >= 10 && d <= 99) return "-" + decimal(d);
  if (d >= 100 && d <= 999) return "-99";
  return stored;
}

std::string vunText(int v) {
  if (v >= -9 && v <= 99) return rightAlignedDecimal(v, 3);
  if ((v >= -99 && v <= -10) || (v >= 100 && v <= 999)) return decimal(v);
  return "***";
}

}  // namespace

std::string formatIndexText3(int v) { return formatIndexText(v, 3); }
std::string formatIndexText4(int v) { return formatIndexText(v, 4); }

PastRunTexts formatPastRunCell(PastRunValues v) {
  // Each text is made once, in its place: a missing placing or a speed
  // index of -555 shows "++" in the placing fields, and a predicted index
  // of -888 or -666 overrides the mark code.
  const bool noPlacing = wholeNumber(v.finish) == 0 || v.speed == -555;
  const auto placing = [&](std::string& stored) { return noPlacing ? std::string("++") : std::move(stored); };
  return PastRunTexts{
      .corner = noPlacing ? std::string("++") : v.corner == "  " ? std::string("**") : std::move(v.corner),
      .markCode = v.predicted == -666                 ? std::string("--")
                  : v.predicted == -888               ? std::string("**")
                  : v.speed == -555                   ? std::string("++")
                  : v.markCode >= 0 && v.markCode <= 9 ? text::zeroPadded(v.markCode, 2)
                                                       : decimal(v.markCode),
      .finish = placing(v.finish),
      .popularity = placing(v.popularity),
      .firstHalf = formatIndexText3(v.firstHalf),
      .speed = formatIndexText3(v.speed),
      .last3F = formatIndexText3(v.last3F),
      .predicted = formatIndexText3(v.predicted),
      .timeDiff = timeDiffText(v.timeDiff),
      .vun = vunText(v.vun),
      .level = formatIndexText4(v.level),
      .raceIndex = formatIndexText4(v.raceIndex),
      .courseIndex = v.courseIndex ? formatIndexText4(*v.courseIndex) : std::string("    "),
      .slowPace = v.slowPaceThreshold && v.firstHalf <= *v.slowPaceThreshold && v.firstHalf >= -500};
}

}  // namespace gallopex::card
