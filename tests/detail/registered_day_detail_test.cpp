// The runner detail of a race day registered through the data button,
// opened from the past-day list: a graded race delivered the day before
// finds its runners' day copies where the card finds them.

#include <gtest/gtest.h>

#include "detail/runner_detail.h"
#include "racecard/race_card_session.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

using RegisteredDayDetail = testing::RaceDayFixture;

TEST_F(RegisteredDayDetail, AGradedRaceDeliveredTheDayBeforeShowsItsOwnHorses) {
  RaceCardSession session(p.ctx);
  ASSERT_EQ(session.openPastDay(std::string(testing::kRaceDay) + ".dbf").outcome, DayOpeningOutcome::Opened);
  const RaceCard& card = session.selectMeeting(3);
  ASSERT_EQ(card.outcome, RaceCardOutcome::Built);
  for (int runner = 1; runner <= 3; ++runner) {
    const RunnerDetail detail = composeRunnerDetail(p.ctx.folder, session.cells(), session.source(), runner);
    const std::string name = card.contents.rows[static_cast<std::size_t>(runner - 1)].nameJockey.text;
    const std::string horse = name.substr(0, name.find('\n'));
    EXPECT_NE(detail.horsePanels[0].find(horse.substr(0, horse.find("　"))), std::string::npos)
        << runner << ": " << detail.horsePanels[0];
    EXPECT_FALSE(detail.pastRuns.lines[0].empty()) << runner;
    EXPECT_TRUE(detail.errors.empty()) << runner;
  }
}

}  // namespace
}  // namespace gallopex
