/*
 * Tests the prediction-result export: how one race's picks are scored against its quinella or
 * bracket-quinella result, how the return rate is written, and the day-wide CSV written through a
 * fake race-card driver. scoredFields builds a sketched card and payouts, runs scoreRace and
 * predictionRow on them, and trims the row to its middle fields. The export tests fill a
 * fabricated day and call exportPredictionResults. They read the Shift-JIS file back as UTF-8
 * lines, then check the blocks, the error boxes, the calls the driver recorded and that the busy
 * flag ends cleared.
 */
#include "exports/prediction_results.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fabricated_day.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::FakeRaceCardDriver;
using testing::RaceSketch;

// Fields 2 to 11 of the race row of one race.
std::string scoredFields(const RaceSketch& race) {
  const CardContents card = testing::sketchCard("1回札幌3日", 1, race);
  const auto payouts = testing::sketchPayouts(race);
  // The row is built as race 1, with the runner count passed as text.
  const std::string row = predictionRow(1, scoreRace(card, payouts), payouts, std::to_string(race.runners));
  // first is the index just after the first comma, so the race label is dropped.
  const auto first = row.find(',') + 1;
  // The cut stops before the last comma, which drops field 12; the row "12R,0,,0,,0,,,,,," leaves
  // "0,,0,,0,,,,,".
  return row.substr(first, row.rfind(',') - first);
}

TEST(PredictionScore, FlowBoxAndLongshotAgainstTheQuinella) {
  // One pick order shared by the cases; only the sketch's longshot cells and result change between
  // them.
  const std::vector<int> p{3, 8, 5, 1, 12, 7, 10};
  struct Case {
    RaceSketch race;
    std::string fields;
  } cases[] = {
      {{16, p, {}, "馬連 03-05", 1230}, "1230,6,1230,6,0,,馬連 03-05,1230円,△,＋"},
      {{16, p, {}, "馬連 05-08", 1230}, "0,6,1230,6,0,,馬連 05-08,1230円,＋,・"},
      {{16, p, {14}, "馬連 03-14", 1230}, "0,6,0,6,1230,1,馬連 03-14,1230円,△,・"},
      {{16, p, {}, "馬連 03-14", 1230}, "0,6,0,6,0,,馬連 03-14,1230円,△,・"},
      {{16, p, {14, 16}, "馬連 14-16", 1230}, "0,6,0,6,0,0,馬連 14-16,1230円,・,◎"},
      // A later longshot cell that matches decides: 14 pairs with the pick
      // 5, but 5 does not pair with a pick 14.
      {{16, p, {14, 9, 5}, "馬連 05-14", 800}, "0,6,0,6,0,0,馬連 05-14,800円,＋,・"},
      {{16, p, {5, 14}, "馬連 05-14", 800}, "0,6,0,6,800,1,馬連 05-14,800円,＋,・"},
      {{16, {}, {14}, "馬連 03-05", 1230}, "0,,0,,0,,馬連 03-05,1230円,,"},
      {{16, p, {}, "", 0}, "0,,0,,0,,,,,"},
  };
  // Streaming the result text names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(scoredFields(c.race), c.fields) << c.race.result;
}

// By these cases, the flow is the first pick paired with each later pick, and the box is every
// pair among the first four picks. Five picks {3,8,1,2,5} make 4 flow tickets that include 3-5,
// and 6 box tickets that leave out 5.
TEST(PredictionScore, TicketsAreThoseThePicksMake) {
  struct Case {
    std::vector<int> picks;
    std::string fields;
  } cases[] = {
      {{3, 5}, "1230,1,1230,1"},
      {{3, 8, 5}, "1230,2,1230,3"},
      {{8, 3, 5, 1}, "0,3,1230,6"},
      {{3, 8, 1, 2, 5}, "1230,4,0,6"},
      {{3}, "0,0,0,0"},
  };
  // Only the leading fields are compared, as many characters as the expected text has.
  for (const auto& c : cases)
    EXPECT_EQ(scoredFields({16, c.picks, {}, "馬連 03-05", 1230}).substr(0, c.fields.size()), c.fields);
}

