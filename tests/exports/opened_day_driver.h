#pragma once
// The registered race day opened from the first recent-day button, with the
// exports' driver over its session.

#include <gtest/gtest.h>

#include "exports/session_card_driver.h"
#include "racecard/race_card_session.h"
#include "support/race_day.h"

namespace gallopex::testing {

struct OpenedDayDriver : RaceDayFixture {
  RaceCardSession session{p.ctx};
  SessionCardDriver driver{session};
  OpenedDayDriver() { EXPECT_EQ(session.openRecentDay(0).outcome, DayOpeningOutcome::Opened); }
};

}  // namespace gallopex::testing
