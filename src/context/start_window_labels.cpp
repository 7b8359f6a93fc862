/*
 * Fills the start window's model from stored settings: the recent race days behind the venue
 * buttons and the last-results label.
 */
#include "context/start_window_labels.h"

#include "storage/text.h"

namespace gallopex {

std::string venueNameOfEntry(std::string_view entry) { return text::utf8Mid(entry, 5, 2); }

void loadRecentRaceDays(AppContext& ctx) {
  auto& start = ctx.start;
  start.recentCardList.clear();
  start.venueButtons.fill("");
  // Example: Place-1 set, Place-2 empty and Place-3 set give the rows [Place-1, "", Place-3]. A
  // gap at Place-4 or Place-5 adds no row, so later entries move up.
  for (int k = 1; k <= 6; ++k) {
    const std::string v = ctx.settings.read("Place-" + std::to_string(k), "");
    if (!v.empty()) {
      start.recentCardList.push_back(v);
      start.venueButtons[static_cast<std::size_t>(k - 1)] = venueNameOfEntry(v);
    } else if (k == 2 || k == 3) {
      // Rows 0 to 2 always stand for the first three slots.
      start.recentCardList.emplace_back();
    }
  }
}

std::string lastResultsLabelText(std::string_view endDay) {
  if (endDay.empty()) return {};
  return "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  " + text::utf8Mid(endDay, 1, 10);
}

void showLastResultsDate(AppContext& ctx) {
  ctx.start.lastResultsLabel = lastResultsLabelText(ctx.settings.read("EndDay", ""));
}

}  // namespace gallopex