TEST(PredictionScore, BracketQuinellaPicksAreComparedAsBrackets) {
  // Sixteen runners, two to a bracket: horses 5 and 6 are bracket 3, 9 and
  // 10 bracket 5. The result 枠連 3-5 is no pair of the horse numbers 3 and 5.
  EXPECT_EQ(scoredFields({16, {5, 10, 1}, {}, "枠連 3-5", 640}).substr(0, 14), "640,2,640,3,0,");
  // As horses, 3 and 5 fall in brackets 2 and 3, so no ticket is 3-5: nothing is paid, but the
  // counts stay 2 and 3.
  EXPECT_EQ(scoredFields({16, {3, 5, 1}, {}, "枠連 3-5", 640}).substr(0, 8), "0,2,0,3,");
  // Two picks of one bracket make one ticket.
  EXPECT_EQ(scoredFields({16, {5, 9, 10}, {}, "枠連 3-5", 640}).substr(0, 10), "640,1,640,");
  // Picks 5, 6 and 10 are brackets 3, 3 and 5. The flow makes 3-3 and 3-5, and the box's three
  // pairs fall to the same two tickets, so both counts are 2 and both pay the 3-3 result.
  EXPECT_EQ(scoredFields({16, {5, 6, 10}, {}, "枠連 3-3", 900}).substr(0, 12), "900,2,900,2,");
  // A small field: the bracket is the horse number.
  EXPECT_EQ(scoredFields({8, {3, 6, 1}, {}, "枠連 3-6", 340}).substr(0, 12), "340,2,340,3,");
}

TEST(PredictionScore, ReturnRateInTheGeneralForm) {
  // 1230 over 72 tickets is written with 15 significant digits and no trailing zeros.
  EXPECT_EQ(returnRateText(1230, 72), "17.0833333333333%");
  EXPECT_EQ(returnRateText(0, 72), "0%");
  // A whole rate gets no decimal point: 1230 / 6 gives 205.
  EXPECT_EQ(returnRateText(1230, 6), "205%");
  // Zero tickets give "0%" rather than a division by zero.
  EXPECT_EQ(returnRateText(0, 0), "0%");
  EXPECT_EQ(returnRateText(100000, 3), "33333.3333333333%");
}

