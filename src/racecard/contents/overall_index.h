#pragma once
// The overall index of a runner (its SP index plus the point components
// switched on in the settings), the index bar on the race's class scale,
// the finishing position at the end of the mark column and the final odds
// of a run race.

#include <cstdint>
#include <optional>
#include <string>

#include "context/settings_globals.h"
#include "racecard/contents/mark_column.h"
#include "storage/race_card_day_record.h"

namespace gallopex::card {

// The SP index plus each component whose setting is exactly 1; none for a
// runner whose SP index is an index sentinel (no figure). A sum beyond 16
// bits is error 6.
std::optional<std::int16_t> overallIndex(std::int16_t spIndex, const PredictionPoints& points,
                                         const SettingsGlobals& settings);

// How the index cells of a race are drawn.
struct IndexBarScale {
  bool bars = false;  // false: every cell has no width and shows only its index
  std::int16_t top = 0;
  std::int16_t base = 0;
  std::int16_t shift = 0;  // top minus the highest overall index (at least base)
};

// The scale of a race: bars for drawing mode "0" on turf or dirt in any
// class but 新馬 and 未出走. A drawing mode that is no digit is error 13,
// as is a class code that is no number where bars are drawn.
IndexBarScale indexBarScale(const RaceCardDayRecord& day, std::int16_t classScaleTop, std::int16_t classScaleBase,
                            std::int16_t highestTotal);

// The width of a runner's index bar in twips (0 shows nothing; the
// shortest bar is 315).
int indexBarWidth(std::optional<std::int16_t> overall, std::int16_t spIndex, const IndexBarScale& scale);

// The finishing position under 着: "　 " for none, "　1", " 12".
std::string finishText(std::int16_t finish);

// The odds cell of a run race from its five-character final odds
// ("00123" shows 12.3, five blanks "取消"); none when the race has none.
std::optional<std::string> finalOddsText(const std::string& finalOdds);

}  // namespace gallopex::card
