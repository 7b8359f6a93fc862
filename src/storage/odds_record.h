#pragma once
// Win odds and popularity ranks of one venue and day: the one record of
// database/odds_data/<VenueCode><DayKey>.dbf.

#include "storage/record.h"

namespace gallopex {

struct OddsLayout {
  static constexpr int size = 1392;
  // (race 1..12, runner 1..18); 999.9 marks a runner without odds, 0 nothing stored.
  static constexpr F32Field winOdds{.offset = 0, .d1 = {1, 12}, .d2 = {1, 18}};
  // (race 1..12, runner 1..18); 1 = shortest odds, 0 nothing stored.
  static constexpr I16Field popularity{.offset = 864, .d1 = {1, 12}, .d2 = {1, 18}};
  // Twelve variable-length texts each (a 2-byte length and its bytes); always
  // empty, so they stay twelve zero lengths at these offsets.
  static constexpr I16Field raceText1Lengths{.offset = 1296, .d1 = {1, 12}};
  static constexpr I16Field raceText2Lengths{.offset = 1320, .d1 = {1, 12}};
  static constexpr int unusedOffset = 1344;
};
using OddsRecord = Record<OddsLayout>;

// OddsScratched: the odds of a scratched runner.
inline constexpr float kOddsScratched = 999.9f;

}  // namespace gallopex
