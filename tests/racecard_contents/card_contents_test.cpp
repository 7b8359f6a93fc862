// The card as a whole: what passes between the steps, the races without
// picks, the result of a run race, and cells that must come from their own
// runner only.

#include <gtest/gtest.h>

#include <string>

#include "day_builder.h"
#include "racecard/card_contents.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard_registration/racehorse_files.h"
#include "registration/code_index.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using testing::D;
using H = RacehorseLayout;
constexpr int kColumn = 11;

struct Card : ::testing::Test {
  testing::ProgramFixture fx;
  RaceCardDayRecord day = testing::plainRace(6);
  OddsRecord odds;
  SettingsGlobals settings;
  std::array<std::int16_t, 18> finish{};
  std::array<std::string, 18> finalOdds;

  Card() {
    settings.yoncIti = settings.ninki = settings.zep = settings.umaFukushou = settings.kishuFukushou = 0;
    // Horse i: SP index 10 * (7 - i), SP mark i, popularity i at odds 2i.
    for (int i = 1; i <= 6; ++i) {
      day.set(D::spIndex, i, static_cast<std::int16_t>(10 * (7 - i)));
      day.set(D::spMark, i, static_cast<std::int16_t>(i));
      odds.set(OddsLayout::winOdds, kColumn, i, 2.0f * static_cast<float>(i));
      odds.set(OddsLayout::popularity, kColumn, i, static_cast<std::int16_t>(i));
    }
  }
  CardContents compose() {
    return composeCardContents({.folder = fx.ctx.folder, .settings = settings, .day = day, .odds = odds,
                                .source = CardSource::RacehorseFile, .mode = DisplayMode::Sp, .runnerFinish = finish,
                                .runnerFinalOdds = finalOdds});
  }
  // Racehorse records for horses AB00001.. in turn; an empty memo for none.
  void registerHorses(const std::vector<std::optional<std::string>>& memos) {
    auto horses = RecordFile::openForWriting(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize);
    const auto index = racehorseIndexPath(fx.ctx.folder, "AB");
    for (std::size_t k = 0; k < memos.size(); ++k) {
      const auto no = static_cast<std::int32_t>(k + 1);
      if (!memos[k]) {
        writeIndexEntry(index, no, 0);
        continue;
      }
      RacehorseRecord h;
      h.bytes().assign(RacehorseRecord::kSize, ' ');
      h.setText(H::memo, *memos[k]);
      h.setText(H::pastVenueCode, 1, "04");
      h.setText(H::pastYear, 1, "2001");
      h.setText(H::pastMeetingNo, 1, "04");
      h.setText(H::pastMeetingDay, 1, "04");
      h.setText(H::pastRaceNo, 1, text::zeroPadded(no, 2));
      h.setText(H::pastClassCode, 1, "00004");
      h.setText(H::pastTrackCode, 1, "1");
      h.setText(H::pastRunByte26, 1, "0");
      h.setText(H::pastDistance, 1, "1600");
      h.setText(H::pastWeightCarried, 1, "550");
      h.setText(H::pastRunByte367, 1, "01");
      horses.write(no, h);
      writeIndexEntry(index, no, no);
    }
  }
};

TEST_F(Card, ARecordWithoutATwelveDigitRaceKeyComposesNothing) {
  day.setText(D::raceKey, "04200104051 ");
  const auto c = compose();
  EXPECT_EQ(c.runnerCount, 0);
  EXPECT_EQ(c.header[0], "");
  EXPECT_EQ(c.comment, "　　　");
  EXPECT_FALSE(c.oddsButtonEnabled);
}

TEST_F(Card, MoreThanEighteenRunnersOrARaceNumberBeyond12IsASubscriptError) {
  day.set(D::runnerCount, std::int16_t{19});
  testing::expectVbError([&] { compose(); }, vb::kSubscript);
  day.set(D::runnerCount, std::int16_t{6});
  day.setText(D::raceKey, "042001040513");  // no column of the odds record
  testing::expectVbError([&] { compose(); }, vb::kSubscript);
}

