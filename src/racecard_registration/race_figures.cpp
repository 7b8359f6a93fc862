/*
 * Gives RaceFigures a constructor that keeps references to the context and the run tables, and
 * method bodies that change neither records nor tables.
 */
#include "racecard_registration/race_figures.h"

namespace gallopex {

RaceFigures::RaceFigures(AppContext& ctx, const RaceCardRunTables& tables) : ctx_(ctx), tables_(tables) {}

void RaceFigures::visitRunner(int, int, const RaceCardRecord&, RaceCardDayRecord&, const RacehorseRecord&) {}

void RaceFigures::finishRace(int, RaceCardDayRecord&) {}

void RaceFigures::clearRaceTables() {}

}  // namespace gallopex
