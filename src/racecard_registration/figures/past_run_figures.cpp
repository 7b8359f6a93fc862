/*
 * Turns one past run's results into its race-day cells and gathers the real values of the five
 * runs into lists. runWithResults adds the weight adjustment to the speed index and the predicted
 * value. It scales the time behind by the race's distance coefficient and derives the VUN point
 * and VUN value from the race level. pastRunLists then keeps only the values that are present, in
 * run order, plus run 1's VUN point.
 */
#include "racecard_registration/figures/past_run_figures.h"

#include "racecard_registration/figures/figure_rules.h"
#include "results/base_times.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

double weightAdjustment(std::string_view pastWeight, std::string_view todayWeight, int handi, int kg) {
  // A text comparison: blank, "0" or anything not greater than "0" counts as no past weight.
  if (!(pastWeight > std::string_view("0"))) return 0.0;
  if (handi != 1) return 0.0;
  const double diff = vb::number(pastWeight) - vb::number(todayWeight);
  // Example: past 560, today 550 with "Kg" 0 gives 10 × 0.1 = +1.0 point.
  return diff * (kg == 1 ? 0.2 : 0.1);
}

PastRunCells absentRun() { return PastRunCells{}; }

PastRunCells runWithoutResults() {
  PastRunCells cells;
  cells.timeDiff = "-88";
  return cells;
}

PastRunCells runWithResults(const RunResults& r, double a) {
  PastRunCells cells;
  cells.resultsRead = true;

  // A pace-day index of 0 counts as absent, like a sentinel.
  if (!isIndexSentinel(r.paceDayIndex) && r.paceDayIndex != 0) cells.paceDayValue = r.paceDayIndex;

  // A sentinel passes through without the weight adjustment.
  cells.predicted = isIndexSentinel(r.predictedValue1) ? r.predictedValue1 : vb::cint(a + r.predictedValue1);
  cells.markCode = r.predictedValue2;
  cells.level = r.raceLevel;
  cells.raceIndex = r.raceIndex;
  cells.turfCourseIndex = r.turfCourseIndex;
  cells.dirtCourseIndex = r.dirtCourseIndex;

  // A sentinel speed index is copied into the last-3F and first-half cells as well, and no
  // speedValue is recorded.
  if (isIndexSentinel(r.spIndex)) {
    cells.speedIndex = cells.last3FIndex = cells.firstHalfIndex = r.spIndex;
  } else {
    cells.speedIndex = vb::cint(a + r.spIndex);
    cells.last3FIndex = r.threeFIndex;
    cells.firstHalfIndex = r.paceIndex;
    cells.speedValue = cells.speedIndex;
  }

  const std::int16_t distance = vb::int16Of(r.distance);
  // Raised before the distance coefficient is computed.
  if (distance == 0) vb::raise(vb::kDivisionByZero);
  const float c = gallopex::distanceCoefficient(distance);
  const bool winner = r.statsPlacing == "01";
  const bool noTime = text::trim(r.timeBehind).empty();
  std::int16_t td = 0;
  std::int16_t tdScaled = 0;
  // A winner or a blank time leaves both differences at 0.
  if (!noTime && !winner) {
    td = vb::int16Of(r.timeBehind);
    // Example: 12 behind with coefficient 1.5 gives 18, written as 3 characters.
    tdScaled = vb::cint(td * static_cast<double>(c));
  }
  if (winner) cells.timeDiff = "000";
  else if (noTime) cells.timeDiff = "   ";
  else cells.timeDiff = text::fixedWidth(std::to_string(tdScaled), 3);

  // A level that is itself a sentinel has no VUN point.
  if (!isIndexSentinel(r.raceLevel) && !noTime) {
    if (winner) {
      cells.vunPoint = r.raceLevel;
      cells.vunValue = r.raceLevel;
    } else {
      // The VUN point uses the scaled difference and the VUN value the raw one: with level 50, td
      // 12 and scaled 18, the point is 32 and the value 38.
      cells.vunPoint = vb::i16(static_cast<long long>(r.raceLevel) - tdScaled);
      cells.vunValue = vb::i16(static_cast<long long>(r.raceLevel) - td);
    }
  }
  return cells;
}

PastRunLists pastRunLists(const std::array<PastRunCells, 5>& runs) {
  PastRunLists lists;
  for (int k = 0; k < 5; ++k) {
    const auto& run = runs[static_cast<std::size_t>(k)];
    lists.runSpeed[static_cast<std::size_t>(k)] = run.speedIndex;
    if (run.speedValue) lists.speedValues.push_back(*run.speedValue);
    if (run.paceDayValue) lists.paceDayValues.push_back(*run.paceDayValue);
    if (run.vunValue) lists.vunValues.push_back(*run.vunValue);
  }
  // Only run 1 counts, and only when its results were read; otherwise -888 stays.
  if (runs[0].resultsRead) lists.previousVunPoint = runs[0].vunPoint;
  return lists;
}

}  // namespace gallopex::figures
