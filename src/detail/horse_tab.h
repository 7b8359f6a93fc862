#pragma once
// The horse tab of the detail window: the racehorse's profile and its
// statistics panels, from its racehorse record and the shown race's
// race-day record (the popularity and prediction-rank record the race-card
// registration kept for the runner).

#include <array>
#include <string>

#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex::runner_detail {

// Appends the profile to caption line by line (carriage returns between
// lines): name, prizes, breeder, owner, sex, coat colour, birth date,
// breeding mark, sire, dam, dam's sire, dam's dam. A prize or code that is
// no number stops it with the lines built so far left in caption.
void appendHorseProfile(const RacehorseRecord& horse, std::string& caption);

// The captions of Label1(1) to Label1(11): results, running styles, course,
// other course, going on turf, dirt and jumps, turf and dirt distance, and
// the popularity and prediction-rank record of runner (1..18) of the race.
// A count of a rated group that is no number gives none of them (error 13).
std::array<std::string, 11> horseStatisticCaptions(const RacehorseRecord& horse, const RaceCardDayRecord& day,
                                                   int runner);

}  // namespace gallopex::runner_detail
