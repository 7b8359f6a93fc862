/*
 * Composes the two-line race comment from the race's marks. favouriteList walks popularity
 * positions 1 to 7, and composeRaceComment picks the first-line caption in stages, each later
 * match overriding the earlier ones. A single-ticket caption therefore beats a close contest,
 * which beats a flow from the SP leader.
 */
#include "racecard/contents/race_comment.h"

#include "racecard/contents/card_texts.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

struct CloseContest {
  int mark = 0;  // the SP mark compared with mark 1
  int gap = 0;   // the largest difference that is still close
};

// By the field size; none above 18 runners.
CloseContest closeContestOf(int n) {
  // Example: 16 runners compare mark 1 with mark 7 and count as close when their SP values differ
  // by 8 or less; 19 or more runners get mark 0 and skip the check.
  if (n >= 14 && n <= 18) return {7, 8};
  if (n == 12 || n == 13) return {6, 7};
  if (n == 10 || n == 11) return {5, 6};
  if (n < 10) return {4, 6};
  return {};
}

}  // namespace

std::string favouriteList(const RaceMarks& marks, int n) {
  std::string list;
  int listed = 0;
  for (std::size_t k = 1; k <= 7; ++k) {
    if (marks.favouriteRunners[k] == 0) continue;
    const float x = marks.favouriteOdds[k];
    if (x > 30.0f) continue;
    if (x >= 10.0f) {
      const float limit = n < 12 ? 15.0f : 12.0f;
      // A jump is measured from the previous position's odds: for 11 runners, a favourite at 25.0
      // after one at 9.0 differs by 16, which is not below 15, so the list ends there.
      if (!(x - marks.favouriteOdds[k - 1] < limit)) break;
    }
    if (listed == 4) list += "\n";
    list += decimal(marks.favouriteRunners[k]) + "-";
    ++listed;
  }
  // Drops the dash left after the last number.
  if (!list.empty()) list.pop_back();
  return list;
}

std::string composeRaceComment(const RaceMarks& marks, int n) {
  const std::string list = favouriteList(marks, n);
  std::string caption = "軸不在 \n" + list;
  const std::int16_t leader = marks.spPickRunners[1];
  if (leader != 0 && (leader == marks.favouriteRunners[1] || leader == marks.favouriteRunners[2] ||
                      leader == marks.favouriteRunners[3]))
    caption = decimal(marks.spTopRunner) + " 流し \n" + list;
  if (const CloseContest c = closeContestOf(n); c.mark != 0) {
    const auto h = static_cast<std::size_t>(c.mark);
    if (leader != 0 && marks.spPickRunners[h] != 0 &&
        vb::i16(marks.spValueByMark[1] - marks.spValueByMark[h]) <= c.gap)
      caption = "上位混戦 \n" + list;
  }
  if (marks.backedFirstFavourite && marks.backedSecondFavourite)
    caption = "一点勝負 " + decimal(marks.backedFirstFavouriteRunner) + "-" +
              decimal(marks.backedSecondFavouriteRunner) + "\n" + list;
  return caption;
}

}  // namespace gallopex::card
