#pragma once
// The SP column of a runner row and the runner's place records in earlier
// races, grouped by the predicted rank or the popularity it had in them:
// group 1 ranks 1-3, group 2 ranks 4-7, group 3 ranks 8-10, group 4 below.

#include <array>
#include <string>

#include "racecard/contents/place_records.h"
#include "storage/race_card_day_record.h"

namespace gallopex::card {

// The SP index and the second SP figure, one per line; -666 shows "---".
std::string spColumnText(const RaceCardDayRecord& day, int i);

// The SP rank group (1..4) of a rank.
int rankGroup(int rank);

// The place counts of groups 1..4 (element 0 unused); a row shows at most
// two of them, formatted by formatPlaceRecord where they are shown.
using PlaceRecordGroups = std::array<PlaceCounts, 5>;

// From the runner's prediction-bucket or popularity-bucket counts; a count
// that is no number is error 13, in any group.
PlaceRecordGroups predictionPlaceGroups(const RaceCardDayRecord& day, int i);
PlaceRecordGroups popularityPlaceGroups(const RaceCardDayRecord& day, int i);

}  // namespace gallopex::card
