/*
 * Drives a RaceCardSession over a registered race day and checks the card it publishes after each
 * selection, activation or display-mode change. The Session fixture opens recent day 0 and
 * activates once, so every test starts with race 1 of the first meeting built and shown. Helpers
 * rewrite single results or day records in place before the next selection, so each test can spoil
 * exactly one field and watch the outcome: Built, Cleared, Refused or Failed. Tests also check
 * what is written to disk as a side effect, such as the odds file of a run race and the absence of
 * files for keys that are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "masters/register_odds.h"
#include "racecard/race_card_session.h"
#include "results/results_run.h"
#include "storage/race_card_day_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/text.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;
using R = ResultsLayout;

struct Session : testing::RaceDayFixture {
  // Constructed from the fixture's program context before the constructor body runs, so the
  // session exists when the recent day is opened.
  RaceCardSession session{p.ctx};
  Session() {
    // Opening the day alone builds nothing; the activation that follows builds race 1, which is
    // the state every test below assumes.
    EXPECT_EQ(session.openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    EXPECT_TRUE(session.refreshOnActivate());
  }
  // The results file is named by venue, year, meeting and day ("04", "2020", "01", "02"), matching
  // the first ten characters of the race key "042020010201" the card reports.
  fs::path resultsFile() const { return resultsFilePath(p.ctx.folder, "0420200102"); }
  fs::path oddsFile(const char* venue = "04") const { return oddsFilePath(p.ctx.folder, venue, testing::kRaceDay); }
  void changeResults(int race, const TextField& field, std::string_view value) {
    // Reads, patches and rewrites one record, leaving the other races' records untouched, so the
    // change is seen only by the next build of that race.
    auto file = RecordFile::openForWriting(resultsFile(), R::size);
    ResultsRecord r;
    file.read(race, r);
    r.setText(field, value);
    file.write(race, r);
  }
  // The change is applied to the record as read, so a lambda only needs to set the field it
  // spoils.
  void changeDay(int record, const auto& change) {
    auto file = RecordFile::openForWriting(dayFile(), D::size);
    RaceCardDayRecord r;
    file.read(record, r);
    change(r);
    file.write(record, r);
  }
  // Record 1 of an odds file holds one column per race, indexed by race number, as get(..., race,
  // horse) below shows.
  OddsRecord storedOdds(const char* venue = "04") const {
    OddsRecord r;
    RecordFile::openForReading(oddsFile(venue), OddsLayout::size).read(1, r);
    return r;
  }
};

// Race 1 of meeting 0 has four runners over 1600, and a race that is shown enables the file and
// print commands together.
TEST_F(Session, TheFirstActivationShowsRaceOneOfTheChosenMeetingOnce) {
  const RaceCard& card = session.card();
  ASSERT_EQ(card.outcome, RaceCardOutcome::Built) << (card.error ? card.error->text() : "");
  EXPECT_EQ(card.raceKey(), "042020010201");
  const RaceCardStateCells& c = card.cells;
  EXPECT_EQ(c.raceIndex, "0");
  EXPECT_EQ(c.raceNo, "01");
  EXPECT_EQ(c.runnerCount, "4");
  EXPECT_EQ(c.distance, "1600");
  EXPECT_EQ(c.venueSlot, "0");
  EXPECT_EQ(card.visibleRows(), 4);
  EXPECT_EQ(card.boldRace, 0);
  EXPECT_TRUE(card.statusPanels);
  EXPECT_TRUE(card.commands.raceCardCsv);
  EXPECT_TRUE(card.commands.newspaperPrint);
  EXPECT_TRUE(card.commands.resultSheet);
  EXPECT_TRUE(card.commands.oddsButton);
  EXPECT_NE(session.shownRace(), nullptr);
  // Activating the window while a race is shown does nothing.
  EXPECT_EQ(session.refreshOnActivate(), nullptr);
  EXPECT_TRUE(p.ui.shown.empty());
}

// Race 1 has four payout lines; the ticker starts in state 1 with an empty line and fills on the
// first rotateTicker call.
TEST_F(Session, ARunRaceShowsItsPayoutsOnTheTickerOneLineATick) {
  const PayoutLineCells& pay = session.card().payouts;
  EXPECT_EQ(pay.lines, (std::array<std::string, 4>{"馬連 01-03", "ﾜｲﾄﾞ1 01-03", "ﾜｲﾄﾞ2 01-02", "ﾜｲﾄﾞ3 02-03"}));
  EXPECT_EQ(pay.amounts, (std::array<std::string, 4>{"1230円", "410円", "350円", "990円"}));
  EXPECT_TRUE(pay.tickerVisible);
  EXPECT_EQ(pay.tickerState, 1);
  EXPECT_EQ(pay.tickerLine, "");  // until the first tick
  EXPECT_TRUE(session.card().commands.predictionCsv);
  EXPECT_EQ(session.card().result.finish[0], 1);
  // The third runner's final odds field is five blanks, the form that the odds file test below
  // stores as scratched.
  EXPECT_EQ(session.card().result.finalOdds[2], "     ");

  std::vector<std::string> shown;
  // Five ticks over four lines: the fifth shows the first line again, so the rotation wraps rather
  // than stopping.
  for (int tick = 0; tick < 5; ++tick) {
    session.rotateTicker();
    shown.push_back(pay.tickerLine + " " + pay.tickerAmount);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"馬連 01-03 1230円", "ﾜｲﾄﾞ1 01-03 410円", "ﾜｲﾄﾞ2 01-02 350円",
                                             "ﾜｲﾄﾞ3 02-03 990円", "馬連 01-03 1230円"}));

  // A race without a quinella payout shows its bracket quinella on every tick.
  session.selectRace(1);
  // Race 2 has no quinella, so its bracket quinella fills all four lines and the ticker repeats
  // it.
  EXPECT_EQ(pay.lines, (std::array<std::string, 4>{"枠連 2-5", "枠連 2-5", "枠連 2-5", "枠連 2-5"}));
  EXPECT_EQ(pay.amounts[3], "740円");

  // A race not yet run right after: no lines, ticker off, no prediction CSV.
  const RaceCard& unrun = session.selectRace(2);
  ASSERT_EQ(unrun.outcome, RaceCardOutcome::Built);
  // Selecting race 3 reuses the same PayoutLineCells object, so the reference taken above now
  // reflects the unrun race.
  EXPECT_FALSE(pay.hasResult());
  EXPECT_FALSE(pay.tickerVisible);
  EXPECT_EQ(pay.tickerState, 0);
  EXPECT_FALSE(unrun.commands.predictionCsv);
  EXPECT_EQ(unrun.result.finish[0], 0);
  EXPECT_EQ(unrun.result.finalOdds[0], "");
}

// Building race 1 at activation wrote its final odds into the odds file of venue "04" for the race
// day.
TEST_F(Session, TheFinalOddsOfARunRaceAreStoredWithTheirRanksByTheSetting) {
  // Race 1's final odds 2.3, 15.0, scratched, 5.4 went into its column.
  OddsRecord odds = storedOdds();
  // The scratched runner's blank odds are stored as 999.9, which sorts it last: odds 2.3, 5.4,
  // 15.0, 999.9 give ranks 1, 2, 3, 4 to horses 1, 4, 2, 3.
  const float expected[] = {2.3f, 15.0f, 999.9f, 5.4f};
  const std::int16_t ranks[] = {1, 3, 4, 2};
  for (int h = 1; h <= 4; ++h) {
    EXPECT_FLOAT_EQ(odds.get(OddsLayout::winOdds, 1, h), expected[h - 1]) << h;
    EXPECT_EQ(odds.get(OddsLayout::popularity, 1, h), ranks[h - 1]) << h;
  }
  // Only race 1 has been built in this session, and race 2's column is still zero at this point.
  EXPECT_FLOAT_EQ(odds.get(OddsLayout::winOdds, 2, 1), 0.0f);
  // The card reads what the file holds. The 人 mark follows popularity; the
  // scratched runner (ranked 4th) has "・" and is never a favourite.
  EXPECT_EQ(session.card().odds.bytes(), odds.bytes());
  const auto& rows = session.card().contents.rows;
  const char* const marks[] = {"◎", "▲", "・", "○"};
  // The first character of each row's marks is the popularity mark; horse 3 keeps "・" even with a
  // rank, because it is scratched.
  for (std::size_t h = 0; h < 4; ++h) EXPECT_EQ(text::utf8Mid(rows[h].marks.text, 1, 1), marks[h]) << h + 1;

  // With the setting off a build never touches an odds file.
  fs::remove(oddsFile());
  // Clearing the odds setting after removing the file shows that a rebuild of the same run race
  // does not recreate it.
  p.ctx.globals.odds = 0;
  EXPECT_EQ(session.selectRace(0).outcome, RaceCardOutcome::Built);
  EXPECT_FALSE(fs::exists(oddsFile()));
  EXPECT_FALSE(session.card().commands.predictionCsv);
}

TEST_F(Session, RacesWithoutFinalOddsWriteNothing) {
  fs::remove(oddsFile());
  // Blanking every runner's final odds (five spaces each) in race 1's results record leaves the
  // build nothing to store.
  for (int h = 1; h <= 4; ++h) changeResults(1, {.offset = R::winOdds.at(1, h), .width = 5}, "     ");
  EXPECT_EQ(session.selectRace(0).outcome, RaceCardOutcome::Built);
  EXPECT_FALSE(fs::exists(oddsFile()));
}

TEST_F(Session, AResultsFileWithoutTheRacesOwnRecordMeansNotRun) {
  // Race 3 lies beyond the meeting's two results records.
  EXPECT_EQ(session.selectRace(2).outcome, RaceCardOutcome::Built);
  EXPECT_FALSE(session.card().payouts.tickerVisible);
  // Race 2's record now carries another race's key.
  changeResults(2, R::raceNo, "09");
  const RaceCard& card = session.selectRace(1);
  EXPECT_EQ(card.outcome, RaceCardOutcome::Built);
  EXPECT_FALSE(card.payouts.hasResult());
  EXPECT_FALSE(card.result.run);
}

TEST_F(Session, ARaceKeyThatIsNotTwelveDigitsClearsTheCardBeforeAnyPathIsMade) {
  // The race key of race 3 in meeting 0 is replaced by twelve characters containing a path
  // segment; the build must reject it before using it in a file name.
  changeDay(dayRecordNumber(0, 3), [](RaceCardDayRecord& r) { r.setText(D::raceKey, "04202001/../"); });
  // A snapshot of the results folder, compared after the build to show that no file was made from
  // the bad key.
  const auto before = testing::fileNames(p / "database\\sei_data");
  session.selectRace(0);  // a payout line to see it go
  const RaceCard& card = session.selectRace(2);
  EXPECT_EQ(card.outcome, RaceCardOutcome::Cleared);
  // A cleared card shows index "12" in its race index cell and no rows.
  EXPECT_EQ(card.cells.raceIndex, "12");
  EXPECT_EQ(card.visibleRows(), 0);
  EXPECT_FALSE(card.payouts.hasResult());
  EXPECT_FALSE(card.commands.raceCardCsv);
  EXPECT_EQ(testing::fileNames(p / "database\\sei_data"), before);
  EXPECT_TRUE(p.ui.shown.empty());
}

// Index 3 asks for a fourth race of a three-race meeting, which clears the card rather than
// failing.
TEST_F(Session, AMissingRaceIsClearedAndTheMeetingShowsRaceOneAtTheNextActivation) {
  ASSERT_TRUE(session.card().commands.predictionCsv);  // race 1 was run
  const RaceCard& card = session.selectRace(3);  // the meeting has three races
  EXPECT_EQ(card.outcome, RaceCardOutcome::Cleared);
  EXPECT_EQ(card.cells.raceIndex, "12");
  EXPECT_EQ(card.cells.runnerCount, "");
  // Cleared cells keep fixed placeholders: distance "0000", flags and slot "0", runner count
  // empty.
  EXPECT_EQ(card.cells.distance, "0000");
  EXPECT_EQ(card.cells.courseFlags, "0");
  EXPECT_EQ(card.cells.venueSlot, "0");
  EXPECT_EQ(card.boldRace, -1);
  // The bold race is dropped, but the bold meeting stays on meeting 0, which is why the next
  // activation can rebuild its race 1.
  EXPECT_EQ(session.boldMeeting(), 0);
  for (bool enabled : {card.commands.raceCardCsv, card.commands.oddsButton, card.commands.newspaperPrint,
                       card.commands.resultSheet, card.commands.oddsAnalysis, card.commands.courseAnalysis})
    EXPECT_FALSE(enabled);
  // The betting picks command stays enabled on a cleared card, unlike the race-specific commands
  // above.
  EXPECT_TRUE(card.commands.bettingPicks);
  // The prediction-result CSV covers every meeting of the day: a missing race leaves it as it was.
  EXPECT_TRUE(card.commands.predictionCsv);
  for (std::size_t k : {0u, 7u, 11u, 19u}) EXPECT_EQ(card.contents.picks[k], "");
  // The cleared comment is three full-width spaces, not an empty string.
  EXPECT_EQ(card.contents.comment, "　　　");
  ASSERT_TRUE(session.refreshOnActivate());
  EXPECT_EQ(session.card().raceKey(), "042020010201");
}

TEST_F(Session, AGradedRaceMeetingShowsRaceOneAndRefusesTheOthersWithoutABox) {
  // Meeting button 3 leads to the graded race, race 11 at venue "08" in slot 3, and the day's card
  // opens on it directly.
  const RaceCard& one = session.selectMeeting(3);
  ASSERT_EQ(one.outcome, RaceCardOutcome::Built);
  EXPECT_EQ(one.raceKey(), "082020010411");
  EXPECT_EQ(one.cells.venueSlot, "3");
  EXPECT_EQ(one.cells.venueDigit, "8");
  EXPECT_EQ(one.cells.raceNo, "11");
  // The graded buttons turn the odds button off before the build; the
  // picks of the graded race (an open race) turn it on again.
  EXPECT_TRUE(one.commands.oddsButton);

  // In this meeting only race index 0 builds; any other index is refused with a notice for the
  // caller to show.
  const RaceCard& two = session.selectRace(1);
  EXPECT_EQ(two.outcome, RaceCardOutcome::Refused);
  ASSERT_TRUE(two.notice);
  EXPECT_EQ(two.notice->text, "日曜日重賞レースは、レース選択ボタン [１] を選択してください。");
  EXPECT_EQ(two.notice->title, "出馬表");
  EXPECT_EQ(two.notice->icon, MessageIcon::Information);
  // A refused card is emptied like a cleared one, and the bold meeting stays on 3 for the next
  // activation.
  EXPECT_EQ(two.cells.raceIndex, "12");
  EXPECT_EQ(two.visibleRows(), 0);
  EXPECT_FALSE(two.commands.oddsButton);
  EXPECT_EQ(session.boldMeeting(), 3);
  EXPECT_TRUE(p.ui.shown.empty());  // the caller shows the notice, or not
  ASSERT_TRUE(session.refreshOnActivate());
  EXPECT_EQ(session.card().outcome, RaceCardOutcome::Built);
}

TEST_F(Session, AGradedRaceShowsTheOddsOfItsOwnRaceColumn) {
  // The graded race's odds live in the "08" file of the graded race day, in column 11, the race's
  // own number, not column 1.
  auto file = RecordFile::openForWriting(oddsFilePath(p.ctx.folder, "08", testing::kGradedRaceDay), OddsLayout::size);
  OddsRecord odds;
  odds.set(OddsLayout::winOdds, 11, 2, 3.5f);
  file.write(1, odds);
  file.close();
  const RaceCard& card = session.selectMeeting(3);
  EXPECT_FLOAT_EQ(card.odds.get(OddsLayout::winOdds, 11, 2), 3.5f);
  EXPECT_EQ(card.oddsEntryDayKey, testing::kGradedRaceDay);
}

TEST_F(Session, AnotherMeetingTakesItsSlotVenueAndDay) {
  // Meeting button 1 is venue "05" in slot 1, with two runners in its race 1.
  const RaceCard& card = session.selectMeeting(1);
  ASSERT_EQ(card.outcome, RaceCardOutcome::Built);
  EXPECT_EQ(card.raceKey(), "052020010201");
  EXPECT_EQ(card.cells.venueSlot, "1");
  EXPECT_EQ(card.cells.venueDigit, "5");
  EXPECT_EQ(card.visibleRows(), 2);
  EXPECT_EQ(session.meetingCaption(), "1回　中山　2日目");
}

TEST_F(Session, ADisplayModeRebuildsTheShownRaceAndOnlyChangesTheLegendWithoutOne) {
  EXPECT_EQ(session.legend(), initialLegend());
  // With a race shown, changing the mode rebuilds it and returns the rebuilt card; the legend text
  // changes with the mode.
  ASSERT_TRUE(session.setDisplayMode(DisplayMode::Vp));
  EXPECT_EQ(session.legend(), "馬場指数 ﾚｰｽ指数\nﾚﾍﾞﾙ ﾀｲﾑ差指数 VUNﾎﾟｲﾝﾄ");
  EXPECT_EQ(session.card().outcome, RaceCardOutcome::Built);
  session.selectRace(5);  // missing: no race shown
  // With no race shown (index 5 is missing), the mode and legend still change but nothing is
  // built, so nullptr is returned.
  EXPECT_EQ(session.setDisplayMode(DisplayMode::Conditions), nullptr);
  EXPECT_EQ(session.legend(), "回 場 日 ｺｰｽ Ｍ ｸﾗｽ 中週\n人気 着順 頭数 斤量");
  EXPECT_EQ(session.displayMode(), DisplayMode::Conditions);
}

TEST_F(Session, AFailedBuildClearsTheCardReportsItsErrorAndIsNotRetriedOnActivation) {
  // A non-digit in race 1's first quinella payout field makes the build fail with error 13.
  changeResults(1, R::quinellaPayout1, "12a4567");
  const RaceCard& card = session.selectRace(0);
  ASSERT_EQ(card.outcome, RaceCardOutcome::Failed);
  ASSERT_TRUE(card.error);
  EXPECT_EQ(card.error->number(), 13);
  EXPECT_EQ(card.visibleRows(), 0);
  // A failed card shows race index "0", unlike the "12" of a cleared card, and no rows.
  EXPECT_EQ(card.cells.raceIndex, "0");
  EXPECT_EQ(card.boldRace, -1);
  EXPECT_FALSE(card.payouts.hasResult());
  for (bool enabled : {card.commands.raceCardCsv, card.commands.oddsButton, card.commands.newspaperPrint,
                       card.commands.resultSheet, card.commands.predictionCsv})
    EXPECT_FALSE(enabled);
  EXPECT_EQ(session.shownRace(), nullptr);
  // A failure leaves no shown race, yet activation does not retry it, so the error is reported
  // once.
  EXPECT_EQ(session.refreshOnActivate(), nullptr);
  EXPECT_TRUE(p.ui.shown.empty());
  // The next race builds as usual.
  EXPECT_EQ(session.selectRace(2).outcome, RaceCardOutcome::Built);
}

// The odds notices are never cleared: a build that fails while composing
// the rows leaves them as the card before showed them.
TEST_F(Session, AFailedBuildLeavesTheOddsNoticesAsTheyStood) {
  // Runner 1 of race 2 is given bracket digit "9", beyond the eight brackets, which fails the
  // build with error 9 while rows are composed.
  changeDay(dayRecordNumber(0, 2), [](RaceCardDayRecord& r) { r.setText(D::runnerFlag435, 1, "9"); });
  // Race 3 is built first so that both odds notices are visible before the failure.
  const RaceCard& shown = session.selectRace(2);  // race 3: no odds stored, both notices shown
  ASSERT_EQ(shown.outcome, RaceCardOutcome::Built);
  ASSERT_TRUE(shown.contents.oddsNoticeVisible);
  ASSERT_TRUE(shown.contents.longshotNoticeVisible);
  const RaceCard& card = session.selectRace(1);  // race 2, runner 1 in bracket 9: error 9
  ASSERT_EQ(card.outcome, RaceCardOutcome::Failed);
  EXPECT_EQ(card.error->number(), 9);
  EXPECT_TRUE(card.contents.oddsNoticeVisible);
  EXPECT_TRUE(card.contents.longshotNoticeVisible);
}

TEST_F(Session, AMeetingThatCannotBeReadFailsWithoutRetryingOnActivation) {
  // Without the day file, selecting meeting 1 fails with error 53, and reading does not create the
  // file.
  fs::remove(dayFile());
  const RaceCard& card = session.selectMeeting(1);
  EXPECT_EQ(card.outcome, RaceCardOutcome::Failed);
  ASSERT_TRUE(card.error);
  EXPECT_EQ(card.error->number(), 53);
  EXPECT_FALSE(fs::exists(dayFile()));
  EXPECT_EQ(session.refreshOnActivate(), nullptr);
}

TEST_F(Session, TheClearOnlyIndexEmptiesPicksAndCommentAlone) {
  // Index 12 is no race: it only empties picks and comment, keeps race index "0" and the four rows
  // of race 1, and leaves nothing for activation to rebuild.
  const RaceCard& card = session.selectRace(12);
  EXPECT_EQ(card.outcome, RaceCardOutcome::Cleared);
  EXPECT_EQ(card.cells.raceIndex, "0");
  EXPECT_EQ(card.visibleRows(), 4);
  EXPECT_EQ(card.contents.comment, "　　　");
  EXPECT_EQ(session.refreshOnActivate(), nullptr);
}

TEST_F(Session, RowHighlightsToggleAndGoWithTheNextCard) {
  // Highlights are toggled by runner number, so runner 2 sets element 1; a second toggle of the
  // same runner clears it.
  session.toggleRowHighlight(2);
  EXPECT_TRUE(session.card().rowHighlights[1]);
  // Toggling runner 0 leaves element 1 as it was.
  session.toggleRowHighlight(0);
  session.toggleRowHighlight(2);
  EXPECT_FALSE(session.card().rowHighlights[1]);
  session.toggleRowHighlight(3);
  // Selecting another race starts a new card without the earlier highlights.
  session.selectRace(1);
  EXPECT_FALSE(session.card().rowHighlights[2]);
}

TEST_F(Session, EveryChangeOfTheCardIsReported) {
  int changes = 0;
  // The listener is called once for each of the three changes below: a race, a meeting and a
  // highlight.
  session.setChangeListener([&] { ++changes; });
  session.selectRace(1);
  session.selectMeeting(1);
  session.toggleRowHighlight(1);
  EXPECT_EQ(changes, 3);
}

TEST_F(Session, TheOddsEntryTakesTheShownRace) {
  session.selectMeeting(1);
  // The odds entry context is taken from the race currently shown, here race 1 of venue "05" with
  // two runners.
  const OddsEntryContext c = session.oddsEntryContext();
  EXPECT_EQ(c.meetingCaption, "1回　中山　2日目");
  EXPECT_EQ(c.raceKey, "052020010201");
  EXPECT_EQ(c.raceDate, testing::kRaceDay);
  EXPECT_EQ(c.runnerCount, 2);
  session.selectRace(4);
  // After selecting a missing race, the context reports zero runners.
  EXPECT_EQ(session.oddsEntryContext().runnerCount, 0);
}

}  // namespace
}  // namespace gallopex
