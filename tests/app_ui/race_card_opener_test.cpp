/*
 * Tests RaceCardOpener, which reacts to StartWindow's recentRaceDayChosen and pastRaceDayChosen
 * signals. For the chosen day it opens a MainForm and hides the start window; closing the form
 * shows the start window again. A day that cannot be opened leaves no form and keeps the start
 * window in use, with a box telling why. The Road fixture shows the start window and closes any
 * form still open when a test ends.
 */
#include "app/ui/race_card_opener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app/ui/start_window.h"
#include "racecard/ui/main_form.h"
#include "storage/race_card_day_record.h"
#include "storage/record_file.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

struct Road : testing::RaceDayFixture {
  StartWindow start{p.ctx};
  RaceCardOpener opener{p.ctx, start};
  Road() { start.show(); }
  ~Road() override {
    if (opener.window()) opener.window()->close();
    // Deferred deletes are flushed so the closed form is really destroyed before the fixture goes
    // away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(Road, AVenueButtonOpensTheRaceCardAndClosingItBringsBackTheStartWindow) {
  // Index 1 is checked first so the emitted index is known to stand for that venue.
  ASSERT_EQ(p.ctx.start.venueButtons[1], "中山");
  Q_EMIT start.recentRaceDayChosen(1);
  MainForm* form = opener.window();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(start.isVisible());
  // Race 1 of the meeting shows once the window is up, activated or not.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->session().card().raceKey(), "052020010201");
  EXPECT_EQ(form->session().source(), CardSource::RacehorseFile);
  form->close();
  // The form is only gone, and opener.window() null, once its deferred delete has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(opener.window());
  EXPECT_TRUE(start.isVisible());
}

TEST_F(Road, APastRaceDayOpensWithTheDaysHorseFile) {
  Q_EMIT start.pastRaceDayChosen(QStringLiteral("20200112.dbf"));
  ASSERT_TRUE(opener.window());
  // A past day is read from the day's horse file and a recent day from the racehorse file. The
  // second emit replaces the form and loads it afresh.
  EXPECT_EQ(opener.window()->session().source(), CardSource::DayHorseFile);
  // Another day from the start window loads the window afresh.
  Q_EMIT start.recentRaceDayChosen(0);
  ASSERT_TRUE(opener.window());
  EXPECT_EQ(opener.window()->session().source(), CardSource::RacehorseFile);
}

TEST_F(Road, ADayThatCannotBeOpenedLeavesTheStartWindowInUse) {
  // Without the day file the recent day cannot open: one check box appears, no form opens, and the
  // file is not recreated.
  fs::remove(dayFile());
  Q_EMIT start.recentRaceDayChosen(0);
  EXPECT_FALSE(opener.window());
  EXPECT_TRUE(start.isVisible());
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"出馬表ﾃﾞｰﾀﾁｪｯｸ"});
  EXPECT_FALSE(fs::exists(dayFile()));

  // A day whose slots cannot all be given a button stops with the error box.
  {
    auto file = RecordFile::openForWriting(dayFile(), RaceCardDayRecord::kSize);
    RaceCardDayRecord r;
    r.setText(RaceCardDayLayout::dayFlag, "1");
    // Slots 0 to 5 of day 1 are all flagged, more than can be given a button.
    for (int slot = 0; slot <= 5; ++slot) file.write(dayRecordNumber(slot, 1), r);
  }
  // Earlier boxes are cleared so titles() holds only the box from this open.
  p.ui.shown.clear();
  Q_EMIT start.pastRaceDayChosen(QStringLiteral("20200112.dbf"));
  EXPECT_FALSE(opener.window());
  EXPECT_TRUE(start.isVisible());
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
}

}  // namespace
}  // namespace gallopex
