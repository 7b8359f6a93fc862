#pragma once
// The mark column of a runner row (人印Ｓ前Ｖ前馬騎位 脚), the runner's
// prediction points, its odds, weeks and place-record cells, and what the
// race's comment and picks take from the marks: the SP frame, the leading
// favourites and whether the first two favourites are backed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "racecard/card_contents.h"
#include "racecard/contents/runner_rows.h"
#include "racecard/contents/sp_column.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"

namespace gallopex::card {

// What the marks of all runners leave for the comment and the picks;
// arrays by rank 1..7 (element 0 unused, 0 where nobody holds the rank).
struct RaceMarks {
  std::array<std::string, 8> spPickCells;       // horse number of SP rank k; empty without an SP index
  std::array<std::int16_t, 8> spPickRunners{};  // horse number of SP rank k
  std::array<std::int16_t, 8> spValueByMark{};  // spIndex of SP rank k
  std::int16_t spTopRunner = 0;
  std::array<std::int16_t, 8> favouriteRunners{};  // horse number of popularity k
  std::array<float, 8> favouriteOdds{};            // its win odds (element 0 stays 0)
  float leadingOdds = 0;                           // odds of popularity 1 or 2, the later met
  bool backedFirstFavourite = false;
  std::int16_t backedFirstFavouriteRunner = 0;
  bool backedSecondFavourite = false;
  std::int16_t backedSecondFavouriteRunner = 0;
};

struct RunnerMarkInput {
  const RaceCardDayRecord& day;
  int horse = 0;        // i
  int runnerCount = 0;  // N
  int raceColumn = 0;   // the race number: the column of the odds record
  const OddsRecord& odds;
  const MarkSymbolTables& symbols;
  std::optional<std::int16_t> horseTopThreeRate;
  const PlaceRecordGroups& prediction;
  const PlaceRecordGroups& popularity;
};

struct RunnerMarks {
  std::string marks;        // the ten positions
  std::string odds;         // the odds cell: the stored odds, or "0"
  std::string weeks;        // weeks since the last run
  std::string placeRecord;  // by SP rank group, and by popularity group when ranked
  PredictionPoints points;
  std::int16_t popularity = 0;  // the stored popularity rank
  float winOdds = 0;            // the stored win odds
  bool oddsEntered = false;     // odds from 1.0 to 999.9 and a rank of 0..18
};

// The marks of runner i; race collects what the comment and picks need
// (a later runner of the same rank overwrites an earlier one). A scratched
// runner (odds 999.9) is never a favourite.
RunnerMarks composeRunnerMarks(const RunnerMarkInput& in, RaceMarks& race);
// The same written over out, whose texts keep their room (a card composes
// its rows over those of the card it replaces).
void composeRunnerMarks(const RunnerMarkInput& in, RaceMarks& race, RunnerMarks& out);

// The 脚 text (three characters from -99 to 99) and points of a running-
// style value; -555 is none.
struct StyleMark {
  std::string text;
  std::int16_t points = 0;
};
StyleMark styleMark(std::int16_t runningStyleValue);

// The 位 arrow of a position trend 0..100; values outside are taken as the
// nearest end of the range.
std::string trendArrow(std::int16_t trend);

}  // namespace gallopex::card
