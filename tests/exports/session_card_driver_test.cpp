// The race-card session as the exports drive it, on a race day registered
// from fabricated archives.

#include "exports/session_card_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exports/opened_day_driver.h"
#include "exports/trov_picks.h"
#include "racecard_registration/race_day_file.h"
#include "storage/record_file.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;

using Driver = testing::OpenedDayDriver;

TEST_F(Driver, MeetingsAreNamedByTheirSlotsAndRacesBuildAsTheButtonsBuildThem) {
  // Captions are read by slot: slots 0 and 1 carry the buttons' captions, slot 2 is empty and slot
  // 3 holds the graded race's venue.
  const auto captions = driver.meetingCaptions();
  EXPECT_EQ(captions[0], session.meetingButtons()[0].caption);
  EXPECT_EQ(captions[1], session.meetingButtons()[1].caption);
  EXPECT_EQ(captions[2], "");
  EXPECT_EQ(captions[3], "札幌");

  ASSERT_EQ(driver.selectMeeting(0), RaceBuild::Built);
  EXPECT_EQ(driver.state().raceNo, "01");
  EXPECT_EQ(driver.card().runnerCount, 4);
  // Nine payout lines for race 1: a leading cell, the quinella and three wide results, then their
  // four payouts in the same order.
  EXPECT_EQ(driver.payoutLines(), (std::array<std::string, 9>{"1", "馬連 01-03", "ﾜｲﾄﾞ1 01-03", "ﾜｲﾄﾞ2 01-02",
                                                                "ﾜｲﾄﾞ3 02-03", "1230円", "410円", "350円", "990円"}));
  ASSERT_EQ(driver.buildRace(2), RaceBuild::Built);
  EXPECT_EQ(driver.payoutLines()[1], "") << "a race not run shows no result";
  // Race 4 of this meeting comes back Cleared instead of built.
  EXPECT_EQ(driver.buildRace(3), RaceBuild::Cleared);

  // The graded race's slot: race 1 is its race 11; the others are refused, silently.
  ASSERT_EQ(driver.selectMeeting(3), RaceBuild::Built);
  EXPECT_EQ(driver.state().raceNo, "11");
  EXPECT_EQ(driver.buildRace(1), RaceBuild::Refused);
  // Slot 2 holds no meeting, so selecting it clears the card; none of these refusals or clears
  // opens a box.
  EXPECT_EQ(driver.selectMeeting(2), RaceBuild::Cleared) << "no meeting in slot 2";
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(Driver, AFailedBuildShowsItsErrorOnceAndThePickFileIsLeftOut) {
  {
    auto file = RecordFile::openForWriting(dayFile(), D::size);
    RaceCardDayRecord race;
    ASSERT_TRUE(file.read(dayRecordNumber(0, 2), race));
    // A class code that is not a number makes race 3 of meeting 0 fail when it is built.
    race.setText(D::classCode, "5000x");
    file.write(dayRecordNumber(0, 2), race);
  }
  ASSERT_EQ(driver.selectMeeting(0), RaceBuild::Built);
  // The picks export stops at that race: the only box is the session's error, and no .trv file is
  // written.
  EXPECT_FALSE(exportBettingPicks(p.ctx, driver));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_FALSE(fs::exists(p / "Csv&Trov\\420200112.trv"));
  // After the failure the session shows the meeting's card again.
  EXPECT_EQ(session.card().raceKey(), "042020010201") << "the meeting is shown again";
}

}  // namespace
}  // namespace gallopex
