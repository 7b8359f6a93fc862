/*
 * Builds the jockey tab's captions from one jockey record. The profile is one caption whose lines
 * are joined by carriage returns. The stable line's name comes from a callback the caller
 * supplies. The statistics come from a fixed list of rated panels, built once with the
 * JockeyLayout fields and rendered by panelCaptions. The running-styles caption, which shows plain
 * counts, is placed second among them.
 */
#include "detail/jockey_tab.h"

#include <string_view>
#include <tuple>
#include <vector>

#include "detail/person_statistics.h"
#include "detail/shown_text.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

namespace {

using J = JockeyLayout;

// The carriage return goes before the new line, not after the old one, so the caption must already
// hold its first line; appendJockeyProfile assigns the name first for this reason.
void appendLine(std::string& caption, std::string_view line) {
  caption += '\r';
  caption += line;
}

// The field goes through vb::int32Of and std::to_string, so the amount is written as a plain
// integer without padding; text that is no number throws there.
std::string thousandYen(std::string_view label, std::string_view field) {
  return std::string(label) + std::to_string(vb::int32Of(field)) + "千円";
}

// The eight rows are this year's good, yielding, heavy and bad going, then last year's in the same
// order, so the firsts must be passed in that order to match the prefixes.
StatisticPanel goingPanel(std::string_view heading, const std::array<TextField, 8>& firsts) {
  static constexpr std::string_view kPrefixes[] = {"本良 ", "本稍 ", "本重 ", "本不 ", "昨良 ", "昨稍 ", "昨重 ", "昨不 "};
  StatisticPanel panel{heading, {}};
  for (std::size_t g = 0; g < firsts.size(); ++g) panel.rows.push_back({kPrefixes[g], firsts[g]});
  return panel;
}

// Built once, on the first call. The order here fixes the caption index: panel 0 (results) becomes
// caption 0, and panel i of the other eleven becomes caption i + 1, because running styles takes
// caption 1.
const std::vector<StatisticPanel>& ratedPanels() {
  static const std::vector<StatisticPanel> panels = {
      resultsPanel<J>(),
      {"コース別連帯率",
       {{"本芝右 ", J::thisYearTurfRightFirst}, {"本芝左 ", J::thisYearTurfLeftFirst},
        {"本ダ右 ", J::thisYearDirtRightFirst}, {"本ダ左 ", J::thisYearDirtLeftFirst},
        {"昨芝右 ", J::lastYearTurfRightFirst}, {"昨芝左 ", J::lastYearTurfLeftFirst},
        {"昨ダ右 ", J::lastYearDirtRightFirst}, {"昨ダ左 ", J::lastYearDirtLeftFirst}}},
      {"直線コース連帯率", {{"本年 ", J::thisYearStraightFirst}, {"昨年 ", J::lastYearStraightFirst}}},
      goingPanel("馬場状態別連帯率（芝）",
                 {J::thisYearTurfGoodFirst, J::thisYearTurfYieldingFirst, J::thisYearTurfHeavyFirst,
                  J::thisYearTurfBadFirst, J::lastYearTurfGoodFirst, J::lastYearTurfYieldingFirst,
                  J::lastYearTurfHeavyFirst, J::lastYearTurfBadFirst}),
      goingPanel("馬場状態別連帯率（ダ）",
                 {J::thisYearDirtGoodFirst, J::thisYearDirtYieldingFirst, J::thisYearDirtHeavyFirst,
                  J::thisYearDirtBadFirst, J::lastYearDirtGoodFirst, J::lastYearDirtYieldingFirst,
                  J::lastYearDirtHeavyFirst, J::lastYearDirtBadFirst}),
      goingPanel("馬場状態別連帯率（障）",
                 {J::thisYearJumpGoodFirst, J::thisYearJumpYieldingFirst, J::thisYearJumpHeavyFirst,
                  J::thisYearJumpBadFirst, J::lastYearJumpGoodFirst, J::lastYearJumpYieldingFirst,
                  J::lastYearJumpHeavyFirst, J::lastYearJumpBadFirst}),
      distancePanel("距離別連帯率（本年芝）", thisYearTurfBands<J>()),
      distancePanel("距離別連帯率（昨年芝）", lastYearTurfBands<J>()),
      distancePanel("距離別連帯率（本年ダ）", thisYearDirtBands<J>()),
      distancePanel("距離別連帯率（昨年ダ）", lastYearDirtBands<J>()),
      racecoursePanel("場所別連帯率（本年）", thisYearRacecourses<J>()),
      racecoursePanel("場所別連帯率（昨年）", lastYearRacecourses<J>()),
  };
  return panels;
}

std::string runningStyles(const JockeyRecord& jockey) {
  std::string caption = "脚質別連帯回数（本・昨）";
  const std::array<std::tuple<std::string_view, TextField, TextField>, 4> lines = {{
      {"逃", J::thisYearStyleEscape, J::lastYearStyleEscape},
      {"先", J::thisYearStyleFront, J::lastYearStyleFront},
      {"差", J::thisYearStyleStalk, J::lastYearStyleStalk},
      {"追", J::thisYearStyleCloser, J::lastYearStyleCloser},
  }};
  for (const auto& [style, thisYear, lastYear] : lines) {
    caption += "\r本" + std::string(style) + " " + shown(jockey.text(thisYear)) + "回　　昨" + std::string(style) +
               " " + shown(jockey.text(lastYear)) + "回";
  }
  return caption;
}

}  // namespace

