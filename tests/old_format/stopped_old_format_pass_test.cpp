// The old format's pass goes through the same journal: stopped after any
// one of its record writes, it is undone by the next registration, and the
// archive registered again leaves the files of one clean registration.
#include <gtest/gtest.h>

#include "old_format/old_format_fixture.h"
#include "storage/rollback_journal.h"
#include "support/stopped_writes.h"

namespace gallopex {
namespace {

using testing::courseDay;
using testing::OldFormatFixture;

TEST(StoppedOldFormatPass, AStopAfterAnyWriteIsUndoneAndTheDayIsCountedOnce) {
  // Saturday, then a Sunday of two races with the same horses and new ones.
  const auto saturday = courseDay("0520010101", "20010106", 1);
  const auto sunday = courseDay("0520010102", "20010107", 2);

  OldFormatFixture clean;
  clean.deliver(saturday);
  clean.registerArchive();
  int writes = 0;
  {
    testing::WriteStopper counter;
    clean.deliver(sunday);
    clean.registerArchive();
    writes = counter.writes();
  }
  ASSERT_TRUE(clean.ui.shown.empty());
  ASSERT_GE(writes, 6);
  const auto expected = testing::snapshotOf(clean.ctx.folder / "DataBase", clean.settings);

  OldFormatFixture f;
  f.deliver(saturday);
  f.registerArchive();
  const auto saturdayState = testing::snapshotOf(f.ctx.folder / "DataBase", f.settings);
  for (int n = 0; n < writes; ++n) {
    testing::restoreSnapshot(f.ctx.folder / "DataBase", f.settings, saturdayState);
    f.deliver(sunday);
    {
      testing::WriteStopper stopper(n + 1);
      EXPECT_THROW(f.registerArchive(), testing::Stopped) << n;
    }
    EXPECT_EQ(RollbackJournal::active(), nullptr);
    f.registerArchive();
    EXPECT_TRUE(f.ui.shown.empty()) << n;
    EXPECT_EQ(testing::firstDifference(testing::snapshotOf(f.ctx.folder / "DataBase", f.settings), expected), "")
        << "stopped before write " << n + 1 << " of " << writes;
  }
}

}  // namespace
}  // namespace gallopex
