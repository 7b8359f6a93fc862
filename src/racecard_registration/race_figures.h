#pragma once
// The runner figures of a race as the race-card registration files it:
// each runner's visit (jockey, horse-work buckets, racehorse summary, past
// runs and its own figures) and, after the last runner, the rankings of
// the race written back into the day record.

#include "app/app_context.h"
#include "racecard_registration/race_card_run_tables.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/racehorse_record.h"

namespace gallopex {

class RaceFigures {
 public:
  RaceFigures(AppContext& ctx, const RaceCardRunTables& tables);
  // Runner r of race line `line`, whose racehorse record is `horse`.
  void visitRunner(int line, int r, const RaceCardRecord& card, RaceCardDayRecord& day,
                   const RacehorseRecord& horse);
  // Ranks the race's runners and writes ranks, figures and race level.
  void finishRace(int line, RaceCardDayRecord& day);
  // After the race's day record is written.
  void clearRaceTables();

 private:
  AppContext& ctx_;
  const RaceCardRunTables& tables_;
};

}  // namespace gallopex
