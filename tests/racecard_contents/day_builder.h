#pragma once
// Race-day records and odds records for the race-card contents tests,
// written field by field: a plain race of a given field size whose every
// runner has neutral figures, changed where a test needs it.

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"
#include "storage/text.h"

namespace gallopex::testing {

using D = RaceCardDayLayout;

// Tokyo, meeting 4 day 5, race 11 of 2001/10/28: a 4歳以上 open race on
// turf over 1600 m; n runners in brackets by horse number, each without
// statistics of its own.
inline RaceCardDayRecord plainRace(int n = 8) {
  RaceCardDayRecord d;
  d.setText(D::meetingLabel, text::utf8ToSjis("4回　東京5日目"));
  d.setText(D::raceKey, "042001040511");
  d.setText(D::raceDate, "20011028");
  d.setText(D::postTime, "15:25");
  d.setText(D::raceTitle, text::utf8ToSjis("ﾃｽﾄ特別"));
  d.setText(D::cardLine25, "0");
  d.setText(D::editionNo, "   ");
  d.setText(D::categoryCode, "3");
  d.setText(D::classCode, "00004");
  d.set(D::distance, std::int16_t{1600});
  d.setText(D::courseFlags, "1   ");
  d.setText(D::gradeCode, " ");
  d.set(D::runnerCount, static_cast<std::int16_t>(n));
  d.setText(D::goodGoingTime, "1331");
  d.setText(D::heavyGoingTime, "1351");
  d.setText(D::recordTime, "1322");
  d.setText(D::paceForecast, "1");
  d.setText(D::dayFlag, " ");
  d.set(D::raceLevel, std::int16_t{12});
  for (int i = 1; i <= 18; ++i) {
    d.setText(D::horseId, i, "AB" + text::zeroPadded(i, 5));
    d.setText(D::runnerFlag435, i, std::to_string((i - 1) % 8 + 1));
    d.setText(D::blinkers, i, " ");
    d.setText(D::weightCarried, i, "550");
    d.setText(D::serviceMark, i, " ");
    d.set(D::dayHorseRecordNo, i, static_cast<std::int16_t>(i));
    d.setText(D::jockeyText, i, text::fixedWidth(text::utf8ToSjis("ｷｼｭ"), 10) + std::string(32, '0'));
    d.setText(D::horseText, i, text::utf8ToSjis("ﾎｰｽ" + std::to_string(i)));
    d.set(D::spIndex, i, std::int16_t{-666});
    d.set(D::runnerInt3865, i, std::int16_t{-666});
    d.set(D::prevValue, i, std::int16_t{-666});
    d.set(D::runningStyleValue, i, std::int16_t{100});
    d.set(D::positionTrend, i, std::int16_t{50});
    d.set(D::vunPoint, i, std::int16_t{-888});
    for (int k = 0; k <= 5; ++k) d.set(D::weeksBetweenRuns, i, k, std::int16_t{4});
    for (int k = 1; k <= 5; ++k) {
      d.set(D::pastVunPoint, i, k, std::int16_t{-888});
      d.setText(D::pastTimeDiffIndex, i, k, "   ");
    }
    for (int c = 1; c <= 28; ++c) {
      d.setText(D::popularityBucketCounts, i, c, "0");
      d.setText(D::predictionBucketCounts, i, c, "0");
    }
    for (int b = 1; b <= 7; ++b) {
      d.setText(D::popularityBucketRate, i, b, "  0");
      d.setText(D::predictionBucketRate, i, b, "  0");
    }
  }
  return d;
}

// Gives runner i the overall, turf and dirt place records of its horse
// text, each as "ffssttuu".
inline void setHorseRecords(RaceCardDayRecord& d, int i, std::string_view turf, std::string_view dirt,
                            std::string_view overall) {
  std::string t(d.text(D::horseText, i));
  t.replace(18, 8, turf);
  t.replace(26, 8, dirt);
  t.replace(34, 8, overall);
  d.setText(D::horseText, i, t);
}

// Odds and popularity of race column c for horses 1.. in turn.
inline void setOdds(OddsRecord& o, int c, std::initializer_list<float> odds, std::initializer_list<int> popularity) {
  int h = 1;
  for (const float v : odds) o.set(OddsLayout::winOdds, c, h++, v);
  h = 1;
  for (const int p : popularity) o.set(OddsLayout::popularity, c, h++, static_cast<std::int16_t>(p));
}

}  // namespace gallopex::testing
