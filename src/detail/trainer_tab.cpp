/*
 * Composes the trainer tab's texts from a trainer record. appendTrainerProfile writes the profile
 * caption line by line. trainerStatisticCaptions computes the seven statistics captions through
 * the shared panel helpers, in the order the panels are listed.
 */
#include "detail/trainer_tab.h"

#include <string_view>
#include <vector>

#include "detail/person_statistics.h"
#include "detail/shown_text.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

namespace {

using T = TrainerLayout;

// Built on first use and kept for every later call. The order of these seven panels is the order
// of the returned captions.
const std::vector<StatisticPanel>& ratedPanels() {
  static const std::vector<StatisticPanel> panels = {
      resultsPanel<T>(),
      distancePanel("距離別連帯率（本年芝）", thisYearTurfBands<T>()),
      distancePanel("距離別連帯率（昨年芝）", lastYearTurfBands<T>()),
      distancePanel("距離別連帯率（本年ダ）", thisYearDirtBands<T>()),
      distancePanel("距離別連帯率（昨年ダ）", lastYearDirtBands<T>()),
      racecoursePanel("場所別連帯率（本年）", thisYearRacecourses<T>()),
      racecoursePanel("場所別連帯率（昨年）", lastYearRacecourses<T>()),
  };
  return panels;
}

std::string thousandYen(std::string_view label, std::string_view field) {
  return std::string(label) + std::to_string(vb::int32Of(field)) + "千円";
}

}  // namespace

void appendTrainerProfile(const TrainerRecord& trainer, std::string& caption) {
  caption = shown(trainer.text(T::trainerName));
  caption += "\r" + shown(trainer.text(T::trainerName2));
  const std::string_view birth = trainer.text(T::birthDate);
  caption += "\r生年月日：" + shown(birth.substr(0, 4)) + "年" + shown(birth.substr(4, 2)) + "月" +
             shown(birth.substr(6, 2)) + "日";
  const std::string_view region = trainer.text(T::regionCode);
  // Region code "1" shows west, "2" shows east, and any other value shows a full-width blank.
  caption += region == "1" ? "\r東西別　：西" : region == "2" ? "\r東西別　：東" : "\r東西別　：　";
  const std::string_view centre = trainer.text(T::centreCode);
  caption += centre == "1"   ? "\r栗北南別：栗東"
             : centre == "2" ? "\r栗北南別：美浦南"
             : centre == "3" ? "\r栗北南別：美浦北"
                             : "\r栗北南別：　";
  // Both flat lines are built before either is appended, so an error in the added prize leaves
  // neither flat line in caption. The jump lines work the same way.
  const std::string flat = "\r" + thousandYen("本賞金平：", trainer.text(T::thisYearPrizeFlat)) + "\r" +
                           thousandYen("付加賞金：", trainer.text(T::thisYearAddedFlat));
  caption += flat;
  const std::string jumps = "\r" + thousandYen("本賞金障：", trainer.text(T::thisYearPrizeJumps)) + "\r" +
                            thousandYen("付加賞金：", trainer.text(T::thisYearAddedJumps));
  caption += jumps;
}

std::array<std::string, 7> trainerStatisticCaptions(const TrainerRecord& trainer) {
  const std::vector<std::string> rated = panelCaptions(trainer, ratedPanels());
  std::array<std::string, 7> captions;
  // rated has one caption per panel of ratedPanels, seven in all, with results first.
  for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = rated[i];
  return captions;
}

}  // namespace gallopex::runner_detail
