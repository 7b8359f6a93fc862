#pragma once
// The racehorse record of a runner of the shown race, from the same source
// as the race card: the master file through the racehorse index, or the
// race day's copy at the runner's record number for a card opened from the
// past-day file list.

#include <optional>

#include "context/app_context.h"
#include "racecard/race_card_state.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex {

// The record of runner i of the race in day, or nothing when the horse is
// not registered there (no index file for its prefix, an index entry of 0
// or below; no day file, a record number outside it). No file is created.
// A serial that is no number is a run-time error when the index file exists.
std::optional<RacehorseRecord> lookUpSheetHorse(const AppContext& ctx, const RaceCardDayRecord& day, int i,
                                                CardSource source);

}  // namespace gallopex
