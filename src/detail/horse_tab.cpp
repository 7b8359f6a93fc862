/*
 * Builds the horse tab's captions for the detail window as multi-line texts joined by carriage
 * returns. appendHorseProfile writes the racehorse's profile into a caption and replaces its
 * former content. horseStatisticCaptions gives eleven panel captions. Eight of them come from the
 * racehorse record's statistic fields through panelCaptions, and one gives running-style counts.
 * The last two give popularity and prediction buckets, read for the runner from the race-day
 * record. Field texts pass through shown or shownLeft before they are displayed.
 */
#include "detail/horse_tab.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "detail/shown_text.h"
#include "detail/statistic_lines.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

namespace {

using H = RacehorseLayout;
using D = RaceCardDayLayout;

// The first line replaces the caption, and each later line is preceded by '\r'. A caption of three
// lines therefore holds two separators and no trailing one.
void appendLine(std::string& caption, std::string_view line, bool first = false) {
  if (first) {
    caption = line;
  } else {
    caption += '\r';
    caption += line;
  }
}

const char* const kCoatColours[] = {"栗毛",     "栃栗毛", "鹿毛",   "黒鹿毛", "青鹿毛", "青毛", "芦毛",
                                    "栗粕毛",   "鹿粕毛", "青粕毛", "白毛",   "芦鹿毛", "粕毛"};

// Breeding marks 0 to 27; 13 and 14 show nothing, like 0.
const char* const kBreedingMarks[] = {
    "",         "○抽",     "□抽",     "○父",     "○市",         "○地",     "○外",
    "○父○抽",   "○父○市",   "○父○地",   "○市○地",   "○外○地",       "○父○市○地", "",
    "",         "○招",     "○招○外",   "○招○父",   "○招○市",       "○招○父○市", "○父○外",
    "□地",     "○外□地",   "○父□地",   "○市□地",   "○父○市□地", "□外",     "○父□外"};

// std::to_string prints the number without grouping separators, and the label comes before it.
std::string prizeLine(std::string_view label, std::string_view field) {
  return std::string(label) + std::to_string(int64Of(field)) + "円";
}

// Built once on first use and kept for the program's life. Its order matters because
// horseStatisticCaptions picks rated[0] to rated[7] by position and places the running styles
// between the first and second panels.
const std::vector<StatisticPanel>& ratedPanels() {
  static const std::vector<StatisticPanel> panels = {
      {"通算成績", {{"合計 ", H::careerTotalFirst, ""}, {"他　 ", H::otherTotalFirst, ""}, {"交流 ", H::exchangeFirst, "    "}}},
      {"コース別連帯率",
       {{"芝・右 ", H::turfRightFirst}, {"芝・左 ", H::turfLeftFirst}, {"ダ・右 ", H::dirtRightFirst}, {"ダ・左 ", H::dirtLeftFirst}}},
      {"その他コース別連帯率", {{"直　線 ", H::straightFirst}, {"障　害 ", H::jumpsFirst}}},
      {"馬場状態別連帯率",
       {{"芝　良 ", H::turfGoodFirst}, {"芝　稍 ", H::turfYieldingFirst}, {"芝　重 ", H::turfHeavyFirst}, {"芝不良 ", H::turfBadFirst}}},
      {"馬場状態別連帯率",
       {{"ダ　良 ", H::dirtGoodFirst}, {"ダ　稍 ", H::dirtYieldingFirst}, {"ダ　重 ", H::dirtHeavyFirst}, {"ダ不良 ", H::dirtBadFirst}}},
      {"馬場状態別連帯率",
       {{"障　良 ", H::jumpGoodFirst}, {"障　稍 ", H::jumpYieldingFirst}, {"障　重 ", H::jumpHeavyFirst}, {"障不良 ", H::jumpBadFirst}}},
      {"距離別連帯率（芝）",
       {{"～1000 ", H::turfTo1000First}, {"～1200 ", H::turfTo1200First}, {"～1400 ", H::turfTo1400First},
        {"～1600 ", H::turfTo1600First}, {"～1800 ", H::turfTo1800First}, {"～2000 ", H::turfTo2000First},
        {"～2200 ", H::turfTo2200First}, {"2200～ ", H::turfOver2200First}}},
      {"距離別連帯率（ダ）",
       {{"～1000 ", H::dirtTo1000First}, {"～1200 ", H::dirtTo1200First}, {"～1400 ", H::dirtTo1400First},
        {"～1600 ", H::dirtTo1600First}, {"～1800 ", H::dirtTo1800First}, {"～2000 ", H::dirtTo2000First},
        {"～2200 ", H::dirtTo2200First}, {"2200～ ", H::dirtOver2200First}}},
  };
  return panels;
}

// Four lines follow the heading, one per running style; each holds the style prefix, the stored
// count as shown gives it, and 回.
std::string runningStyles(const RacehorseRecord& horse) {
  std::string caption = "脚質別連帯回数";
  const std::pair<const char*, TextField> lines[] = {{"逃 ", H::styleTop2Escape},
                                                     {"先 ", H::styleTop2Front},
                                                     {"差 ", H::styleTop2Stalk},
                                                     {"追 ", H::styleTop2Closer}};
  for (const auto& [prefix, field] : lines) appendLine(caption, std::string(prefix) + shown(horse.text(field)) + "回");
  return caption;
}

// The runner's record by popularity (or prediction-rank) bucket, as the
// race-card registration stored it: counts and rate shown unchanged.
std::string bucketCaption(const RaceCardDayRecord& day, int runner, std::string_view heading, const TextField& counts,
                          const TextField& rates) {
  // Each of the seven buckets gives a line: its prefix, four place counts joined by '-', then the
  // bucket's rate and '%'. D::bucketCell picks the count cell for a bucket and a place.
  static const char* const kPrefixes[] = {"　①　 ", "　②　 ", "　③　 ", "④・⑤ ", "⑥・⑦ ", "⑧⑨⑩ ", "⑩以下 "};
  std::string caption(heading);
  for (int bucket = 1; bucket <= 7; ++bucket) {
    std::string line = kPrefixes[bucket - 1];
    for (int place = 1; place <= 4; ++place) {
      if (place > 1) line += '-';
      line += shown(day.text(counts, runner, D::bucketCell(bucket, place)));
    }
    line += ' ';
    line += shown(day.text(rates, runner, bucket));
    line += '%';
    appendLine(caption, line);
  }
  return caption;
}

}  // namespace

