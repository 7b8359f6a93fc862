#include "racecard_registration/register_race_cards.h"

namespace gallopex {

void registerRaceCards(AppContext&, const std::filesystem::path&) {}

}  // namespace gallopex
