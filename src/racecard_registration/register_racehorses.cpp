#include "racecard_registration/register_racehorses.h"

namespace gallopex {

void registerRacehorses(AppContext&, const std::filesystem::path&) {}

}  // namespace gallopex