// Each test starts from a fresh program folder and a fake driver holding the fabricated day under
// kDayKey.
struct PredictionExport : ::testing::Test {
  testing::ProgramFixture fx;
  FakeRaceCardDriver session{fx.ui, testing::kDayKey};
  PredictionExport() { testing::fillDay(session); }
  fs::path file() { return fx / "Csv&Trov\\20050723res.csv"; }
  // Every line of the file is expected to end with CR LF; the text is decoded from Shift-JIS
  // before it is split.
  std::vector<std::string> lines() {
    const std::string text = text::sjisToUtf8(testing::readFile(file()));
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
};

TEST_F(PredictionExport, ScoresEveryRaceOfTheDayAsTheGoldenFile) {
  // The export starts from meeting 1, race 7 on show, so the checks below prove the view is put
  // back afterwards.
  session.show(1, 6);
  ASSERT_TRUE(exportPredictionResults(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_FALSE(fx.ui.busy);
  testing::expectGoldenFile(file(), "exports", "20050723res.csv");
  const auto l = lines();
  ASSERT_EQ(l.size(), 45u) << "three blocks of 15 lines";
  // 札幌: totals beyond 16 bits; 小倉 without results: no tickets, 0%.
  EXPECT_EQ(l[13], "合計,37290,33,41070,38");
  EXPECT_EQ(l[43], "合計,0,0,0,0");
  EXPECT_EQ(l[44], "回収率,,0%,,0%");
  // 新潟 has eleven races: its twelfth row is empty.
  EXPECT_EQ(l[27], "12R,0,,0,,0,,,,,,");
  // Each of the three meeting buttons is pressed and then races 0 to 11 are built; a last press of
  // button 0 restores the view.
  std::vector<std::string> expected;
  for (int k = 0; k < 3; ++k) {
    expected.push_back("button " + std::to_string(k));
    for (int r = 0; r < 12; ++r) expected.push_back("build " + std::to_string(r));
  }
  expected.push_back("button 0");
  EXPECT_EQ(session.calls, expected);
  EXPECT_EQ(session.state().venueSlot, "0");
  EXPECT_EQ(session.state().raceIndex, "0");
}

TEST_F(PredictionExport, OnlyTheMeetingsOfTheDayGetABlock) {
  // With meeting 1 emptied only two blocks remain, and the second one belongs to 小倉.
  session.meetings[1] = {};
  session.show(0, 0);
  ASSERT_TRUE(exportPredictionResults(fx.ctx, session));
  const auto l = lines();
  ASSERT_EQ(l.size(), 30u);
  EXPECT_EQ(l[15], "2回　小倉　4日目,流し,点数,ＢＯＸ,点数,穴,点数,結果,配当");
}

TEST_F(PredictionExport, BlocksFollowTheMeetingButtonsNotTheSlots) {
  // A day file of an earlier version: the graded race stands in slot 2
  // and behind button 3, so button 2 has no caption and no block.
  session.meetings[2] = testing::sketchMeeting("函館", "9", "函館記念", {{16, {4, 9}, {}, "", 0}});
  // Index is the button, value is the slot it shows; -1 marks a button with no slot.
  session.buttonSlots = {0, 1, -1, 2, -1, -1};
  ASSERT_TRUE(exportPredictionResults(fx.ctx, session));
  const auto l = lines();
  ASSERT_EQ(l.size(), 30u);
  EXPECT_EQ(l[15], "3回　新潟　2日目,流し,点数,ＢＯＸ,点数,穴,点数,結果,配当");
  // Button 2 has no slot, so it is never pressed.
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "button 2"), 0);
}

TEST_F(PredictionExport, AFailingRaceShowsItsBoxOnceAndIsWrittenWithoutPicks) {
  session.meetings[1].races[3].fails = true;
  session.meetings[2].races[0].fails = true;  // race 1 fails already when its meeting is selected
  ASSERT_TRUE(exportPredictionResults(fx.ctx, session));
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"エラー", "エラー"}));
  const auto l = lines();
  ASSERT_EQ(l.size(), 45u) << "the export goes on to the end of the day";
  EXPECT_EQ(l[19], "4R,0,,0,,0,,,,,,");
  EXPECT_EQ(l[31], "1R,0,,0,,0,,,,,,");
  // With three meetings "build 0" would be recorded three times; 小倉's failing race 1 is not built
  // again after its selection.
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "build 0"), 2) << "race 1 of 小倉 is not built again";
  EXPECT_EQ(session.calls.back(), "button 0");
  EXPECT_FALSE(fx.ui.busy);
}

TEST_F(PredictionExport, TheExportsOwnFailureShowsOneBoxAndLeavesNoFile) {
  // A payout that is no number makes the export itself fail; the box text starts with "13".
  session.meetings[0].races[1].payouts[5] = "不明円";
  EXPECT_FALSE(exportPredictionResults(fx.ctx, session));
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "13\r");
  EXPECT_FALSE(fs::exists(file()));
  // The export stops at the race whose payout failed, race 2 of meeting 0.
  EXPECT_EQ(session.calls.back(), "build 1");
  EXPECT_FALSE(fx.ui.busy);

  session.meetings[0].races[1].payouts[5] = "890円";
  // With the output folder gone, writing fails with a box whose text starts with "76".
  fs::remove_all(fx / "Csv&Trov");
  EXPECT_FALSE(exportPredictionResults(fx.ctx, session));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "76\r");
  EXPECT_FALSE(fx.ui.busy);
}

}  // namespace
}  // namespace gallopex
