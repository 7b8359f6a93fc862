#pragma once
// The picks of a race: the overall picks (the seven most popular runners
// re-ordered by overall index, the best of the three most popular pinned
// first when it has a figure, kept when they ran recently enough and have
// a strong enough running style) and the longshot picks (popularity 8 to
// 18 with one of the four best SP marks).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "context/settings_globals.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"

namespace gallopex::card {

// One candidate: its overall index (none without a figure), horse number
// and SP index; an entry nobody fills is index 0, horse 0, SP index 0.
struct PickEntry {
  std::optional<std::int16_t> index = std::int16_t{0};
  std::int16_t horse = 0;
  std::int16_t spIndex = 0;
};

// Whether a goes after b: a lower overall index (a runner without a figure
// lower than any figure), or the same and a lower SP index.
bool ranksBelow(const PickEntry& a, const PickEntry& b);

// Entries 1..3 (element 0 unused) ordered by the steps (1,3), (1,2), (2,3).
void orderLeadingTrio(std::array<PickEntry, 4>& trio);
// Entries 1..7 ordered by one pass each of the gaps 4, 3, 2 and 1; the
// order need not be complete.
void orderFavourites(std::array<PickEntry, 8>& list);

struct PicksInput {
  const RaceCardDayRecord& day;
  int runnerCount = 0;
  int raceColumn = 0;  // the race number: the column of the odds record
  const OddsRecord& odds;
  const std::array<std::optional<std::int16_t>, 18>& overallIndex;  // by horse number - 1
  const SettingsGlobals& settings;
};

struct Picks {
  bool racePicked = false;                // false: the race gets no picks at all
  bool favouriteFound = false;            // a runner of popularity 1 exists
  bool candidateFirst = false;            // the ordered candidates begin with a runner
  std::array<std::int16_t, 7> overall{};  // horse numbers in pick order, 0 after the last
  std::array<std::int16_t, 4> longshots{};
};

// A scratched runner (odds 999.9) is never a candidate. A class code that
// is no number is error 13.
Picks composePicks(const PicksInput& in);

}  // namespace gallopex::card
