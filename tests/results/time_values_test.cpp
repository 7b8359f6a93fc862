// Per-race time values over several races of one run: the placed mean time,
// the base-time look-ups and the class adjustments that carry from race to
// race.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "results/time_values.h"

namespace gallopex {
namespace {

struct Race {
  std::string venue;     // VenueCode
  std::string kind;      // race byte 26
  std::string surface;   // race byte 116
  int distance;
  std::string classCode;  // 5 characters
  std::vector<std::pair<std::string, std::string>> runners;  // placing, run time
};

// Fills race ordinal r of the tables as the run keeps it.
void keep(ResultsRunTables& t, int r, const Race& race) {
  t.raceKeys(r) = race.venue + "2020010101";
  std::string classText(41, ' ');
  classText.replace(26, 5, race.classCode);
  t.raceClassText(r) = classText;
  t.raceDistance(r) = static_cast<std::int16_t>(race.distance);
  t.raceCourseText(r) = race.kind + race.surface + "   ";
  t.raceRunners(r) = static_cast<std::int16_t>(race.runners.size());
  int i = 0;
  for (const auto& [placing, time] : race.runners) {
    std::string s(450, ' ');
    s.replace(279 - 23, 2, placing);
    s.replace(283 - 23, 4, time);
    t.runnerStrings(r, ++i) = s;
  }
}

BaseTimeRecord table() {
  BaseTimeRecord b;
  const auto& cells = BaseTimeLayout::baseTimes;
  b.set(cells, 5, 21, std::int16_t{720});  // dirt 1200 at venue 05
  b.set(cells, 5, 61, std::int16_t{20});
  b.set(cells, 5, 87, std::int16_t{2});    // dirt class 9000
  b.set(cells, 5, 97, std::int16_t{-4});
  b.set(cells, 5, 86, std::int16_t{7});    // dirt class 5000
  b.set(cells, 5, 96, std::int16_t{8});
  b.set(cells, 5, 4, std::int16_t{970});   // turf 1600 at venue 05
  b.set(cells, 5, 44, std::int16_t{30});
  return b;
}

TEST(RaceTimeValues, ClassAdjustmentsCarryFromTheLastRaceWithAClassRow) {
  auto t = std::make_unique<ResultsRunTables>();
  const std::vector<std::pair<std::string, std::string>> field = {
      {"01", "1350"}, {"02", "1355"}, {"03", "1358"}, {"04", "1361"}};  // T = 958
  keep(*t, 1, {"05", "0", "0", 1200, "09000", {{"01", "1108"}, {"02", "1110"}, {"03", "1112"}}});  // T = 711
  keep(*t, 2, {"05", "0", "1", 1600, "10000", field});  // no class row: c1 2, c2 -4 of race 1
  keep(*t, 3, {"05", "0", "0", 1150, "05000", field});  // no distance row, but its class is looked up
  keep(*t, 4, {"05", "0", "1", 1600, "16001", field});  // no class row: c1 7, c2 8 of race 3
  const BaseTimeRecord b = table();
  ClassAdjustments c;

  const RaceTimeValues r1 = timeValuesOfRace(b, *t, 1, -666, c);
  EXPECT_TRUE(r1.hasRaceValue);
  EXPECT_EQ(r1.raceValue, 11);  // (720 - 711) x 1.4f - 2 = 10.6
  EXPECT_EQ(r1.raceIndex, 11);  // no race level

  const RaceTimeValues r2 = timeValuesOfRace(b, *t, 2, 10, c);
  EXPECT_EQ(r2.raceValue, 10);  // (970 - 958) x 1.0 - 2
  EXPECT_EQ(r2.raceIndex, -4);  // 10 - (10 + 4)

  const RaceTimeValues r3 = timeValuesOfRace(b, *t, 3, 10, c);
  EXPECT_FALSE(r3.hasBaseTime);
  EXPECT_FALSE(r3.hasRaceValue);
  EXPECT_EQ(r3.raceValue, 0);
  EXPECT_EQ(r3.raceIndex, 0);
  EXPECT_EQ(r3.k, static_cast<float>(1600.0 / 1150.0));
  EXPECT_EQ(c.first, 7);
  EXPECT_EQ(c.second, 8);

  const RaceTimeValues r4 = timeValuesOfRace(b, *t, 4, -666, c);
  EXPECT_EQ(r4.baseTime, 970);
  EXPECT_EQ(r4.secondBase, 30);
  EXPECT_EQ(r4.raceValue, 5);  // (970 - 958) - 7

  // A listed distance whose cell is 0 is no base time either.
  keep(*t, 5, {"05", "0", "1", 1400, "05000", field});
  const RaceTimeValues r5 = timeValuesOfRace(b, *t, 5, 10, c);
  EXPECT_FALSE(r5.hasBaseTime);
  EXPECT_FALSE(r5.hasRaceValue);
  EXPECT_EQ(r5.raceValue, 0);
  EXPECT_EQ(r5.k, 1.2f);
}

TEST(RaceTimeValues, PlacedMeanTimeTakesEveryRunnerPlacedSecondToFourth) {
  auto t = std::make_unique<ResultsRunTables>();
  // A dead heat for second: four placed times, 955 + 955 + 958 + 961.
  keep(*t, 1, {"05", "0", "1", 1600, "09000",
               {{"01", "1340"}, {"02", "1355"}, {"02", "1355"}, {"03", "1358"}, {"04", "1361"}, {"05", "1399"}}});
  EXPECT_EQ(placedMeanTime(*t, 1), 957);  // 3829 / 4 = 957.25
  // Nobody placed 2nd to 4th: no mean time.
  keep(*t, 2, {"05", "0", "1", 1600, "09000", {{"01", "1340"}, {"05", "1355"}}});
  EXPECT_FALSE(placedMeanTime(*t, 2));
  // A placing that is no number stops the race.
  keep(*t, 3, {"05", "0", "1", 1600, "09000", {{"01", "1340"}, {"  ", "1355"}}});
  EXPECT_THROW(placedMeanTime(*t, 3), vb::Error);
  // Races the pass does not time get their k and nothing else, whatever their runners.
  keep(*t, 4, {"05", "1", "1", 1600, "09000", {{"  ", "    "}}});
  ClassAdjustments c{3, 4};
  const RaceTimeValues v = timeValuesOfRace(table(), *t, 4, 0, c);
  EXPECT_EQ(v.k, 1.0f);
  EXPECT_FALSE(v.hasBaseTime);
  EXPECT_EQ(c.first, 3);
}

}  // namespace
}  // namespace gallopex