// The first step assigns to caption rather than appending, so anything caption held before is
// replaced. Because every later step appends in place, a throw partway through leaves the lines
// built so far.
void appendJockeyProfile(const JockeyRecord& jockey, const StableName& stableName, std::string& caption) {
  caption = shown(text::trim(jockey.text(J::jockeyName)));
  appendLine(caption, shown(text::trim(jockey.text(J::jockeyName2))));
  // The birth date is read as YYYYMMDD: "19650312" splits into "1965", "03" and "12" for the year,
  // month and day.
  const std::string_view birth = jockey.text(J::birthDate);
  appendLine(caption, "生年月日：" + shown(birth.substr(0, 4)) + "年" + shown(birth.substr(4, 2)) + "月" +
                          shown(birth.substr(6, 2)) + "日");
  const std::string_view region = jockey.text(J::regionCode);
  // A region code of "1" shows west and "2" shows east; any other value leaves the place blank.
  appendLine(caption, region == "1" ? "東西別　：西" : region == "2" ? "東西別　：東" : "東西別　：　");
  const std::int32_t stable = vb::int32Of(jockey.text(J::stableCode));
  // Code 0 means a free jockey, and codes outside 1..99999 (negatives included) give an empty
  // stable line. For any other code, a callback result of nullopt leaves the line out entirely, so
  // the prize lines follow the region line directly.
  if (stable == 0) {
    appendLine(caption, "所属厩舎：フリー");
  } else if (stable < 1 || stable > 99999) {
    appendLine(caption, "所属厩舎：");
  } else if (const auto name = stableName(stable)) {
    appendLine(caption, "所属厩舎：" + *name);
  }
  // There are four prize lines, flat and jumps, each followed by its added prize; the two added
  // lines share the same label.
  appendLine(caption, thousandYen("本賞金平：", jockey.text(J::thisYearPrizeFlat)));
  appendLine(caption, thousandYen("付加賞金：", jockey.text(J::thisYearAddedFlat)));
  appendLine(caption, thousandYen("本賞金障：", jockey.text(J::thisYearPrizeJumps)));
  appendLine(caption, thousandYen("付加賞金：", jockey.text(J::thisYearAddedJumps)));
}

std::array<std::string, 13> jockeyStatisticCaptions(const JockeyRecord& jockey) {
  // panelCaptions yields one caption per rated panel, twelve in all; these fill every caption
  // except caption 1.
  const std::vector<std::string> rated = panelCaptions(jockey, ratedPanels());
  std::array<std::string, 13> captions;
  captions[0] = rated[0];
  captions[1] = runningStyles(jockey);
  // For example, rated[1] (course) goes to captions[2] and rated[11] (last year's racecourses)
  // goes to captions[12].
  for (std::size_t i = 1; i < rated.size(); ++i) captions[i + 1] = rated[i];
  return captions;
}

}  // namespace gallopex::runner_detail
