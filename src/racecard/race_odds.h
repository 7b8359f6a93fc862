#pragma once
// The odds of the shown race: the final odds of a run race written back
// into the venue-day's odds file with their popularity ranks, and the
// stored odds of the venue and day read for the card. The column of a race
// in the odds record is its race number.

#include <string_view>

#include "racecard/popularity_ranking.h"
#include "racecard/race_result.h"
#include "storage/odds_record.h"
#include "storage/program_folder.h"

namespace gallopex {

// Whether a venue code is one of the ten racecourses "00".."09".
bool isJraVenueCode(std::string_view venueCode);

// The stored odds record of a venue and day (race date yyyymmdd): record 1
// of its odds file, all zero when the file is missing or empty, the venue
// code is not a racecourse's or the date is no DayKey. Never creates a file.
OddsRecord readStoredOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey);
// The same into a record at hand (a card's, read for every race shown).
void readStoredOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey,
                    OddsRecord& into);

// Puts the odds of horses 1..n into the race's column with their
// popularity ranks; the other races and horses keep their values. Returns
// whether a byte of the record changed.
bool putRaceOdds(OddsRecord& record, int raceNo, const RaceOdds& odds, int n);

// Writes the final odds of a run race (runners 1..n) with their ranks into
// the column raceNo of the venue-day's odds file, creating the file when it
// is missing. Results that carry no final odds (every runner scratched or at
// 0), or whose odds the file already holds, write nothing. A final-odds text that is no number, or odds summing
// beyond the 16-bit range, is an error, and nothing is written.
void writeFinalOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey, int raceNo,
                    const RaceResult& result, int n);

}  // namespace gallopex
