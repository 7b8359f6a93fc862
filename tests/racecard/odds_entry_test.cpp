/*
 * Tests OddsEntry, the model behind the keyboard odds window: key filtering, entry horse by horse,
 * stepping back and forward, ranking and storing one race's odds in a venue day's odds file,
 * reloading stored odds, and taking final odds from the results. The Entry fixture shows the day's
 * first race once through a session before any test builds an entry. The helpers read record 1 of
 * a venue's odds file and type a list of values, expecting each one to be taken.
 */
#include "racecard/odds_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "masters/register_odds.h"
#include "results/results_run.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::kRaceDay;

struct Entry : testing::RaceDayFixture {
  Entry() {
    // Race 1 of 東京 shown once: its final odds are stored.
    RaceCardSession session(p.ctx);
    session.openRecentDay(0);
    EXPECT_TRUE(session.refreshOnActivate());
  }
  // Race 1 of 東京 (4 runners, run) unless said otherwise.
  OddsEntryContext race{.meetingCaption = "1回　東京　2日目", .raceKey = "042020010201", .raceDate = kRaceDay,
                        .runnerCount = 4};
  // Venue "04" is the default; the folder and race day come from the fixture.
  fs::path oddsFile(const char* venue = "04") const { return oddsFilePath(p.ctx.folder, venue, kRaceDay); }
  OddsRecord stored(const char* venue = "04") const {
    OddsRecord r;
    // Record 1 is read with the layout's record size; these tests find every race column of the
    // day in that record.
    RecordFile::openForReading(oddsFile(venue), OddsLayout::size).read(1, r);
    return r;
  }
  void typeAll(OddsEntry& e, const std::vector<std::string>& values) {
    for (const auto& v : values) EXPECT_EQ(e.enter(v), OddsEntry::Entered::Taken) << v;
  }
};

TEST(OddsEntryKeys, OnlyDigitsPointBackspaceAndEnterPass) {
  // Accepted codes are digits, the point, 8 for backspace and 13 for Enter; 27, 0, letters, minus,
  // space and comma are refused.
  for (int key : {int{'0'}, int{'5'}, int{'9'}, int{'.'}, 8, 13}) EXPECT_TRUE(OddsEntry::acceptsKey(key)) << key;
  for (int key : {int{'a'}, int{'-'}, int{' '}, int{','}, 27, 0}) EXPECT_FALSE(OddsEntry::acceptsKey(key)) << key;
}

TEST_F(Entry, EnterFillsHorseAfterHorseAndTheLastEnablesStoring) {
  OddsEntry e(p.ctx.folder, race, false);
  EXPECT_EQ(e.headerRaceText(), "01R 4頭立");
  EXPECT_EQ(e.currentHorse(), 1);
  EXPECT_FALSE(e.storeEnabled());
  // Empty text and a value with no digit before the point are ignored without moving to the next
  // horse.
  EXPECT_EQ(e.enter(""), OddsEntry::Entered::Ignored);
  EXPECT_EQ(e.enter(".5"), OddsEntry::Entered::Ignored);
  typeAll(e, {"3.1", "12", "999.9"});
  EXPECT_EQ(e.currentHorse(), 4);
  EXPECT_TRUE(e.typingEnabled());
  // The last horse's value keeps the entry on horse 4, but it ends typing and enables storing.
  typeAll(e, {"7.4"});
  EXPECT_EQ(e.currentHorse(), 4);
  EXPECT_FALSE(e.typingEnabled());
  EXPECT_TRUE(e.storeEnabled());
  EXPECT_EQ(e.oddsText(2), "12");
}

