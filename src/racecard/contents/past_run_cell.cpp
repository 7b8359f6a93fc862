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
  PastRunTexts t;
  t.corner = v.corner == "  " ? std::string("**") : std::move(v.corner);
  t.markCode = v.markCode >= 0 && v.markCode <= 9 ? text::zeroPadded(v.markCode, 2) : decimal(v.markCode);
  t.finish = std::move(v.finish);
  t.popularity = std::move(v.popularity);
  if (wholeNumber(t.finish) == 0) t.finish = t.popularity = t.corner = "++";
  t.slowPace = v.slowPaceThreshold && v.firstHalf <= *v.slowPaceThreshold && v.firstHalf >= -500;
  t.firstHalf = formatIndexText3(v.firstHalf);
  t.speed = formatIndexText3(v.speed);
  if (v.speed == -555) t.corner = t.markCode = t.popularity = t.finish = "++";
  t.last3F = formatIndexText3(v.last3F);
  t.predicted = formatIndexText3(v.predicted);
  if (v.predicted == -888) t.markCode = "**";
  if (v.predicted == -666) t.markCode = "--";
  t.timeDiff = timeDiffText(v.timeDiff);
  t.vun = vunText(v.vun);
  t.level = formatIndexText4(v.level);
  t.courseIndex = v.courseIndex ? formatIndexText4(*v.courseIndex) : "    ";
  t.raceIndex = formatIndexText4(v.raceIndex);
  return t;
}

}  // namespace gallopex::card
