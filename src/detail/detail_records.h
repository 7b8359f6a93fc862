#pragma once
// The records behind the detail window, found as the race-card window's
// state names them (the runner's racehorse record is read as the card
// reads it, by card::readRunnerRacehorse). Each function opens, reads and
// closes its files for reading only: a file that does not exist, a record
// beyond a file's end, an unregistered code (index entry 0 or below) or a
// name that could not name a file gives no record, never a new file. A
// code or record number that is no number raises its runtime error (13,
// 63).

#include <cstdint>
#include <optional>
#include <string_view>

#include "racecard/race_card_state.h"
#include "storage/jockey_record.h"
#include "storage/program_folder.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/trainer_record.h"

namespace gallopex::runner_detail {

// The shown race's record of the race-day file: record VenueSlot * 12 +
// race index + 1 of database/deumadata/<DayKey>.dbf. None while no race is
// shown.
std::optional<RaceCardDayRecord> shownRaceDayRecord(const ProgramFolder& folder, const RaceCardStateCells& cells);

// A jockey's or trainer's index entry by code (0 when the code is not
// registered); none when the index file does not exist. A code given as
// its stored digit text is read as a number only when the index exists.
std::optional<std::int32_t> jockeyIndexEntry(const ProgramFolder& folder, std::string_view code);
std::optional<std::int32_t> trainerIndexEntry(const ProgramFolder& folder, std::string_view code);
std::optional<std::int32_t> trainerIndexEntry(const ProgramFolder& folder, std::int32_t code);
// The master record an index entry names; none for an entry of 0 or below.
std::optional<JockeyRecord> jockeyRecord(const ProgramFolder& folder, std::int32_t entry);
std::optional<TrainerRecord> trainerRecord(const ProgramFolder& folder, std::int32_t entry);

// The race-card record of the runner's race and the runner's slot in it:
// the record of the meeting day's race-card file whose race key is the
// race's and whose runner in that slot is the runner's horse.
struct RunnerCard {
  RaceCardRecord card;
  int slot = 0;
};
std::optional<RunnerCard> runnerRaceCard(const ProgramFolder& folder, const RaceCardDayRecord& day, int runner);

}  // namespace gallopex::runner_detail
