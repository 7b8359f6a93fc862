#pragma once
// The five past-run cells of a runner row in the chosen display mode, with
// their back colours by surface, the slow-pace text colour, and the race
// keys the cells stand for.

#include <array>
#include <string>
#include <string_view>

#include "racecard/card_contents.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"

namespace gallopex::card {

inline constexpr Rgb kLightShade = 0xE0E0E0;  // a dirt run
inline constexpr Rgb kGreyShade = 0xC0C0C0;   // a jump race
inline constexpr Rgb kSlowPace = 0x804000;    // the text of a run slow in its first half

struct PastRuns {
  std::array<CardCell, 5> cells;        // [0] the previous run
  std::array<std::string, 5> raceKeys;  // empty where there is no run
};

// The venue letter of a past run: "京".."函" for "00".."09", "地" for a
// local race ("10".."59", "90".."99"), "外" overseas ("60".."79"); empty for
// any other code.
std::string pastRunVenueLetter(std::string_view venueCode);

// The past runs of runner i from its racehorse record and the figures of
// the race-day record; the cells end at the first run without a venue.
// A class code (of a JRA run), meeting digit, day digit or distance that is
// no number is error 13.
PastRuns composePastRuns(const RaceCardDayRecord& day, int i, const RacehorseRecord& horse, DisplayMode mode);
// The same written over out, whose texts keep their room (a card composes
// its runners' cells over those of the card it replaces).
void composePastRuns(const RaceCardDayRecord& day, int i, const RacehorseRecord& horse, DisplayMode mode,
                     PastRuns& out);

}  // namespace gallopex::card
