// A results registration stopped after any one of its record writes (the
// program killed there) leaves a journal that the next registration plays
// back; registering the archive again then leaves every file of the
// database as one clean registration does: the day is counted once.
#include <gtest/gtest.h>

#include "results/register_results.h"
#include "storage/rollback_journal.h"
#include "support/results_lines.h"
#include "support/stopped_writes.h"

namespace gallopex {
namespace {

using testing::RaceSpec;

// Saturday at 東京: the four horses of the sample race.
std::vector<RaceSpec> saturday() {
  RaceSpec r = testing::sampleTurfRace();
  r.date = "20200104";
  return {r};
}

// Sunday, a small course-day of two races: the same horses, a new one, and
// one of a prefix that has no horse-work index yet.
std::vector<RaceSpec> sunday() {
  RaceSpec first = testing::sampleTurfRace();
  first.meetingKey = "0420200102";
  first.runners[3].horseId = "ab00009";
  RaceSpec second = first;
  second.raceNo = 2;
  second.runners[0].horseId = "cd00001";
  second.runners[1].time = "1354";
  return {first, second};
}

void registerDay(testing::ProgramFixture& f, const std::vector<RaceSpec>& races, std::string_view name) {
  registerResults(f.ctx, testing::stageResults(f, testing::resultsFiles(races), name));
}

TEST(StoppedPass, AStopAfterAnyWriteIsUndoneAndTheDayIsCountedOnce) {
  testing::ProgramFixture clean;
  testing::writeSampleBaseTimes(clean);
  registerDay(clean, saturday(), "20200104SS4.lzh");
  int writes = 0;
  {
    testing::WriteStopper counter;
    registerDay(clean, sunday(), "20200105SS4.lzh");
    writes = counter.writes();
  }
  ASSERT_TRUE(clean.ui.shown.empty());
  const auto expected = testing::snapshotOf(clean / "DataBase", clean.settings);
  ASSERT_GE(writes, 8);

  testing::ProgramFixture f;
  testing::writeSampleBaseTimes(f);
  registerDay(f, saturday(), "20200104SS4.lzh");
  const auto saturdayState = testing::snapshotOf(f / "DataBase", f.settings);
  for (int n = 0; n < writes; ++n) {
    testing::restoreSnapshot(f / "DataBase", f.settings, saturdayState);
    const auto archive = testing::stageResults(f, testing::resultsFiles(sunday()), "20200105SS4.lzh");
    {
      testing::WriteStopper stopper(n + 1);
      EXPECT_THROW(registerResults(f.ctx, archive), testing::Stopped) << n;
    }
    EXPECT_EQ(RollbackJournal::active(), nullptr);
    // The archive and its files are still there; the next registration
    // plays the journal back first.
    registerResults(f.ctx, archive);
    EXPECT_TRUE(f.ui.shown.empty()) << n;
    EXPECT_EQ(testing::firstDifference(testing::snapshotOf(f / "DataBase", f.settings), expected), "")
        << "stopped before write " << n + 1 << " of " << writes;
  }
}

}  // namespace
}  // namespace gallopex
