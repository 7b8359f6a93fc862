#pragma once
// A fabricated race day registered by the real registrations: the results
// of two earlier races, the odds of the day and the racehorses and race
// card of race 11 at 東京 on 2020/01/12 with ten runners, each horse with
// up to five past runs, and the card the window shows of that race.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"
#include "storage/racehorse_record.h"
#include "support/horse_lines.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

// Registers the odds of the shown race (horse 6 without odds).
void registerSheetOdds(ProgramFixture& fx);

struct SheetRace : ::testing::Test {
  ProgramFixture fx;
  RaceCardStateCells cells;  // race 11 of venue slot 0, the shown race
  CardContents card;         // the shown card, composed from the registered race

  SheetRace();
  // The master record of a horse (through the racehorse index).
  RacehorseRecord masterRecord(std::string_view horseId);
  void writeMasterRecord(std::string_view horseId, const RacehorseRecord& horse);
};

}  // namespace gallopex::testing
