#pragma once
// What a race-card registration run keeps of its delivery for the runner
// figures: per race line its RaceKey and runner count, per race line and
// runner the jockey code, HorseId and weight carried, and the delivery's
// DayKey (the date of its first race line).

#include <cstdint>
#include <string>

#include "storage/vb_runtime.h"

namespace gallopex {

struct CardRunnerEntry {
  std::string jockeyCode;     // runner line bytes 152-156
  std::string horseId;        // bytes 26-32
  std::string weightCarried;  // bytes 149-151, tenths of a kilogram
};

struct RaceCardRunTables {
  vb::Array<std::string, 1, 96> raceKeys;
  vb::Array<std::int16_t, 1, 96> runnerCounts;
  vb::Array2<CardRunnerEntry, 1, 96, 1, 18> runners;
  std::string dayKey;
};

}  // namespace gallopex
