/*
 * Checks the delivery's race and runner lines and copies them into records. Validation comes
 * first, so a line whose key bytes would name the wrong file or record throws DataError before
 * anything is filled. The race card record gets whole byte spans at fixed offsets. The day record
 * gets chosen fields, mostly as text, with distance and runner count stored as numbers.
 */
#include "racecard_registration/race_card_lines.h"

#include <string>

#include "context/message_boxes.h"
#include "registration/input_checks.h"
#include "registration/registration_frame.h"
#include "racecard_registration/racehorse_files.h"
#include "storage/text.h"

namespace gallopex {

namespace {

// This is the only way the checks fail, and the DataError carries the layout reason.
[[noreturn]] void badLine() { throw DataError{std::string(kReasonLayout)}; }

// Copies consecutive line bytes from pos (1-based) into element args of each field.
template <class Fields, class... Index>
int copyFields(RaceCardRecord& card, const Fields& fields, std::string_view line, int pos, Index... index) {
  // Fields are packed back to back, so each one starts where the previous one ended. The returned
  // position is where the next group of fields begins.
  for (const auto& f : fields) {
    // The trailing indexes (the runner, or the workout and then the runner) pick the element of an
    // array field.
    card.setSpan(f.at(sizeof...(Index), index...), text::mid(line, pos, f.width));
    pos += f.width;
  }
  return pos;
}

}  // namespace

void validateRaceLine(std::string_view raceLine) {
  const auto key = raceLine.substr(0, 12);
  // The 12-byte RaceKey must be all digits and must start with '0'.
  if (!allDigits(key) || key[0] != '0') badLine();
  const auto date = raceLine.substr(12, 8);
  // Bytes 13-20 must form a real calendar date, so digits naming a 13th month still fail.
  if (!allDigits(date) || !vb::isValidDate(date)) badLine();
}

void validateRunnerLine(std::string_view runnerLine, std::string_view raceKey) {
  // A runner line must carry its race's RaceKey, which keeps a runner from being filed under
  // another race.
  if (runnerLine.substr(0, 12) != raceKey) badLine();
  if (!isValidHorseId(runnerLine.substr(25, 7))) badLine();
}

void fillRaceCardRace(RaceCardRecord& card, std::string_view raceLine) {
  // A single span starting at field 0 copies bytes 1-497 over the race fields in layout order.
  card.setSpan(0, raceLine.substr(0, 497));
}

void fillRaceCardRunner(RaceCardRecord& card, int r, std::string_view runnerLine) {
  using L = RaceCardLayout;
  // Runner fields start at byte 1. The three workouts follow, each indexed by workout and then
  // runner, and the partner workout starts where the third workout ends.
  int pos = copyFields(card, L::runnerFields, runnerLine, 1, long{r});
  for (int w = 1; w <= 3; ++w) pos = copyFields(card, L::workoutFields, runnerLine, pos, long{w}, long{r});
  copyFields(card, L::partnerFields, runnerLine, pos, long{r});
}

void fillDayHeader(RaceCardDayRecord& day, std::string_view line) {
  using L = RaceCardDayLayout;
  // text::mid positions are 1-based, so mid(line, 1, 12) takes bytes 1-12, the RaceKey.
  day.setText(L::raceKey, text::mid(line, 1, 12));
  day.setText(L::raceDate, text::mid(line, 13, 8));
  day.setText(L::postTime, text::mid(line, 332, 5));
  // Only the title is trimmed; every other text field keeps its blanks.
  day.setText(L::raceTitle, text::trim(text::mid(line, 29, 30)));
  day.setText(L::cardLine25, text::mid(line, 25, 1));
  day.setText(L::editionNo, text::mid(line, 26, 3));
  day.setText(L::cardLine74, text::mid(line, 74, 2));
  day.setText(L::conditionName, text::mid(line, 76, 18));
  day.setText(L::cardLine94, text::mid(line, 94, 2));
  day.setText(L::cardLine96, text::mid(line, 96, 2));
  day.setText(L::categoryCode, text::mid(line, 98, 1));
  day.setText(L::cardLine99, text::mid(line, 99, 1));
  day.setText(L::classCode, text::mid(line, 100, 5));
  // Distance and runner count are stored as numbers, not text.
  day.set(L::distance, vb::int16Of(text::mid(line, 109, 4)));
  day.setText(L::courseFlags, text::mid(line, 105, 4));
  day.setText(L::gradeCode, text::mid(line, 73, 1));
  day.set(L::runnerCount, vb::int16Of(text::mid(line, 337, 2)));
  day.setText(L::goodGoingTime, text::mid(line, 341, 4));
  day.setText(L::heavyGoingTime, text::mid(line, 345, 4));
  day.setText(L::recordTime, text::mid(line, 122, 4));
  day.setText(L::paceForecast, text::mid(line, 349, 1));
  day.setText(L::dayFlag, text::mid(line, 331, 1));
}

void fillDayRunnerCodes(RaceCardDayRecord& day, int i, std::string_view line, std::int16_t dayHorseRecordNo) {
  using L = RaceCardDayLayout;
  // These are the same byte positions the figure steps read: jockey 152-156, horse 26-32 and
  // weight 149-151.
  day.setText(L::jockeyCode, i, text::mid(line, 152, 5));
  day.setText(L::horseId, i, text::mid(line, 26, 7));
  day.setText(L::trainerCode, i, text::mid(line, 207, 5));
  day.setText(L::runnerFlag435, i, text::mid(line, 23, 1));
  day.setText(L::blinkers, i, text::mid(line, 148, 1));
  day.setText(L::weightCarried, i, text::mid(line, 149, 3));
  day.setText(L::serviceMark, i, text::mid(line, 255, 1));
  // The day-file record number comes from the caller, not from the line.
  day.set(L::dayHorseRecordNo, i, dayHorseRecordNo);
  day.setText(L::runnerText2641, i, text::mid(line, 189, 8));
}

}  // namespace gallopex
