// The race cards of a day whose results were registered from old-format
// lines: such results deliver no wide payouts, and a field of eight runners
// or fewer no quinella either; the blank payout fields are no payouts.

#include <gtest/gtest.h>

#include "exports/prediction_results.h"
#include "exports/session_card_driver.h"
#include "old_format/old_format_fixture.h"
#include "racecard/race_card_session.h"
#include "racecard_contents/day_builder.h"
#include "racecard_registration/race_day_file.h"

namespace gallopex {
namespace {

constexpr const char* kMeeting = "0520010101";  // 中山, 2001/01/06

TEST(OldFormatCards, EveryRunRaceBuildsAndShowsItsResult) {
  testing::OldFormatFixture f;
  f.settings.write("EndDay", "2000/12/31");
  // Race 1 of ten runners with a quinella; race 2 of eight with a bracket
  // quinella only.
  auto lines = testing::courseDay(kMeeting, "20010106", 2);
  testing::OldRace small;
  small.meetingKey = kMeeting;
  small.raceNo = 2;
  small.runners = testing::tenRunners(200);
  small.runners.resize(8);
  small.pairPayout = "000560";
  lines[1] = testing::oldLineOf(small);
  lines[0].replace(224, 4, "0102");  // the quinella pair, bytes 225-228
  lines[1].replace(204, 2, "36");    // the bracket pair, bytes 205-206
  f.deliver(lines);
  f.registerArchive();
  ASSERT_TRUE(f.ui.shown.empty());
  ASSERT_EQ(f.results(kMeeting, 1).text(ResultsLayout::widePayout1), "       ");

  // The race-card day of those races, opened from the past-day list.
  {
    auto day = RecordFile::openForWriting(raceDayFilePath(f.ctx.folder, "20010106"), RaceCardDayRecord::kSize);
    for (int n = 1; n <= 2; ++n) {
      RaceCardDayRecord r = testing::plainRace(n == 1 ? 10 : 8);
      r.setText(RaceCardDayLayout::meetingLabel, text::fixedWidth(text::utf8ToSjis("1回　中山　1日目"), 16));
      r.setText(RaceCardDayLayout::raceKey, std::string(kMeeting) + text::zeroPadded(n, 2));
      r.setText(RaceCardDayLayout::raceDate, "20010106");
      day.write(dayRecordNumber(0, n), r);
    }
  }
  RaceCardSession session(f.ctx);
  ASSERT_EQ(session.openPastDay("20010106.dbf").outcome, DayOpeningOutcome::Opened);

  const RaceCard& one = session.selectRace(0);
  ASSERT_EQ(one.outcome, RaceCardOutcome::Built) << (one.error ? one.error->text() : "");
  EXPECT_EQ(one.payouts.lines, (std::array<std::string, 4>{"馬連 01-02", "", "", ""}));
  EXPECT_EQ(one.payouts.amounts, (std::array<std::string, 4>{"1230円", "", "", ""}));
  EXPECT_EQ(one.result.finish[0], 1);
  EXPECT_TRUE(one.commands.predictionCsv);

  const RaceCard& two = session.selectRace(1);
  ASSERT_EQ(two.outcome, RaceCardOutcome::Built) << (two.error ? two.error->text() : "");
  EXPECT_EQ(two.payouts.lines[0], "枠連 3-6");
  EXPECT_EQ(two.payouts.amounts[3], "560円");
  EXPECT_TRUE(f.ui.shown.empty());

  // The prediction-result CSV reads the same payouts.
  SessionCardDriver driver(session);
  ASSERT_TRUE(exportPredictionResults(f.ctx, driver));
  EXPECT_TRUE(f.ui.shown.empty());
  const std::string csv = text::sjisToUtf8(testing::readFile(f.ctx.folder / "Csv&Trov\\20010106res.csv"));
  EXPECT_NE(csv.find("\r\n1R,1230,6,1230,6,0,,馬連 01-02,1230円,◎,○,10\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n2R,0,6,0,6,0,,枠連 3-6,560円,▲,＋,8\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace gallopex
