/*
 * Tests how a RaceCardSession opens a race day from a recent-day button or from a past day's file
 * name. It checks the meeting buttons' captions, slots and enabled states, the source of horse
 * records, the bold meeting and the state cells that result. Refused openings are tested on a
 * fresh program for each spoiled day file, so one case cannot affect another, and they must leave
 * the file as found. A fixture helper rewrites a day file into the layout where slots have no gap,
 * so the graded race can be found when it is not in slot 3.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "racecard/race_card_session.h"
#include "storage/race_card_day_record.h"
#include "storage/record_file.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;
using testing::kRaceDay;

struct Opening : testing::RaceDayFixture {
  // The fixture opens no day, so each test starts from the session's unopened state.
  RaceCardSession session{p.ctx};

  // Moves the first record of a venue slot to another (the layout of days
  // registered by earlier versions, with gapless slots).
  void moveSlot(int from, int to) {
    // Each slot holds twelve race records; for each race, the record is copied to the target slot
    // and the source is then blanked, so the meeting appears in exactly one slot.
    auto file = RecordFile::openForWriting(dayFile(), D::size);
    RaceCardDayRecord r;
    for (int race = 1; race <= 12; ++race) {
      file.read(dayRecordNumber(from, race), r);
      file.write(dayRecordNumber(to, race), r);
      r.clear();
      file.write(dayRecordNumber(from, race), r);
    }
  }
};

TEST_F(Opening, ARecentDayGivesTheMeetingButtonsTheirMeetingsAndSlots) {
  EXPECT_EQ(p.ctx.start.venueButtons[0], "東京");
  const RaceDayOpening o = session.openRecentDay(0);
  ASSERT_EQ(o.outcome, DayOpeningOutcome::Opened);
  const MeetingButtons& b = session.meetingButtons();
  // The captions of the two regular meetings come from the day itself, while the graded race's
  // button keeps its venue caption "札幌".
  EXPECT_EQ(b[0].caption, "1回　東京　2日目");
  EXPECT_EQ(b[1].caption, "1回　中山　2日目");
  EXPECT_EQ(b[3].caption, "札幌");
  // The graded race sits in slot 3 although the day has two regular meetings.
  EXPECT_EQ(b[0].slot, 0);
  EXPECT_EQ(b[1].slot, 1);
  EXPECT_EQ(b[3].slot, 3);
  for (int k : {0, 1, 3}) EXPECT_TRUE(b[static_cast<std::size_t>(k)].enabled) << k;
  for (int k : {2, 4, 5}) {
    EXPECT_FALSE(b[static_cast<std::size_t>(k)].enabled) << k;
    EXPECT_EQ(b[static_cast<std::size_t>(k)].caption, "") << k;
  }
  // Opening makes meeting 0 bold but builds no race: race index is "12", and race-specific
  // commands such as the race card CSV stay off.
  EXPECT_EQ(session.boldMeeting(), 0);
  EXPECT_EQ(session.source(), CardSource::RacehorseFile);
  const RaceCardStateCells& c = session.cells();
  EXPECT_EQ(c.dayKey, kRaceDay);
  EXPECT_EQ(c.venueSlot, "0");
  EXPECT_EQ(c.venueDigit, "4");
  EXPECT_EQ(c.meetingNo, "01");
  EXPECT_EQ(c.meetingDay, "02");
  EXPECT_EQ(c.raceIndex, "12");
  EXPECT_TRUE(session.card().commands.bettingPicks);
  EXPECT_FALSE(session.card().commands.raceCardCsv);
}

TEST_F(Opening, APastDayReadsTheDaysOwnHorseFileAndARecentButtonItsMeeting) {
  // A past day is named by its file name and reads the horse file stored with that day rather than
  // the master racehorse file.
  ASSERT_EQ(session.openPastDay("20200112.dbf").outcome, DayOpeningOutcome::Opened);
  EXPECT_EQ(session.source(), CardSource::DayHorseFile);
  EXPECT_EQ(session.boldMeeting(), 0);
  EXPECT_EQ(session.cells().venueDigit, "4");

  // A later recent-card pick starts afresh, with the master racehorse file.
  ASSERT_EQ(session.openRecentDay(3).outcome, DayOpeningOutcome::Opened);
  EXPECT_EQ(session.source(), CardSource::RacehorseFile);
  EXPECT_EQ(session.boldMeeting(), 3);
  EXPECT_EQ(session.cells().venueSlot, "3");
  EXPECT_EQ(session.cells().venueDigit, "8");
  EXPECT_EQ(session.cells().meetingNo, "01");
  EXPECT_EQ(session.cells().meetingDay, "04");
}

TEST(OpeningRefused, ADayThatCannotBeShownIsRefusedAndNoFileIsCreated) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& day);
    bool past;
    const char* title;
  };
  const Case cases[] = {
      {"missing", [](const fs::path& d) { fs::remove(d); }, false, "出馬表ﾃﾞｰﾀﾁｪｯｸ"},
      {"missing", [](const fs::path& d) { fs::remove(d); }, true, "出馬表ﾃﾞｰﾀﾁｪｯｸ"},
      {"empty", [](const fs::path& d) { fs::resize_file(d, 0); }, false, "出馬表ﾃﾞｰﾀﾁｪｯｸ"},
      {"empty", [](const fs::path& d) { fs::resize_file(d, 0); }, true, "出馬表ﾃﾞｰﾀﾁｪｯｸ"},
      {"no meeting", [](const fs::path& d) { fs::resize_file(d, 0), fs::resize_file(d, 8097 * 24); }, true,
       "出馬表ﾃﾞｰﾀﾁｪｯｸ"},
      {"older layout", [](const fs::path& d) { fs::resize_file(d, 8097 * 61 + 1); }, true, "Ver不一致"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.past ? " past" : " recent"));
    // Each case gets a fresh program and day so that removing or truncating the file in one case
    // does not affect the next.
    testing::ProgramFixture p;
    testing::registerRaceDay(p);
    const fs::path day = p.ctx.folder / "database\\deumadata\\20200112.dbf";
    c.spoil(day);
    RaceCardSession s(p.ctx);
    const RaceDayOpening o = c.past ? s.openPastDay("20200112.dbf") : s.openRecentDay(0);
    EXPECT_EQ(o.outcome, DayOpeningOutcome::Refused);
    ASSERT_TRUE(o.notice);
    EXPECT_EQ(o.notice->title, c.title);
    // The refused opening must not create the day file: it exists afterwards only where the case
    // did not remove it.
    EXPECT_EQ(fs::exists(day), std::string(c.what) != "missing");
    // A refused day leaves no meeting bold, and the notice is returned rather than shown.
    EXPECT_EQ(s.boldMeeting(), -1);
    EXPECT_TRUE(p.ui.shown.empty());
  }
}

TEST_F(Opening, AButtonWithoutADayDoesNothing) {
  // Buttons 2 and 6 have no day behind them, so pressing them is ignored without a notice.
  EXPECT_EQ(session.openRecentDay(2).outcome, DayOpeningOutcome::Ignored);
  EXPECT_EQ(session.openRecentDay(6).outcome, DayOpeningOutcome::Ignored);
  // A past-day name that is no day is refused before a path is made of it.
  EXPECT_EQ(session.openPastDay("../../x.dbf").outcome, DayOpeningOutcome::Refused);
}

TEST_F(Opening, AGradedRaceInTheSlotAfterTwoMeetingsIsReachedThroughItsButton) {
  // Days registered without gaps keep the graded race in slot 2.
  moveSlot(3, 2);
  ASSERT_EQ(session.openPastDay("20200112.dbf").outcome, DayOpeningOutcome::Opened);
  EXPECT_EQ(session.meetingButtons()[3].caption, "札幌");
  EXPECT_EQ(session.meetingButtons()[3].slot, 2);
  EXPECT_FALSE(session.meetingButtons()[2].enabled);
  const RaceCard& card = session.selectMeeting(3);
  ASSERT_EQ(card.outcome, RaceCardOutcome::Built);
  EXPECT_EQ(card.cells.venueSlot, "2");
  EXPECT_EQ(card.raceKey(), "082020010411");
  EXPECT_EQ(card.cells.meetingNo, "01");
  EXPECT_EQ(card.cells.venueDigit, "8");
}

TEST_F(Opening, APastDayWithOnlyAGradedRaceOpensOnIt) {
  for (int slot : {0, 1}) {
    auto file = RecordFile::openForWriting(dayFile(), D::size);
    RaceCardDayRecord empty;
    // Blanking all twelve records of slots 0 and 1 leaves only the graded race, so the past day
    // opens with meeting 3 bold.
    for (int race = 1; race <= 12; ++race) file.write(dayRecordNumber(slot, race), empty);
  }
  ASSERT_EQ(session.openPastDay("20200112.dbf").outcome, DayOpeningOutcome::Opened);
  EXPECT_EQ(session.boldMeeting(), 3);
  ASSERT_TRUE(session.refreshOnActivate());
  EXPECT_EQ(session.card().raceKey(), "082020010411");
}

}  // namespace
}  // namespace gallopex
