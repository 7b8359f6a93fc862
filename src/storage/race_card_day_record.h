#pragma once
// One race of a race day as the race card shows it: the header of its race
// line, the codes of its runner lines and the figures the race-card
// registration computes for each runner. Kept in
// database/deumadata/<DayKey>.dbf, record = venue slot * 12 + race ordinal.
//
// Runner tables are indexed by the runner's position in its race (1..18,
// running fastest); past runs k = 1 (most recent) .. 5.

#include "storage/record.h"

namespace gallopex {

struct RaceCardDayLayout {
  static constexpr int size = 8097;

  // Header, one value per race.
  static constexpr TextField meetingLabel{.offset = 0, .width = 16};
  static constexpr TextField raceKey{.offset = 16, .width = 12};
  static constexpr TextField raceDate{.offset = 28, .width = 8};
  static constexpr TextField postTime{.offset = 36, .width = 5};
  static constexpr TextField raceTitle{.offset = 41, .width = 30};
  static constexpr TextField cardLine25{.offset = 71, .width = 1};
  static constexpr TextField editionNo{.offset = 72, .width = 3};
  static constexpr TextField cardLine74{.offset = 75, .width = 2};
  static constexpr TextField conditionName{.offset = 77, .width = 18};
  static constexpr TextField cardLine94{.offset = 95, .width = 2};
  static constexpr TextField cardLine96{.offset = 97, .width = 2};
  static constexpr TextField categoryCode{.offset = 99, .width = 1};
  static constexpr TextField cardLine99{.offset = 100, .width = 1};
  static constexpr TextField classCode{.offset = 101, .width = 5};
  static constexpr I16Field distance{.offset = 106};
  static constexpr TextField courseFlags{.offset = 108, .width = 4};
  static constexpr TextField gradeCode{.offset = 112, .width = 1};
  static constexpr I16Field runnerCount{.offset = 113};
  static constexpr TextField goodGoingTime{.offset = 115, .width = 4};
  static constexpr TextField heavyGoingTime{.offset = 119, .width = 4};
  static constexpr TextField recordTime{.offset = 123, .width = 4};
  static constexpr TextField paceForecast{.offset = 127, .width = 1};
  static constexpr TextField dayFlag{.offset = 128, .width = 1};

  // Runner codes, copied from the runner lines.
  static constexpr TextField jockeyCode{.offset = 129, .width = 5, .d1 = {1, 18}};
  static constexpr TextField horseId{.offset = 219, .width = 7, .d1 = {1, 18}};
  static constexpr TextField trainerCode{.offset = 345, .width = 5, .d1 = {1, 18}};
  static constexpr TextField runnerFlag435{.offset = 435, .width = 1, .d1 = {1, 18}};
  static constexpr TextField blinkers{.offset = 453, .width = 1, .d1 = {1, 18}};
  static constexpr TextField weightCarried{.offset = 471, .width = 3, .d1 = {1, 18}};
  static constexpr TextField serviceMark{.offset = 525, .width = 1, .d1 = {1, 18}};
  static constexpr I16Field dayHorseRecordNo{.offset = 543, .d1 = {1, 18}};
  static constexpr I16Field spareInts579{.offset = 579, .d1 = {1, 18}};
  static constexpr TextField dayText615{.offset = 615, .width = 10};

  // Figures from the master records.
  static constexpr TextField jockeyText{.offset = 625, .width = 42, .d1 = {1, 18}};
  static constexpr I16Field jockeyRank{.offset = 1381, .d1 = {1, 18}};
  static constexpr TextField horseText{.offset = 1417, .width = 42, .d1 = {1, 18}};
  static constexpr I16Field runnerInt2173{.offset = 2173, .d1 = {1, 18}};
  // (runner, 0..5): 0 = weeks from the last run to the race day, k = from run k + 1 to run k.
  static constexpr I16Field weeksBetweenRuns{.offset = 2209, .d1 = {1, 18}, .d2 = {0, 6}};
  static constexpr F32Field spareNums2425{.offset = 2425, .d1 = {1, 18}};
  static constexpr F32Field spareNums2497{.offset = 2497, .d1 = {1, 18}};
  static constexpr F32Field spareNums2569{.offset = 2569, .d1 = {1, 18}};
  static constexpr TextField runnerText2641{.offset = 2641, .width = 8, .d1 = {1, 18}};

