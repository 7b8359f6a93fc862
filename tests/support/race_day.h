#pragma once
// A race day registered through the data button from fabricated archives,
// as the race-card tests and the benchmark open it: 2020/01/12 with
//  - slot 0: 東京 (0420200102) races 1-3 of 4, 3 and 2 runners; races 1
//    and 2 have results (race 1 a quinella and three wide payouts, race 2
//    only a bracket quinella);
//  - slot 1: 中山 (0520200102) race 1 of 2 runners, not run;
//  - slot 3: a Sunday graded race at 札幌 (0820200104, race 11) of 3 runners.
// Every horse has complete past runs: its run of the week before, whose
// results are registered (turf race 1 at 東京 0420200101 for ab00001..4,
// dirt race 1 at 中山 0520200101 for the others), and all but the 中山
// horses cd... an older run at 札幌 (082019020601) without results; the
// horses have their profiles, the runners their jockeys and trainers
// (registered masters, codes 01001.. and 02001..02003) and three workouts,
// and the results lines carry what the result sheet shows.
// Each test gets a copy of the program folder registered once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

inline constexpr const char* kRaceDay = "20200112";
// The date of the graded race of slot 3, delivered with the day before it.
inline constexpr const char* kGradedRaceDay = "20200113";

// Puts the members into one archive in a fresh download folder and presses
// the data button.
void pressDataButton(ProgramFixture& p, const std::vector<LhaMember>& members);

// The archives of the day, in the order the data button takes them: the
// jockeys, the trainers, the results of the week before with the horses
// and the day's race cards, the day's results.
std::vector<std::vector<LhaMember>> raceDayDeliveries();

// Registers the day into ctx's program folder through the data button.
void registerRaceDay(ProgramFixture& p);

// Registers the results of the graded race of slot 3 through the data
// button: ef00002 first, ef00001 second, ef00003 third, with the payouts
// of the other run races.
void registerGradedRaceResults(ProgramFixture& p);

struct RaceDayFixture : ::testing::Test {
  ProgramFixture p;
  RaceDayFixture();
  // The day's race-day file.
  std::filesystem::path dayFile() const;
};

}  // namespace gallopex::testing
