#pragma once
// The popularity ranks of one race from its win odds, as the final odds of
// a run race, the betting-software import and the keyboard entry store
// them: the lowest odds rank first, and a runner without odds (0) takes no
// rank at all.

#include <array>
#include <cstdint>

namespace gallopex {

// Win odds of horse h at [h - 1]; 0 = none, 999.9 = scratched.
using RaceOdds = std::array<float, 18>;
// Popularity rank of horse h at [h - 1]; 0 = no rank.
using RaceRanks = std::array<std::int16_t, 18>;

// Ranks horses 1..n (n from 0 to 18; more is error 9). The odds are put in
// order by two runs of the gap step sort, which order every list of up to
// 18 values; runners with equal odds take consecutive ranks in the order the
// sort leaves them. Runners with odds of 0 or less get rank 0 and the ranks
// 1, 2, ... go to the others, so a runner without odds never ranks ahead of
// the favourites. A scratched runner (999.9) ranks after every lower odds.
RaceRanks popularityRanking(const RaceOdds& odds, int n);

}  // namespace gallopex
