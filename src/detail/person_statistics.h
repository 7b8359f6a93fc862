#pragma once
// The statistics panels the jockey and trainer tabs share: the results by
// career, this year and last year, and the rates by turf and dirt distance
// band and by racecourse of either year. Both records name these groups
// alike, so each panel is written once for both layouts.

#include <array>
#include <string_view>

#include "detail/statistic_lines.h"

namespace gallopex::runner_detail {

// Eight lines "1000 " .. "2200 ", "2201 " of the given groups.
StatisticPanel distancePanel(std::string_view heading, const std::array<TextField, 8>& firsts);
// Ten lines "京都 " .. "函館 " of the given groups, in VenueCode order.
StatisticPanel racecoursePanel(std::string_view heading, const std::array<TextField, 10>& firsts);

// "成績": the career lines (four-character counts, one blank before the
// rate) and the yearly lines (three-character counts, five blanks), so that
// every rate starts in the same column.
template <class L>
StatisticPanel resultsPanel() {
  return {"成績",
          {{"通算平 ", L::careerFlatFirst, " "},
           {"通算障 ", L::careerJumpsFirst, " "},
           {"本年平 ", L::thisYearFlatFirst, "     "},
           {"本年障 ", L::thisYearJumpsFirst, "     "},
           {"本年交 ", L::thisYearExchangeFirst, "     "},
           {"昨年平 ", L::lastYearFlatFirst, "     "},
           {"昨年障 ", L::lastYearJumpsFirst, "     "},
           {"昨年交 ", L::lastYearExchangeFirst, "     "}}};
}

template <class L>
std::array<TextField, 8> thisYearTurfBands() {
  return {L::thisYearTurfTo1000First, L::thisYearTurfTo1200First, L::thisYearTurfTo1400First,
          L::thisYearTurfTo1600First, L::thisYearTurfTo1800First, L::thisYearTurfTo2000First,
          L::thisYearTurfTo2200First, L::thisYearTurfOver2200First};
}
template <class L>
std::array<TextField, 8> lastYearTurfBands() {
  return {L::lastYearTurfTo1000First, L::lastYearTurfTo1200First, L::lastYearTurfTo1400First,
          L::lastYearTurfTo1600First, L::lastYearTurfTo1800First, L::lastYearTurfTo2000First,
          L::lastYearTurfTo2200First, L::lastYearTurfOver2200First};
}
template <class L>
std::array<TextField, 8> thisYearDirtBands() {
  return {L::thisYearDirtTo1000First, L::thisYearDirtTo1200First, L::thisYearDirtTo1400First,
          L::thisYearDirtTo1600First, L::thisYearDirtTo1800First, L::thisYearDirtTo2000First,
          L::thisYearDirtTo2200First, L::thisYearDirtOver2200First};
}
template <class L>
std::array<TextField, 8> lastYearDirtBands() {
  return {L::lastYearDirtTo1000First, L::lastYearDirtTo1200First, L::lastYearDirtTo1400First,
          L::lastYearDirtTo1600First, L::lastYearDirtTo1800First, L::lastYearDirtTo2000First,
          L::lastYearDirtTo2200First, L::lastYearDirtOver2200First};
}
template <class L>
std::array<TextField, 10> thisYearRacecourses() {
  return {L::thisYearKyotoFirst,    L::thisYearHanshinFirst,   L::thisYearChukyoFirst, L::thisYearKokuraFirst,
          L::thisYearTokyoFirst,    L::thisYearNakayamaFirst,  L::thisYearFukushimaFirst,
          L::thisYearNiigataFirst,  L::thisYearSapporoFirst,   L::thisYearHakodateFirst};
}
template <class L>
std::array<TextField, 10> lastYearRacecourses() {
  return {L::lastYearKyotoFirst,    L::lastYearHanshinFirst,   L::lastYearChukyoFirst, L::lastYearKokuraFirst,
          L::lastYearTokyoFirst,    L::lastYearNakayamaFirst,  L::lastYearFukushimaFirst,
          L::lastYearNiigataFirst,  L::lastYearSapporoFirst,   L::lastYearHakodateFirst};
}

}  // namespace gallopex::runner_detail