// The racehorse records are read ahead of the rows, but a fault of a row
// ends the build before a fault of a later runner's record: the error is
// the one the rows meet first.
TEST_F(Card, AFaultOfARowComesBeforeAFaultOfALaterRunnersRecord) {
  {
    auto f = RecordFile::openForWriting(card::runnerDayHorseFile(fx.ctx.folder, day), RacehorseRecord::kSize);
    RacehorseRecord blank;  // a horse without runs
    blank.bytes().assign(RacehorseRecord::kSize, ' ');
    f.write(1, blank);
  }
  for (int i = 1; i <= 6; ++i) day.set(D::dayHorseRecordNo, i, std::int16_t{1});
  day.set(D::dayHorseRecordNo, 4, std::int16_t{0});  // error 63 when runner 4's record is read
  const auto composeFromDayCopies = [&] {
    composeCardContents({.folder = fx.ctx.folder, .settings = settings, .day = day, .odds = odds,
                         .source = CardSource::DayHorseFile, .mode = DisplayMode::Sp, .runnerFinish = finish,
                         .runnerFinalOdds = finalOdds});
  };
  testing::expectVbError(composeFromDayCopies, vb::kBadRecordNumber);
  day.setText(D::runnerFlag435, 2, "9");  // runner 2: a bracket beyond 8, error 9
  testing::expectVbError(composeFromDayCopies, vb::kSubscript);
}

TEST_F(Card, EveryCellComesFromItsOwnRunner) {
  // Horse 1 has a record with a run and a memo, horse 2 none (entry 0),
  // horse 3 a record again; horse 1 has statistics, horse 2 none; horse 2
  // has a trend above its range and a blinker code of neither kind.
  registerHorses({"MEMO ONE", std::nullopt, "MEMO THREE"});
  testing::setHorseRecords(day, 1, "01000001", "00000000", "01000001");
  day.set(D::positionTrend, 1, std::int16_t{10});
  day.set(D::positionTrend, 2, std::int16_t{150});
  day.setText(D::blinkers, 1, "1");
  day.setText(D::blinkers, 2, "x");
  const auto c = compose();
  const auto& one = c.rows[0];
  const auto& two = c.rows[1];
  EXPECT_EQ(one.memo, "MEMO ONE \n         ");
  EXPECT_NE(one.pastRuns[0].text, "");
  EXPECT_EQ(c.pastRunKeys[0][0], "042001040401");
  EXPECT_NE(one.results, "");

  EXPECT_FALSE(two.racehorseRecordFound);
  EXPECT_EQ(two.memo, "");
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(two.pastRuns[k].text, "");
    EXPECT_EQ(c.pastRunKeys[1][k], "");
  }
  EXPECT_EQ(two.results, "");
  EXPECT_EQ(text::utf8Mid(two.marks.text, 9, 1), "↑");
  EXPECT_EQ(text::utf8Mid(two.nameJockey.text, 11, 13), "ｷｼｭ          ");
  // Its overall index comes from the day record all the same.
  EXPECT_EQ(c.overallIndex[1], 50);
  EXPECT_EQ(two.overallIndex.text, "50");

  EXPECT_TRUE(c.rows[2].racehorseRecordFound);
  EXPECT_EQ(c.pastRunKeys[2][0], "042001040403");
  EXPECT_TRUE(c.rows[3].pastRuns[0].text.empty()) << "horse 4 has no index entry: nothing";
}

TEST_F(Card, ARunnerWithoutAnSpIndexHasNoOverallIndexAndRanksLast) {
  settings.ninki = settings.zep = 1;
  day.set(D::spIndex, 1, std::int16_t{-666});
  day.set(D::spIndex, 4, std::int16_t{-30});
  day.setText(D::serviceMark, 1, "0");
  const auto c = compose();
  EXPECT_FALSE(c.overallIndex[0]);
  EXPECT_EQ(c.rows[0].overallIndex.text, "");
  EXPECT_EQ(c.rows[0].overallBarWidth, 0);
  EXPECT_EQ(c.rows[0].points.zep, 3);  // computed, never added
  // Horse 2 is the best with a figure: pinned first; horse 1 comes last.
  EXPECT_EQ(c.picks[0], "2");
  EXPECT_EQ(c.picks[5], "1");
  EXPECT_EQ(c.overallIndex[1], 52);  // 50 + CInt(2.5) popularity points
  EXPECT_EQ(c.rows[1].overallBarWidth, 2565);
}

TEST_F(Card, TheOverallIndexIsTheCaptionWhateverTheDrawingMode) {
  day.setText(D::cardLine25, "2");
  auto c = compose();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c.rows[static_cast<std::size_t>(i)].overallIndex.text, std::to_string(10 * (6 - i)));
    EXPECT_EQ(c.rows[static_cast<std::size_t>(i)].overallBarWidth, 0);
  }
  EXPECT_EQ(c.picks[0], "1");
}

