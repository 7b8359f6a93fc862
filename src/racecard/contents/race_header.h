#pragma once
// The race header of the card: its two lines (meeting, date, race, title,
// grade and post time; class, course, level, pace and the reference
// times), the class scale of the index bars and the course analysis's
// state by the race's category.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/race_card_day_record.h"

namespace gallopex::card {

struct RaceHeader {
  std::array<std::string, 2> lines;
  std::int16_t classScaleTop = 0;
  std::int16_t classScaleBase = 0;
  // Enabled for the categories "1".."7", disabled for a jump race, left
  // as it was for any other category.
  std::optional<bool> courseAnalysisEnabled;
};

// The header of the race of a day record whose race key is twelve digits.
// A class code (categories "1".."7"), edition number, going time or surface
// code that is no number is error 13.
RaceHeader composeRaceHeader(const RaceCardDayRecord& day);

// A stored time of four characters (minutes, seconds, tenths) as the header
// shows it: "1:23:4", or "  59:3" under one minute. With blankAllowed four
// blanks show as " :  : ".
std::string headerTimeText(std::string_view stored, bool blankAllowed);

}  // namespace gallopex::card
