#include "exports/horse_memo.h"

#include <gtest/gtest.h>

#include "memo_day.h"
#include "racecard_registration/race_day_file.h"
#include "registration/code_index.h"
#include "storage/race_card_day_record.h"
#include "storage/text.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::MemoDay;
using D = RaceCardDayLayout;

std::string padded(std::string_view utf8) { return text::fixedWidth(text::utf8ToSjis(utf8), 200); }

TEST(MemoText, LimitedToOneHundredCharactersThatShiftJisHolds) {
  std::string full;
  for (int k = 0; k < 101; ++k) full += "馬";
  EXPECT_EQ(limitMemoText(full), full.substr(0, 300));
  EXPECT_EQ(memoFieldBytes(full), text::utf8ToSjis(full.substr(0, 300)));
  // Characters without a Shift-JIS code are left out, not turned into "?".
  EXPECT_EQ(limitMemoText("差し😀が𠮷?"), "差しが?");
  // A line break counts two and is stored as CR LF.
  std::string lines = "一\n" + std::string(99, 'a');
  EXPECT_EQ(limitMemoText(lines), "一\n" + std::string(97, 'a'));
  EXPECT_EQ(memoFieldBytes("一\n二"), text::fixedWidth(text::utf8ToSjis("一\r\n二"), 200));
  EXPECT_EQ(memoFieldText(text::fixedWidth("  " + text::utf8ToSjis("先行\r\n力あり"), 200)), "先行\n力あり");
  EXPECT_EQ(memoFieldText(std::string(200, ' ')), "");
  MemoRunner r;
  r.horseName = "ニシノフラワー　　";
  EXPECT_EQ(memoWindowTitle(r), "競走馬メモ ニシノフラワー　　");
}

TEST_F(MemoDay, AMemoRoundTripsThroughBothRacehorseFiles) {
  // Runner 1 is AB00002: master record 2, day copy 1.
  ASSERT_EQ(racehorseRecordNumber(fx.ctx.folder, "AB00002"), 2);
  const auto masterBefore = master("AB00002");
  const auto dayBefore = dayCopy(1);
  EXPECT_EQ(openHorseMemo(fx.ctx, runner(1)), std::optional<std::string>(""));

  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(1), "逃げ一辺倒。ﾊﾞﾃ注意"));
  EXPECT_TRUE(fx.ui.shown.empty());
  const auto masterAfter = master("AB00002");
  const auto dayAfter = dayCopy(1);
  EXPECT_EQ(memoOf(masterAfter), padded("逃げ一辺倒。ﾊﾞﾃ注意"));
  EXPECT_EQ(memoOf(dayAfter), padded("逃げ一辺倒。ﾊﾞﾃ注意"));
  // Every other field of both records is unchanged, and no other record.
  EXPECT_EQ(masterAfter.span(0, 5164), masterBefore.span(0, 5164));
  EXPECT_EQ(dayAfter.span(0, 5164), dayBefore.span(0, 5164));
  EXPECT_EQ(memoOf(master("AB00001")), std::string(200, ' '));
  EXPECT_EQ(memoOf(dayCopy(3)), std::string(200, ' '));
  EXPECT_EQ(openHorseMemo(fx.ctx, runner(1)), std::optional<std::string>("逃げ一辺倒。ﾊﾞﾃ注意"));

  // Saving an empty box is a delete; the delete asks first.
  fx.ui.answers = {Answer::Cancel};
  EXPECT_FALSE(deleteHorseMemo(fx.ctx, runner(1)));
  EXPECT_EQ(memoOf(master("AB00002")), padded("逃げ一辺倒。ﾊﾞﾃ注意"));
  EXPECT_TRUE(deleteHorseMemo(fx.ctx, runner(1)));
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"メモ削除", "メモ削除"}));
  EXPECT_EQ(fx.ui.shown[0].text, "このメモを削除しますか？");
  EXPECT_EQ(memoOf(master("AB00002")), std::string(200, ' '));
  EXPECT_EQ(memoOf(dayCopy(1)), std::string(200, ' '));
  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(3), "三番"));
  EXPECT_EQ(memoOf(dayCopy(3)), padded("三番"));
  EXPECT_EQ(memoOf(master("AB00001")), padded("三番"));
}

TEST_F(MemoDay, TheMasterMemoIsShownOverAnOlderDayCopy) {
  auto m = master("CD00003");
  m.setText(RacehorseLayout::memo, text::utf8ToSjis("新しいメモ"));
  write(racehorseFilePath(fx.ctx.folder), racehorseRecordNumber(fx.ctx.folder, "CD00003"), m);
  auto d = dayCopy(2);
  d.setText(RacehorseLayout::memo, text::utf8ToSjis("古いメモ"));
  write(dayFile, 2, d);
  EXPECT_EQ(openHorseMemo(fx.ctx, runner(2)), std::optional<std::string>("新しいメモ"));

  // Without a master record the day copy is shown, and only it is written.
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "CD"), 3, 0);
  EXPECT_EQ(openHorseMemo(fx.ctx, runner(2)), std::optional<std::string>("古いメモ"));
  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(2), "日のみ"));
  EXPECT_EQ(memoOf(dayCopy(2)), padded("日のみ"));
  EXPECT_EQ(memoOf(read(racehorseFilePath(fx.ctx.folder), 3)), padded("新しいメモ"));
}