TEST_F(Entry, AValueIsCheckedWhenEnteredAndCanBeCorrectedBySteppingBack) {
  OddsEntry e(p.ctx.folder, race, false);
  typeAll(e, {"3.1"});
  // A value that is not a number leaves the entry on horse 2 with an empty cell.
  EXPECT_EQ(e.enter("1.2.3"), OddsEntry::Entered::NotANumber);
  EXPECT_EQ(e.currentHorse(), 2);
  EXPECT_EQ(e.oddsText(2), "");
  typeAll(e, {"4", "5", "6"});
  EXPECT_FALSE(e.typingEnabled());
  // After the last value the entry is still on horse 4, so two steps back reach horse 2 and
  // re-enable typing.
  e.stepBack();
  e.stepBack();
  EXPECT_EQ(e.currentHorse(), 2);
  EXPECT_TRUE(e.typingEnabled());
  typeAll(e, {"4.4"});
  EXPECT_EQ(e.oddsText(2), "4.4");
  EXPECT_EQ(e.currentHorse(), 3);
  e.stepForward();
  EXPECT_EQ(e.currentHorse(), 4);
  EXPECT_TRUE(e.storeEnabled());
  // Stepping forward stops at the last horse.
  e.stepForward();
  EXPECT_EQ(e.currentHorse(), 4);
}

TEST_F(Entry, SteppingForwardToTheLastHorseEnablesStoring) {
  OddsEntry e(p.ctx.folder, race, false);
  e.stepForward();
  e.stepForward();
  EXPECT_FALSE(e.storeEnabled());
  e.stepForward();
  EXPECT_TRUE(e.storeEnabled());
  e.stepBack();
  EXPECT_EQ(e.currentHorse(), 3);
}

TEST_F(Entry, StoringRanksTheTypedOddsAndLeavesRunnersWithoutOddsUnranked) {
  fs::remove(oddsFile());
  OddsEntry e(p.ctx.folder, race, false);
  typeAll(e, {"5.5"});
  // Horse 2 is skipped without a value; it is stored as 0 and given rank 0.
  e.stepForward();  // horse 2 stays empty
  typeAll(e, {"999.9", "2.2"});
  e.store();
  const OddsRecord r = stored();
  const float odds[] = {5.5f, 0.0f, 999.9f, 2.2f};
  // 2.2 is the lowest value, so it ranks 1, then 5.5 ranks 2 and 999.9 ranks 3.
  const std::int16_t ranks[] = {2, 0, 3, 1};
  for (int h = 1; h <= 4; ++h) {
    EXPECT_FLOAT_EQ(r.get(OddsLayout::winOdds, 1, h), odds[h - 1]) << h;
    EXPECT_EQ(r.get(OddsLayout::popularity, 1, h), ranks[h - 1]) << h;
  }
}

TEST_F(Entry, StoringStartsFromTheVenueDaysOwnRecordReadAfresh) {
  // 東京 holds race 1's final odds; 中山 has no odds file yet.
  ASSERT_TRUE(fs::exists(oddsFile("04")));
  const OddsRecord tokyo = stored("04");
  OddsEntry e(p.ctx.folder, {.meetingCaption = "1回　中山　2日目", .raceKey = "052020010201", .raceDate = kRaceDay,
                             .runnerCount = 2},
              false);
  typeAll(e, {"1.8", "2.6"});
  e.store();
  const OddsRecord nakayama = stored("05");
  EXPECT_FLOAT_EQ(nakayama.get(OddsLayout::winOdds, 1, 2), 2.6f);
  // Horse 3 is beyond the two runners and race 2 was never entered, so both stay 0 in the new
  // file.
  EXPECT_FLOAT_EQ(nakayama.get(OddsLayout::winOdds, 1, 3), 0.0f);
  for (int h = 1; h <= 4; ++h) EXPECT_FLOAT_EQ(nakayama.get(OddsLayout::winOdds, 2, h), 0.0f);
  // The other venue's file is left byte for byte unchanged.
  EXPECT_EQ(stored("04").bytes(), tokyo.bytes());

  // Storing race 2 of 東京 keeps race 1's column as the file holds it now.
  OddsEntry two(p.ctx.folder, {.meetingCaption = "", .raceKey = "042020010202", .raceDate = kRaceDay, .runnerCount = 3},
                false);
  typeAll(two, {"4", "3", "2"});
  two.store();
  // 15.0 is race 1's stored final odds for horse 2, and value 2 makes horse 3 rank 1 in race 2.
  EXPECT_FLOAT_EQ(stored("04").get(OddsLayout::winOdds, 1, 2), 15.0f);
  EXPECT_EQ(stored("04").get(OddsLayout::popularity, 2, 3), 1);
}

