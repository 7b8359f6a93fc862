/*
 * Lays out one fixed-size record of the race-card file. The race line's bytes keep their own
 * offsets. Each runner-line field becomes a table of 18 runner slots, and each workout field a
 * table of three workouts by 18 runners. Record<RaceCardLayout> reads and writes the fields
 * through these offset, width and subscript constants. The three std::array lists give, in line
 * order, the fields of the runner part, of one workout block and of the partner part, so a
 * delivered runner line can be split field by field into the tables. The closing constants tie the
 * tables back to byte positions in the delivered lines.
 */
#pragma once
// The race card of one race as delivered: the race line, the runner lines of
// its runners and their three workouts, byte for byte. One file per meeting
// day (database/den_data/<MeetingKey>.dbf), record n = the meeting's n-th race
// of the delivery.

#include <array>

#include "storage/record.h"

namespace gallopex {

struct RaceCardLayout {
  // 13835 = 497 race-line bytes + 18 runners * 741 runner-line bytes, and the last table
  // (runnerLine702) ends exactly here. A field added or widened anywhere shifts every offset after
  // it and changes this size.
  static constexpr int size = 13835;
  // Race line bytes 1-497 (offset = line byte - 1).
  static constexpr TextField venueCode{.offset = 0, .width = 2};
  // Race-line offsets are contiguous: each is the previous offset plus its width, so raceYear at 2
  // follows venueCode's two bytes. A cardLineN name gives the line byte N the field starts at
  // (cardLine21 at offset 20).
  static constexpr TextField raceYear{.offset = 2, .width = 4};
  static constexpr TextField meetingNo{.offset = 6, .width = 2};
  static constexpr TextField meetingDay{.offset = 8, .width = 2};
  static constexpr TextField raceNo{.offset = 10, .width = 2};
  static constexpr TextField raceDate{.offset = 12, .width = 8};
  static constexpr TextField cardLine21{.offset = 20, .width = 2};
  static constexpr TextField cardLine23{.offset = 22, .width = 1};
  static constexpr TextField cardLine24{.offset = 23, .width = 1};
  static constexpr TextField cardLine25{.offset = 24, .width = 1};
  static constexpr TextField editionNo{.offset = 25, .width = 3};
  static constexpr TextField raceTitle{.offset = 28, .width = 30};
  static constexpr TextField cardLine59{.offset = 58, .width = 14};
  static constexpr TextField gradeCode{.offset = 72, .width = 1};
  static constexpr TextField cardLine74{.offset = 73, .width = 2};
  static constexpr TextField conditionName{.offset = 75, .width = 18};
  static constexpr TextField cardLine94{.offset = 93, .width = 2};
  static constexpr TextField cardLine96{.offset = 95, .width = 2};
  static constexpr TextField categoryCode{.offset = 97, .width = 1};
  static constexpr TextField cardLine99{.offset = 98, .width = 1};
  static constexpr TextField classCode{.offset = 99, .width = 5};
  static constexpr TextField cardLine105{.offset = 104, .width = 1};
  static constexpr TextField cardLine106{.offset = 105, .width = 1};
  static constexpr TextField cardLine107{.offset = 106, .width = 1};
  static constexpr TextField cardLine108{.offset = 107, .width = 1};
  static constexpr TextField distance{.offset = 108, .width = 4};
  static constexpr TextField cardLine113{.offset = 112, .width = 1};
  static constexpr TextField cardLine114{.offset = 113, .width = 8};
  static constexpr TextField recordTime{.offset = 121, .width = 4};
  static constexpr TextField cardLine126{.offset = 125, .width = 30};
  static constexpr TextField cardLine156{.offset = 155, .width = 3};
  static constexpr TextField cardLine159{.offset = 158, .width = 8};
  static constexpr TextField cardLine167{.offset = 166, .width = 8};
  static constexpr TextField cardLine175{.offset = 174, .width = 4};
  static constexpr TextField cardLine179{.offset = 178, .width = 30};
  static constexpr TextField cardLine209{.offset = 208, .width = 3};
  static constexpr TextField cardLine212{.offset = 211, .width = 8};
  static constexpr TextField cardLine220{.offset = 219, .width = 2};
  static constexpr TextField cardLine222{.offset = 221, .width = 8};
  static constexpr TextField cardLine230{.offset = 229, .width = 4};
  static constexpr TextField cardLine234{.offset = 233, .width = 30};
  static constexpr TextField cardLine264{.offset = 263, .width = 3};
  static constexpr TextField cardLine267{.offset = 266, .width = 8};
  static constexpr TextField cardLine275{.offset = 274, .width = 2};
  static constexpr TextField cardLine277{.offset = 276, .width = 9};
  static constexpr TextField cardLine286{.offset = 285, .width = 9};
  static constexpr TextField cardLine295{.offset = 294, .width = 9};
  static constexpr TextField cardLine304{.offset = 303, .width = 9};
  static constexpr TextField cardLine313{.offset = 312, .width = 9};
  static constexpr TextField cardLine322{.offset = 321, .width = 9};
  static constexpr TextField dayFlag{.offset = 330, .width = 1};
  static constexpr TextField postTime{.offset = 331, .width = 5};
  static constexpr TextField runnerCount{.offset = 336, .width = 2};
  static constexpr TextField cardLine339{.offset = 338, .width = 2};
  static constexpr TextField goodGoingTime{.offset = 340, .width = 4};
  static constexpr TextField heavyGoingTime{.offset = 344, .width = 4};
  static constexpr TextField paceForecast{.offset = 348, .width = 1};
  static constexpr TextField cardLine350{.offset = 349, .width = 8};
  // Bytes 358-497 end the stored part of the race line. The line itself is kCardRaceLineBytes
  // (777) long, and only its first 497 bytes have a field here.
  static constexpr TextField cardLine358{.offset = 357, .width = 140};
  // Runner line bytes 1-255, one element per runner slot (1 To 18).
  static constexpr TextField runnerVenueCode{.offset = 497, .width = 2, .d1 = {1, 18}};
  // Each runner table holds 18 elements of its width side by side, so the next table starts width
  // * 18 bytes later: 497 + 2 * 18 = 533. Slot r of a field lies at offset + (r - 1) * width, so
  // horseId of slot 4 is at 947 + 3 * 7 = 968.
  static constexpr TextField runnerYear{.offset = 533, .width = 4, .d1 = {1, 18}};
  static constexpr TextField runnerMeetingNo{.offset = 605, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerMeetingDay{.offset = 641, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerRaceNo{.offset = 677, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerRaceDate{.offset = 713, .width = 8, .d1 = {1, 18}};
  // From here on, a runnerLineN name keeps the runner line's byte N. runnerLine21 starts at byte
  // 21, after the 20 bytes of venue, year, meeting number, day, race number and date.
  static constexpr TextField runnerLine21{.offset = 857, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine23{.offset = 893, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine24{.offset = 911, .width = 2, .d1 = {1, 18}};
  static constexpr TextField horseId{.offset = 947, .width = 7, .d1 = {1, 18}};
  static constexpr TextField horseName{.offset = 1073, .width = 30, .d1 = {1, 18}};
  static constexpr TextField runnerLine63{.offset = 1613, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine65{.offset = 1649, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine66{.offset = 1667, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine68{.offset = 1703, .width = 40, .d1 = {1, 18}};
  static constexpr TextField runnerLine108{.offset = 2423, .width = 20, .d1 = {1, 18}};
  static constexpr TextField runnerLine128{.offset = 2783, .width = 20, .d1 = {1, 18}};
  static constexpr TextField runnerLine148{.offset = 3143, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine149{.offset = 3161, .width = 3, .d1 = {1, 18}};
  static constexpr TextField jockeyCode{.offset = 3215, .width = 5, .d1 = {1, 18}};
  static constexpr TextField jockeyName{.offset = 3305, .width = 32, .d1 = {1, 18}};
  static constexpr TextField runnerLine189{.offset = 3881, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine197{.offset = 4025, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine198{.offset = 4043, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine200{.offset = 4079, .width = 5, .d1 = {1, 18}};
  static constexpr TextField runnerLine205{.offset = 4169, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine206{.offset = 4187, .width = 1, .d1 = {1, 18}};
  static constexpr TextField trainerCode{.offset = 4205, .width = 5, .d1 = {1, 18}};
  static constexpr TextField trainerName{.offset = 4295, .width = 32, .d1 = {1, 18}};
  static constexpr TextField runnerLine244{.offset = 4871, .width = 8, .d1 = {1, 18}};
  static constexpr TextField runnerLine252{.offset = 5015, .width = 2, .d1 = {1, 18}};
  static constexpr TextField runnerLine254{.offset = 5051, .width = 1, .d1 = {1, 18}};
  static constexpr TextField runnerLine255{.offset = 5069, .width = 1, .d1 = {1, 18}};
  // The three workout blocks (117 bytes each from runner byte 256, 373, 490):
  // element (workout, runner), workout running fastest.
  static constexpr TextField workoutKind{.offset = 5087, .width = 1, .d1 = {1, 3}, .d2 = {1, 18}};
  // A workout table has 3 * 18 = 54 elements, and the next table starts 54 * width later (5141 +
  // 432 = 5573). With the workout subscript running fastest, element (w, r) lies at offset + ((r -
  // 1) * 3 + (w - 1)) * width, so workoutDate (2, 5) is at 5141 + 13 * 8 = 5245.
  static constexpr TextField workoutDate{.offset = 5141, .width = 8, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutRider{.offset = 5573, .width = 8, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutPlace{.offset = 6005, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutCourse{.offset = 6329, .width = 2, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutGoing{.offset = 6437, .width = 2, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout8F{.offset = 6545, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout7F{.offset = 6869, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout6F{.offset = 7193, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout5F{.offset = 7517, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout4F{.offset = 7841, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout3F{.offset = 8165, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workout1F{.offset = 8489, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  // The seven split times above are six bytes each, so each of their tables is 324 bytes long;
  // 8489 + 324 = 8813 brings the layout to the one-byte position field.
  static constexpr TextField workoutPosition{.offset = 8813, .width = 1, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutAction{.offset = 8867, .width = 6, .d1 = {1, 3}, .d2 = {1, 18}};
  static constexpr TextField workoutMark{.offset = 9191, .width = 1, .d1 = {1, 3}, .d2 = {1, 18}};
  // The 40-byte comment closes a workout block: 1 + 8 + 8 + 6 + 2 + 2 + 7 * 6 + 1 + 6 + 1 + 40 =
  // 117 = kWorkoutBlockBytes. Its table of 54 * 40 bytes ends at 11405, where the partner part
  // starts.
  static constexpr TextField workoutComment{.offset = 9245, .width = 40, .d1 = {1, 3}, .d2 = {1, 18}};
  // The partner workout and the two trailing fields (runner bytes 607-741).
  static constexpr TextField partnerKind{.offset = 11405, .width = 1, .d1 = {1, 18}};
  // Partner kind is runner byte 607 and its text bytes 608-693, which is why the next field is
  // named runnerLine694.
  static constexpr TextField partnerText{.offset = 11423, .width = 86, .d1 = {1, 18}};
  static constexpr TextField runnerLine694{.offset = 12971, .width = 8, .d1 = {1, 18}};
  // This table ends at 13115 + 18 * 40 = 13835, the record size. Runner bytes 702-741 close the
  // line at kCardRunnerLineBytes.
  static constexpr TextField runnerLine702{.offset = 13115, .width = 40, .d1 = {1, 18}};

  // The fields of each part of a runner line, in line order.
  static constexpr std::array runnerFields{
      runnerVenueCode, runnerYear, runnerMeetingNo, runnerMeetingDay, runnerRaceNo, runnerRaceDate,
      runnerLine21, runnerLine23, runnerLine24, horseId, horseName, runnerLine63, runnerLine65,
      runnerLine66, runnerLine68, runnerLine108, runnerLine128, runnerLine148, runnerLine149,
      jockeyCode, jockeyName, runnerLine189, runnerLine197, runnerLine198, runnerLine200,
      runnerLine205, runnerLine206, trainerCode, trainerName, runnerLine244, runnerLine252,
      runnerLine254, runnerLine255};
  // Walked once per workout block, at the start workoutBlockStart gives. Its widths sum to
  // kWorkoutBlockBytes, and the runnerFields widths above sum to 255.
  static constexpr std::array workoutFields{
      workoutKind, workoutDate, workoutRider, workoutPlace, workoutCourse, workoutGoing, workout8F,
      workout7F, workout6F, workout5F, workout4F, workout3F, workout1F, workoutPosition,
      workoutAction, workoutMark, workoutComment};
  // These widths sum to 135 (runner bytes 607-741). With the 255-byte runner part and three
  // 117-byte workout blocks, 255 + 351 + 135 = 741, so the three lists taken in order cover each
  // byte of a runner line once.
  static constexpr std::array partnerFields{
      partnerKind, partnerText, runnerLine694, runnerLine702};
};
using RaceCardRecord = Record<RaceCardLayout>;

// Line lengths of the race-card delivery, without CR LF.
inline constexpr int kCardRaceLineBytes = 777;
// Laid out as bytes 1-255 for the runner part, 256-606 for the workouts and 607-741 for the
// partner part.
inline constexpr int kCardRunnerLineBytes = 741;
// First line byte of workout block w (1..3) and its length.
inline constexpr int workoutBlockStart(int w) { return 256 + 117 * (w - 1); }
// workoutBlockStart gives 256, 373 and 490 for w = 1, 2, 3. Each block spans 117 bytes, so block 3
// ends at byte 606, just before the partner part.
inline constexpr int kWorkoutBlockBytes = 117;

}  // namespace gallopex