TEST_F(Card, ARaceWithoutPicks) {
  day.setText(D::classCode, "00001");  // 新馬
  day.set(D::spMark, 6, std::int16_t{2});
  odds.set(OddsLayout::popularity, kColumn, 6, std::int16_t{9});
  const auto c = compose();
  EXPECT_FALSE(c.racePicked);
  EXPECT_EQ(c.oddsButtonEnabled, false);
  EXPECT_EQ(c.oddsAnalysisEnabled, false);
  EXPECT_EQ(c.comment, "　　　");
  for (std::size_t k = 0; k < 22; ++k) {
    if (k >= 15 && k <= 18) continue;  // the notices and the ticker
    EXPECT_EQ(c.picks[k], "") << k;
  }
  EXPECT_EQ(c.spPickRunners, (std::array<std::int16_t, 7>{}));
  for (const auto& row : c.rows) EXPECT_EQ(row.marks.text, "");
  EXPECT_EQ(c.rows[0].overallIndex.text, "60");  // no bar, the index all the same
  EXPECT_EQ(c.rows[0].overallBarWidth, 0);
  EXPECT_FALSE(c.oddsNoticeVisible);
}

TEST_F(Card, ARaceWithPicksButNoOdds) {
  odds.clear();
  const auto c = compose();
  EXPECT_TRUE(c.racePicked);
  EXPECT_EQ(c.oddsButtonEnabled, true);
  EXPECT_EQ(c.oddsAnalysisEnabled, false);
  EXPECT_TRUE(c.oddsNoticeVisible);
  EXPECT_TRUE(c.longshotNoticeVisible);
  EXPECT_EQ(c.comment, "　　　");
  EXPECT_EQ(c.picks[0], "");
  EXPECT_EQ(c.picks[7], "1");  // the SP frame stays
  EXPECT_EQ(c.picks[21], "");  // SP rank 7: nobody
  EXPECT_EQ(c.spPickRunners, (std::array<std::int16_t, 7>{1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(Card, TheLeadingOddsDecideTheNotices) {
  odds.set(OddsLayout::winOdds, kColumn, 1, 0.9f);
  odds.set(OddsLayout::winOdds, kColumn, 2, 0.9f);
  auto c = compose();
  EXPECT_TRUE(c.oddsNoticeVisible);
  EXPECT_EQ(c.oddsAnalysisEnabled, true);  // a first favourite exists for the picks
  odds.set(OddsLayout::winOdds, kColumn, 2, 1.0f);
  c = compose();
  EXPECT_FALSE(c.oddsNoticeVisible);
  EXPECT_FALSE(c.longshotNoticeVisible);
}

TEST_F(Card, ARunRaceShowsItsFinishAndFinalOdds) {
  finish[0] = 1;
  finish[1] = 12;
  finalOdds[0] = "00123";
  finalOdds[1] = "     ";
  auto c = compose();
  EXPECT_TRUE(c.rows[0].marks.text.ends_with("　1"));
  EXPECT_TRUE(c.rows[1].marks.text.ends_with(" 12"));
  EXPECT_TRUE(c.rows[2].marks.text.ends_with("　 "));
  EXPECT_EQ(c.rows[0].odds.text, "12.3");
  EXPECT_EQ(c.rows[1].odds.text, "取消");
  EXPECT_EQ(c.rows[2].odds.text, "6");  // no final odds: the stored odds
  EXPECT_EQ(c.rows[0].finish, 1);
  settings.odds = 0;
  c = compose();
  EXPECT_EQ(c.rows[0].odds.text, "2");
  EXPECT_EQ(c.rows[1].odds.text, "4");
}

TEST_F(Card, TheCommentAndTheCommandsOfAPickedRace) {
  const auto c = compose();
  EXPECT_EQ(c.comment, "1 流し \n1-2-3-4-\n5-6");
  EXPECT_EQ(c.courseAnalysisEnabled, true);
  EXPECT_EQ(c.oddsAnalysisEnabled, true);
  EXPECT_EQ(c.oddsButtonEnabled, true);
  EXPECT_EQ(c.classScaleTop, 40);
  EXPECT_EQ(c.classScaleBase, -10);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(c.picks[static_cast<std::size_t>(k)], std::to_string(k + 1));
  EXPECT_EQ(c.rows[5].number.text, "⑥\n 6");
  EXPECT_EQ(c.rows[5].number.back, 0x00FF00u);
  EXPECT_EQ(c.rows[5].overallIndex.back, 0x00FF00u);
  EXPECT_EQ(c.rows[5].nameJockey.text, c.rows[5].nameJockeyCopy);
}

}  // namespace
}  // namespace gallopex