void appendHorseProfile(const RacehorseRecord& horse, std::string& caption) {
  // first = true discards whatever the caption held before, so the horse name always opens the
  // caption.
  appendLine(caption, shownLeft(horse.text(H::horseName), 18), true);
  appendLine(caption, prizeLine("本賞金　：", horse.text(H::mainPrize)));
  appendLine(caption, prizeLine("付加賞金：", horse.text(H::prizeAdded)));
  appendLine(caption, prizeLine("収得賞金：", horse.text(H::prizeEarned)));
  appendLine(caption, "生産者　：" + shown(horse.text(H::breederName)));
  appendLine(caption, "馬主　　：" + shown(horse.text(H::ownerName)));
  const std::string_view sex = horse.text(H::sexCode);
  // A sex code other than "0", "1" and "2" adds no line at all, so the caption is one line
  // shorter.
  if (sex == "0") appendLine(caption, "性別　　：牡馬");
  else if (sex == "1") appendLine(caption, "性別　　：牝馬");
  else if (sex == "2") appendLine(caption, "性別　　：せん馬");
  const int coat = vb::int16Of(horse.text(H::coatColourCode));
  // Codes 1 to 13 index kCoatColours at code minus one; 0 or any other code shows a question mark.
  appendLine(caption, std::string("毛色　　：") + (coat >= 1 && coat <= 13 ? kCoatColours[coat - 1] : "？"));
  const std::string_view monthDay = horse.text(H::birthMonthDay);
  // The month comes from the first two characters of the month-day field and the day from the next
  // two.
  appendLine(caption, "生年月日：" + shown(horse.text(H::birthYear)) + "年" + shown(monthDay.substr(0, 2)) + "月" +
                          shown(monthDay.substr(2, 2)) + "日");
  const int mark = vb::int16Of(horse.text(H::breedingMarkCode));
  // A mark outside 0 to 27 shows an empty kind, like marks 0, 13 and 14.
  appendLine(caption, std::string("種別　　：") + (mark >= 0 && mark <= 27 ? kBreedingMarks[mark] : ""));
  appendLine(caption, "父　　　：" + shown(horse.text(H::sireName)));
  appendLine(caption, "母　　　：" + shown(horse.text(H::damName)));
  appendLine(caption, "母父　　：" + shown(horse.text(H::damSireName)));
  appendLine(caption, "母母　　：" + shown(horse.text(H::damDamName)));
}

std::array<std::string, 11> horseStatisticCaptions(const RacehorseRecord& horse, const RaceCardDayRecord& day,
                                                   int runner) {
  // rated is indexed by position in ratedPanels, 0 to 7, and the order of the returned array
  // follows the tab's panels.
  const std::vector<std::string> rated = panelCaptions(horse, ratedPanels());
  return {rated[0],
          runningStyles(horse),
          rated[1],
          rated[2],
          rated[3],
          rated[4],
          rated[5],
          rated[6],
          rated[7],
          bucketCaption(day, runner, "人気別連帯率（3着まで）", D::popularityBucketCounts, D::popularityBucketRate),
          bucketCaption(day, runner, "予想別連帯率（3着まで）", D::predictionBucketCounts, D::predictionBucketRate)};
}

}  // namespace gallopex::runner_detail