TEST_F(Entry, AStoreThatFailsWritesNothing) {
  fs::remove(oddsFile());
  fs::create_directory(oddsFile());  // the odds file cannot be opened
  OddsEntry e(p.ctx.folder, race, false);
  typeAll(e, {"1", "2", "3", "4"});
  EXPECT_THROW(e.store(), vb::Error);
  // The throw leaves the directory in place, so nothing was written over it.
  EXPECT_TRUE(fs::is_directory(oddsFile()));
}

TEST_F(Entry, ReloadShowsTheStoredOddsAndLeavesCellsWithoutThem) {
  OddsEntry e(p.ctx.folder, race, false);
  e.reload();
  // Reloaded values print without a trailing ".0", so 15 appears as "15".
  EXPECT_EQ(e.oddsText(1), "2.3");
  EXPECT_EQ(e.oddsText(2), "15");
  EXPECT_EQ(e.oddsText(3), "999.9");
  OddsEntry none(p.ctx.folder, {.meetingCaption = "", .raceKey = "052020010201", .raceDate = kRaceDay, .runnerCount = 2},
                 false);
  typeAll(none, {"3.3"});
  // Reloading when the venue has no odds file keeps the typed cells and creates no file.
  none.reload();
  EXPECT_EQ(none.oddsText(1), "3.3");
  EXPECT_EQ(none.oddsText(2), "");
  EXPECT_FALSE(fs::exists(oddsFile("05")));
}

TEST_F(Entry, FinalOddsComeFromTheResultsOrTheEntrySaysTheRaceWasNotRun) {
  OddsEntry e(p.ctx.folder, race, true);
  EXPECT_TRUE(e.finalOddsShown());
  EXPECT_EQ(e.takeFinalOdds(), OddsEntry::FinalOdds::Taken);
  EXPECT_EQ(e.oddsText(1), "2.3");
  // Final odds keep one decimal place, so they read "15.0" where a reload shows "15".
  EXPECT_EQ(e.oddsText(2), "15.0");
  EXPECT_EQ(e.oddsText(3), "999.9");
  EXPECT_EQ(e.oddsText(4), "5.4");
  EXPECT_TRUE(e.storeEnabled());

  OddsEntry unrun(p.ctx.folder, {.meetingCaption = "", .raceKey = "052020010201", .raceDate = kRaceDay, .runnerCount = 2},
                  true);
  typeAll(unrun, {"6.1"});
  // For a race with no results the entry reports NotRun, leaves the typed cells as they are and
  // keeps storing off.
  EXPECT_EQ(unrun.takeFinalOdds(), OddsEntry::FinalOdds::NotRun);
  EXPECT_EQ(unrun.oddsText(1), "6.1");
  EXPECT_EQ(unrun.oddsText(2), "");
  EXPECT_FALSE(unrun.storeEnabled());
}

TEST_F(Entry, AnUnreadableFinalOddsLeavesEveryCellAsItWas) {
  {
    auto file = RecordFile::openForWriting(resultsFilePath(p.ctx.folder, "0420200102"), ResultsLayout::size);
    ResultsRecord r;
    file.read(1, r);
    r.setText(ResultsLayout::winOdds, 4, "0x054");
    file.write(1, r);
  }
  OddsEntry e(p.ctx.folder, race, true);
  typeAll(e, {"9.9"});
  // Horse 4's text is not a number, so taking the final odds throws before any cell changes.
  EXPECT_THROW(e.takeFinalOdds(), vb::Error);
  EXPECT_EQ(e.oddsText(1), "9.9");
  EXPECT_EQ(e.oddsText(2), "");
  EXPECT_FALSE(e.storeEnabled());
}

}  // namespace
}  // namespace gallopex
