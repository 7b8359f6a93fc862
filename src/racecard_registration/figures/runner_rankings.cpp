/*
 * Derives each runner's own figures from its past-run value lists and ranks a race by them. Each
 * figure sorts its values highest first, then takes the top value or the mean of a pair or triple,
 * chosen by how many values there are. deriveRunnerFigures feeds bestOfLastTwo and level into the
 * SP figure. rankRunners orders the runners by five members and keeps the level order, from which
 * the race level is taken over the 2nd to 4th runners.
 */
#include "racecard_registration/figures/runner_rankings.h"

#include <algorithm>
#include <functional>

#include "storage/vb_runtime.h"

namespace gallopex::figures {

namespace {

std::vector<std::int16_t> highestFirst(std::vector<std::int16_t> v) {
  std::sort(v.begin(), v.end(), std::greater<>());
  return v;
}

std::int16_t meanOf(std::initializer_list<std::int16_t> values) {
  long long sum = 0;
  for (auto v : values) sum = vb::i16(sum + v);
  // The sum stays 16-bit through vb::i16, and vb::cint rounds the mean: 70 and 74 give 72.
  return vb::cint(static_cast<double>(sum) / static_cast<double>(values.size()));
}

// 1-2 values: the highest; 3: mean of the two highest; 4-5: mean of 2nd and 3rd.
std::int16_t levelRule(const std::vector<std::int16_t>& values, std::int16_t none) {
  const auto s = highestFirst(values);
  // With four values 80, 76, 70 and 60, the top one is passed over and the result is (76 + 70) / 2
  // = 73.
  switch (s.size()) {
    case 0: return none;
    case 1:
    case 2: return s[0];
    case 3: return meanOf({s[0], s[1]});
    default: return meanOf({s[1], s[2]});
  }
}

}  // namespace

std::int16_t vunPointOf(const std::vector<std::int16_t>& vunValues) {
  const auto u = highestFirst(vunValues);
  // Unlike levelRule, 3-4 values average the two highest and 5 or more average the top three: 90,
  // 80, 70, 60 and 50 give 80.
  switch (u.size()) {
    case 0: return kNone;
    case 1:
    case 2: return u[0];
    case 3:
    case 4: return meanOf({u[0], u[1]});
    default: return meanOf({u[0], u[1], u[2]});
  }
}

std::int16_t bestOfLastTwo(std::int16_t run1, std::int16_t run2) {
  // Index sentinels are left out so that a missing run never wins the max; when both runs are
  // missing the result is kNoValue.
  const bool real1 = !isIndexSentinel(run1);
  const bool real2 = !isIndexSentinel(run2);
  if (real1 && real2) return std::max(run1, run2);
  if (real1) return run1;
  if (real2) return run2;
  return kNoValue;
}

std::int16_t runnerLevelOf(const std::vector<std::int16_t>& speedValues) { return levelRule(speedValues, kNoValue); }

std::int16_t runningStyleOf(const std::vector<std::int16_t>& paceDayValues) {
  return levelRule(paceDayValues, kNoTime);
}

std::int16_t spFigureOf(std::int16_t best, std::int16_t level) {
  // Anything below -500 counts as missing here, so the sentinel defaults never enter the mean.
  const bool hasBest = best >= -500;
  const bool hasLevel = level >= -500;
  if (hasBest && hasLevel) return meanOf({best, level});
  if (hasLevel) return level;
  if (hasBest) return best;
  return kNoValue;
}

RunnerOwnFigures deriveRunnerFigures(const PastRunLists& lists) {
  RunnerOwnFigures f;
  f.vunPoint = vunPointOf(lists.vunValues);
  f.previousVunPoint = lists.previousVunPoint;
  // runSpeed[0] and runSpeed[1] feed best-of-two, and the SP figure is computed only after both of
  // the inputs it averages are set.
  f.bestOfLastTwo = bestOfLastTwo(lists.runSpeed[0], lists.runSpeed[1]);
  f.level = runnerLevelOf(lists.speedValues);
  f.runningStyle = runningStyleOf(lists.paceDayValues);
  f.sp = spFigureOf(f.bestOfLastTwo, f.level);
  return f;
}

std::int16_t raceLevelOf(const RunnerValues<std::int16_t>& levels, const RunnerOrder& order, int n) {
  // With fewer than four runners there is no 4th place in the order, so the race gets no level.
  if (n < 4) return kNoValue;
  const std::int16_t l2 = levels(order(2)), l3 = levels(order(3)), l4 = levels(order(4));
  if (isIndexSentinel(l2) || isIndexSentinel(l3) || isIndexSentinel(l4)) return kNoValue;
  return meanOf({l2, l3, l4});
}

RaceRankings rankRunners(const RunnerValues<RunnerOwnFigures>& figures, int n) {
  // Each ranking copies one member for all 18 slots, orders runners 1..n highest first and turns
  // that order into ranks; only the level order is handed back.
  auto ranked = [&](std::int16_t RunnerOwnFigures::*member, RunnerOrder* orderOut = nullptr) {
    RunnerValues<std::int16_t> values;
    for (int i = 1; i <= 18; ++i) values(i) = figures(i).*member;
    const RunnerOrder order = orderFiguresHighestFirst(values, n);
    if (orderOut) *orderOut = order;
    return ranksOf(order, n);
  };
  RaceRankings r;
  r.vunMark = ranked(&RunnerOwnFigures::vunPoint);
  r.prevMark2 = ranked(&RunnerOwnFigures::previousVunPoint);
  r.spMark = ranked(&RunnerOwnFigures::sp);
  RunnerOrder levelOrder;
  r.levelMark = ranked(&RunnerOwnFigures::level, &levelOrder);
  r.prevMark = ranked(&RunnerOwnFigures::bestOfLastTwo);

  RunnerValues<std::int16_t> levels;
  // Levels are gathered by runner number because raceLevelOf reads them through the saved order,
  // where order(2) is the runner ranked second.
  for (int i = 1; i <= 18; ++i) levels(i) = figures(i).level;
  r.raceLevel = raceLevelOf(levels, levelOrder, n);
  return r;
}

}  // namespace gallopex::figures