TEST_F(MemoDay, RecordsThatDoNotHoldTheHorseAreNeverWritten) {
  const auto raceDay = raceDayFilePath(fx.ctx.folder, "20011028");
  RaceCardDayRecord day;
  ASSERT_TRUE(RecordFile::openForReading(raceDay, RaceCardDayRecord::kSize).read(1, day));
  const auto own = dayCopy(1), other = dayCopy(2);
  const auto daySize = fs::file_size(dayFile);

  // Runner 1's day copy number names CD00003's record: only the master is written.
  day.set(D::dayHorseRecordNo, 1, std::int16_t{2});
  RecordFile::openForWriting(raceDay, RaceCardDayRecord::kSize).write(1, day);
  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(1), "AB2"));
  EXPECT_EQ(memoOf(master("AB00002")), padded("AB2"));
  EXPECT_EQ(dayCopy(2).bytes(), other.bytes());

  // A number beyond the day file, and a master index entry beyond the master file.
  day.set(D::dayHorseRecordNo, 1, std::int16_t{99});
  RecordFile::openForWriting(raceDay, RaceCardDayRecord::kSize).write(1, day);
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "AB"), 2, 50);
  EXPECT_FALSE(saveHorseMemo(fx.ctx, runner(1), "nowhere"));
  EXPECT_EQ(fx.ui.shown.back().text, "競走馬ﾃﾞｰﾀがありません。");
  EXPECT_EQ(fs::file_size(dayFile), daySize);
  EXPECT_EQ(fs::file_size(racehorseFilePath(fx.ctx.folder)), 4u * RacehorseRecord::kSize);
  EXPECT_FALSE(openHorseMemo(fx.ctx, runner(1)));

  // A HorseId that cannot name an index file.
  day.setText(D::horseId, 1, "../0001");
  RecordFile::openForWriting(raceDay, RaceCardDayRecord::kSize).write(1, day);
  EXPECT_FALSE(saveHorseMemo(fx.ctx, runner(1), "x"));
  EXPECT_EQ(fx.ui.shown.back().text, "競走馬ﾃﾞｰﾀがありません。");
  EXPECT_EQ(dayCopy(1).bytes(), own.bytes());
}

TEST_F(MemoDay, AMissingIndexSaysSoAndNothingIsWritten) {
  fs::remove(racehorseIndexPath(fx.ctx.folder, "CD"));
  EXPECT_FALSE(openHorseMemo(fx.ctx, runner(2)));
  EXPECT_FALSE(saveHorseMemo(fx.ctx, runner(2), "memo"));
  ASSERT_EQ(fx.ui.shown.size(), 2u);
  EXPECT_EQ(fx.ui.shown[1].text, "競走馬ｲﾝﾃﾞｯｸｽﾌｧｲﾙがありません。");
  EXPECT_EQ(fx.ui.shown[1].title, "競走馬メモ");
  EXPECT_EQ(memoOf(dayCopy(2)), std::string(200, ' '));
  EXPECT_FALSE(fs::exists(racehorseIndexPath(fx.ctx.folder, "CD")));
}

TEST_F(MemoDay, APastDayCardWithoutTheIndexShowsTheDayCopysMemo) {
  auto d = dayCopy(2);
  d.setText(RacehorseLayout::memo, text::utf8ToSjis("その日のメモ"));
  write(dayFile, 2, d);
  fs::remove(racehorseIndexPath(fx.ctx.folder, "CD"));
  auto pastDay = runner(2);
  pastDay.source = CardSource::DayHorseFile;
  EXPECT_EQ(openHorseMemo(fx.ctx, pastDay), std::optional<std::string>("その日のメモ"));
  EXPECT_TRUE(fx.ui.shown.empty());
  // Saving still needs the index: nothing is written.
  EXPECT_FALSE(saveHorseMemo(fx.ctx, pastDay, "memo"));
  EXPECT_EQ(fx.ui.shown.back().text, "競走馬ｲﾝﾃﾞｯｸｽﾌｧｲﾙがありません。");
  EXPECT_EQ(memoOf(dayCopy(2)), padded("その日のメモ"));
  // A card of the recent list says the index is missing.
  EXPECT_FALSE(openHorseMemo(fx.ctx, runner(2)));
  EXPECT_EQ(fx.ui.shown.back().text, "競走馬ｲﾝﾃﾞｯｸｽﾌｧｲﾙがありません。");
}

TEST_F(MemoDay, AShownRaceThatCannotNameItsFilesIsAnError) {
  auto r = runner(1);
  r.state.dayKey = "2001102";
  EXPECT_FALSE(saveHorseMemo(fx.ctx, r, "x"));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "52\r");
  r = runner(1);
  r.state.raceIndex = "12";
  EXPECT_FALSE(openHorseMemo(fx.ctx, r));
  EXPECT_EQ(fx.ui.shown.back().title, "エラー");
  // A race-day file that is missing is not created.
  r = runner(1);
  r.state.dayKey = "20011104";
  EXPECT_FALSE(saveHorseMemo(fx.ctx, r, "x"));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "53\r");
  EXPECT_FALSE(fs::exists(raceDayFilePath(fx.ctx.folder, "20011104")));
}

}  // namespace
}  // namespace gallopex
