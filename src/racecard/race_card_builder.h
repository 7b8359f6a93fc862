#pragma once
// The build of one race card from the database files, once a run left
// waiting for its playback is played back: the race's record of
// the race-day file, the result of a run race (with its final odds written
// back into the odds file), the stored odds of the venue and day, then the
// contents (header, rows, picks, comment). It shows no message: a refusal
// carries its notice and a failure its error, for the caller to show or not.

#include "context/app_context.h"
#include "racecard/card_contents.h"
#include "racecard/race_card.h"

namespace gallopex {

struct RaceCardBuildContext {
  AppContext& app;  // the program folder, the settings globals (and the playback's settings)
  CardSource source = CardSource::RacehorseFile;
  DisplayMode mode = DisplayMode::Sp;
  // The meeting button in bold, 0..5 (0 when none is): buttons 3..5 hold a
  // Sunday graded race, which has race 1 only.
  int meetingButton = 0;
};

// The clear-only race index: no race.
inline constexpr int kNoRace = 12;

// Builds race index (0..11 = race 1..12 of the shown meeting; kNoRace only
// empties the picks and the comment) over the card as it stands, which
// becomes the new card:
//  - Built: the card of the race, commands set;
//  - Cleared: no race under the record (its key is not twelve digits), or
//    kNoRace;
//  - Refused: races 2..12 behind a graded-race button, with the notice
//    "日曜日重賞レースは、レース選択ボタン [１] を選択してください。";
//  - Failed: the error that stopped it; the card is cleared (rows hidden,
//    the commands that need a card disabled, no payout lines) and keeps the
//    race index, so that showing the window again does not retry it.
// The cells before the build name the day (4), the slot (0) and the venue (2).
void buildRaceCard(const RaceCardBuildContext& context, RaceCard& card, int raceIndex);

// Resets the card as when a race is refused or missing: no race shown
// (index "12", runner count empty, distance "0000", course flags "0"),
// header empty, rows and highlight bars hidden, the race button unbolded,
// and the CSV, odds, newspaper-print, result-sheet and both analysis
// commands disabled. The picks and the comment are emptied too.
void clearRaceCard(RaceCard& card, int raceButton);

// Empties the pick cells 0..14 and 19..21 (the notices and the ticker, 15..18, stay).
void emptyPickCells(CardContents& contents);

}  // namespace gallopex