  // Past runs from the results files; element (runner, 0) is not used.
  static constexpr I16Field pastSpeedIndex{.offset = 2785, .d1 = {1, 18}, .d2 = {0, 6}};
  static constexpr I16Field spIndex{.offset = 3001, .d1 = {1, 18}};
  static constexpr I16Field spMark{.offset = 3037, .d1 = {1, 18}};
  static constexpr I16Field pastPredicted{.offset = 3073, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastMarkCode{.offset = 3253, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastLast3FIndex{.offset = 3433, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastFirstHalfIndex{.offset = 3613, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field prevValue{.offset = 3793, .d1 = {1, 18}};
  static constexpr I16Field prevMark{.offset = 3829, .d1 = {1, 18}};
  static constexpr I16Field runnerInt3865{.offset = 3865, .d1 = {1, 18}};
  static constexpr I16Field runnerInt3901{.offset = 3901, .d1 = {1, 18}};
  static constexpr I16Field raceLevel{.offset = 3937};
  static constexpr I16Field pastLevel{.offset = 3939, .d1 = {1, 18}, .d2 = {1, 5}};

  // Bucket statistics (runner, cell): cell = bucketCell(bucket 1..7, place 1..4).
  static constexpr TextField popularityBucketCounts{.offset = 4119, .width = 2, .d1 = {1, 18}, .d2 = {1, 28}};
  static constexpr TextField predictionBucketCounts{.offset = 5127, .width = 2, .d1 = {1, 18}, .d2 = {1, 28}};
  static constexpr TextField popularityBucketRate{.offset = 6135, .width = 3, .d1 = {1, 18}, .d2 = {1, 7}};
  static constexpr TextField predictionBucketRate{.offset = 6513, .width = 3, .d1 = {1, 18}, .d2 = {1, 7}};

  static constexpr I16Field positionValue2{.offset = 6891, .d1 = {1, 18}};
  static constexpr I16Field positionTrend{.offset = 6927, .d1 = {1, 18}};
  static constexpr I16Field runningStyleValue{.offset = 6963, .d1 = {1, 18}};
  static constexpr TextField pastTimeDiffIndex{.offset = 6999, .width = 3, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastVunPoint{.offset = 7269, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field vunPoint{.offset = 7449, .d1 = {1, 18}};
  static constexpr I16Field vunMark{.offset = 7485, .d1 = {1, 18}};
  static constexpr I16Field prevMark2{.offset = 7521, .d1 = {1, 18}};
  static constexpr I16Field pastRaceIndex{.offset = 7557, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastInt7737{.offset = 7737, .d1 = {1, 18}, .d2 = {1, 5}};
  static constexpr I16Field pastCourseIndex{.offset = 7917, .d1 = {1, 18}, .d2 = {1, 5}};

  // The second subscript of the bucket-count tables for bucket b (1..7) and
  // place p (1..4: first, second, third, other); the tables are declared
  // (1 To 18, 1 To 7, 1 To 4).
  static constexpr int bucketCell(int b, int p) {
    if (b < 1 || b > 7 || p < 1 || p > 4) vb::raise(vb::kSubscript);
    return b + 7 * (p - 1);
  }
};
using RaceCardDayRecord = Record<RaceCardDayLayout>;

// Record of a race in the race-day file.
inline constexpr int dayRecordNumber(int venueSlot, int raceOrdinal) { return venueSlot * 12 + raceOrdinal; }

}  // namespace gallopex
