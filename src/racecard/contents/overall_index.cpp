/*
 * Builds a runner's overall index from its SP index and the point components switched on, then
 * decides whether a race draws index bars and how wide each bar is. indexBarScale is worked out
 * once per race from the highest total, and every indexBarWidth call reads that scale.
 */
#include "racecard/contents/overall_index.h"

#include "racecard/contents/card_texts.h"
#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

constexpr double kTwipsPerPoint = 51.3;
constexpr int kShortestBar = 315;
constexpr int kFullBar = 2565;

}  // namespace

std::optional<std::int16_t> overallIndex(std::int16_t spIndex, const PredictionPoints& points,
                                         const SettingsGlobals& settings) {
  if (figures::isIndexSentinel(spIndex)) return std::nullopt;
  std::int16_t t = spIndex;
  // Each addition goes through vb::i16, so the 16-bit range is checked at every step. For example,
  // SP 40 with style 3 and popularity -2 switched on gives 41.
  if (settings.yoncIti == 1) t = vb::i16(t + points.style);
  if (settings.ninki == 1) t = vb::i16(t + points.popularity);
  if (settings.zep == 1) t = vb::i16(t + points.zep);
  if (settings.umaFukushou == 1) t = vb::i16(t + points.horseRate);
  if (settings.kishuFukushou == 1) t = vb::i16(t + points.jockeyRate);
  return t;
}

IndexBarScale indexBarScale(const RaceCardDayRecord& day, std::int16_t classScaleTop, std::int16_t classScaleBase,
                            std::int16_t highestTotal) {
  IndexBarScale s;
  s.top = classScaleTop;
  s.base = classScaleBase;
  s.shift = vb::i16(classScaleTop - highestTotal);
  // Each early return leaves bars false. The class code is read only after the drawing mode and
  // the surface have passed.
  if (vb::int16Of(day.text(D::cardLine25)) != 0) return s;
  const std::int16_t surface = vb::int16Of(text::mid(day.text(D::courseFlags), 1, 1));
  if (surface != 0 && surface != 1) return s;
  const std::int16_t classCode = vb::int16Of(day.text(D::classCode));
  s.bars = classCode != 1 && classCode != 2;
  return s;
}

int indexBarWidth(std::optional<std::int16_t> overall, std::int16_t spIndex, const IndexBarScale& scale) {
  if (!overall || !scale.bars) return 0;
  const std::int16_t t = *overall;
  int width = 0;
  // Inside the range the bar is (t - base + shift) points at 51.3 twips each. With base 0, top 50
  // and highest total 40, shift is 10, so t = 20 gives 30 × 51.3 = 1539, and t = 40 gives 2565.
  if (t >= vb::i16(scale.base - scale.shift) && t <= vb::i16(scale.top - scale.shift)) {
    width = vb::cint(vb::i16(vb::i16(t - scale.base) + scale.shift) * kTwipsPerPoint);
  } else {
    // Outside the range it is the SP index, not the total, that chooses between a full bar and
    // none.
    width = spIndex > scale.top ? kFullBar : 0;
  }
  // Any width up to 315 is raised to 315, unless the total is below -200, which shows no bar.
  if (width > kShortestBar) return width;
  return t < -200 ? 0 : kShortestBar;
}

std::string finishText(std::int16_t finish) {
  if (finish == 0) return "　 ";
  if (finish < 10) return "　" + decimal(finish);
  return " " + decimal(finish);
}

std::optional<std::string> finalOddsText(const std::string& finalOdds) {
  if (finalOdds.empty()) return std::nullopt;
  if (finalOdds == "     ") return "取消";
  return decimal(vb::int16Of(text::mid(finalOdds, 1, 4))) + "." + std::string(text::mid(finalOdds, 5, 1));
}

}  // namespace gallopex::card
