/*
 * Tests for the betting-odds import, which reads the odds files in the folder named by the
 * `patWin` setting and stores win odds and popularity ranks per venue, race and horse. Each test
 * writes fixed-width files with `oddsLine`, calls `importBettingOdds` for `kRaceDay`, then checks
 * the scripted message boxes and record 1 of a venue's odds file through `stored`. The tests cover
 * file-name matching, files of other days, name order between files of one race, cancelling, an
 * empty folder setting, and malformed lines.
 */
#include "racecard/betting_odds_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "masters/register_odds.h"
#include "storage/odds_record.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::kRaceDay;

// The first line of a betting-software odds file.
std::string oddsLine(const std::string& date, const char* venue, const std::string& race, const std::string& runners,
                     const std::vector<std::string>& odds) {
  // Fields are placed at 1-based columns in a 470-space line. Horse i's odds start at column 146 +
  // 18·(i−1), so horse 4 starts at column 200. Venue and odds text are converted to Shift-JIS.
  std::string l(470, ' ');
  auto put = [&](int pos, std::string_view v) { l.replace(static_cast<std::size_t>(pos - 1), v.size(), v); };
  put(1, date);
  put(29, text::utf8ToSjis(venue));
  put(41, race);
  put(141, runners);
  for (std::size_t i = 0; i < odds.size(); ++i) put(146 + 18 * static_cast<int>(i), text::utf8ToSjis(odds[i]));
  return l + "\r\nsecond line\r\n";
}

struct Import : testing::RaceDayFixture {
  fs::path folder = testing::freshDirectory("patwin");
  // The folder setting keeps a trailing slash, so file names can be appended directly.
  Import() { p.ctx.globals.patWin = folder.string() + "/"; }
  void file(const char* name, const std::string& bytes) { testing::writeFile(folder / name, bytes); }
  OddsRecord stored(const char* venue) const {
    OddsRecord r;
    RecordFile::openForReading(oddsFilePath(p.ctx.folder, venue, kRaceDay), OddsLayout::size).read(1, r);
    return r;
  }
};

// Two names match whatever their letter case, so the confirmation counts 2 files. `Zo-0003.jra` is
// ignored, so race 3 horse 1 reads 0.
TEST_F(Import, TheFilesOfTheOpenDayStoreTheirOddsAndRanks) {
  {
    // A stored value that a field of 0 keeps.
    auto f = RecordFile::openForWriting(oddsFilePath(p.ctx.folder, "04", kRaceDay), OddsLayout::size);
    // These values are written before the import, to show which stored values a "0.0" field keeps.
    OddsRecord r;
    r.set(OddsLayout::winOdds, 2, 3, 44.4f);
    r.set(OddsLayout::winOdds, 7, 1, 8.8f);
    f.write(1, r);
  }
  file("Zo-001.jra", oddsLine(kRaceDay, "東京", " 2", " 4", {"  2.3", "ﾄﾘｹｼ ", "  0.0", " 12.5"}));
  file("zo-002.JRA", oddsLine(kRaceDay, "中山", " 1", "2 ", {"  1.5", "  3.0"}));
  file("Zo-0003.jra", oddsLine(kRaceDay, "東京", " 3", " 2", {"  9.9", "  9.9"}));  // not an odds file name
  ASSERT_TRUE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(p.ui.shown[0].text, "2個のﾌｧｲﾙがあります。この 2ﾌｧｲﾙから該当ｵｯｽﾞを登録します。");

  const OddsRecord tokyo = stored("04");
  // Horse 2's non-numeric field is stored as 999.9. Horse 3's "0.0" keeps the 44.4 written earlier
  // and gets rank 0. The other horses are ranked by odds: 2.3 is 1, 12.5 is 2, 999.9 is 3.
  const float odds[] = {2.3f, 999.9f, 44.4f, 12.5f};
  const std::int16_t ranks[] = {1, 3, 0, 2};
  for (int h = 1; h <= 4; ++h) {
    EXPECT_FLOAT_EQ(tokyo.get(OddsLayout::winOdds, 2, h), odds[h - 1]) << h;
    EXPECT_EQ(tokyo.get(OddsLayout::popularity, 2, h), ranks[h - 1]) << h;
  }
  EXPECT_FLOAT_EQ(tokyo.get(OddsLayout::winOdds, 7, 1), 8.8f);
  EXPECT_FLOAT_EQ(tokyo.get(OddsLayout::winOdds, 3, 1), 0.0f);
  EXPECT_EQ(stored("05").get(OddsLayout::popularity, 1, 2), 2);
}

// The short line of another day raises no error, because the file is rejected by its date before
// the line is parsed further.
TEST_F(Import, AFileOfAnotherDayIsSkippedEvenWhenItIsMalformed) {
  file("Zo-001.jra", "20200105 short\r\n");
  file("Zo-002.jra", oddsLine(kRaceDay, "東京", " 1", " 2", {"  4.0", "  2.0"}));
  ASSERT_TRUE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(stored("04").get(OddsLayout::popularity, 1, 2), 1);
}

// Popularity 1 for horse 1 matches odds of 1.0, which come from `Zo-002`. That file sorts after
// `zo-001` by name.
TEST_F(Import, OfTwoFilesOfOneRaceTheLaterInNameOrderWins) {
  file("zo-001.jra", oddsLine(kRaceDay, "東京", " 1", " 2", {"  4.0", "  2.0"}));
  file("Zo-002.jra", oddsLine(kRaceDay, "東京", " 1", " 2", {"  1.0", "  2.0"}));
  ASSERT_TRUE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(stored("04").get(OddsLayout::popularity, 1, 1), 1);
}

TEST_F(Import, NoFileOfTheOpenDaySaysSoAndStoresNothing) {
  file("Zo-001.jra", oddsLine("20200105", "東京", " 1", " 2", {"  4.0", "  2.0"}));
  EXPECT_FALSE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "登録確認"}));
  EXPECT_EQ(p.ui.shown[1].icon, MessageIcon::Exclamation);
  EXPECT_FALSE(fs::exists(oddsFilePath(p.ctx.folder, "04", kRaceDay)));
}

// Three cases run in turn: an empty folder, a cancelled confirmation, and an empty folder setting
// that fails before any confirmation.
TEST_F(Import, NoFilesOrACancelStoreNothingAndAnEmptyFolderSettingIsNamed) {
  EXPECT_FALSE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾕｰｻﾞｰｷｬﾝｾﾙ"}));

  p.ui.shown.clear();
  file("Zo-001.jra", oddsLine(kRaceDay, "東京", " 1", " 2", {"  4.0", "  2.0"}));
  p.ui.answers = {Answer::Cancel};
  EXPECT_FALSE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾕｰｻﾞｰｷｬﾝｾﾙ"}));
  EXPECT_FALSE(fs::exists(oddsFilePath(p.ctx.folder, "04", kRaceDay)));

  p.ui.shown.clear();
  p.ctx.globals.patWin.clear();
  EXPECT_FALSE(importBettingOdds(p.ctx, kRaceDay));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});
}

TEST_F(Import, AMalformedFileOfTheDayStopsWithTheErrorBoxAndKeepsEarlierFiles) {
  struct Case {
    std::string line;
    int error;
  };
  // Expected error numbers: race 13 or 19 runners give 9, odds text "abc" or a short line give 13,
  // and the venue 大井 gives 52.
  const Case cases[] = {
      {oddsLine(kRaceDay, "東京", "13", " 2", {"  4.0", "  2.0"}), 9},
      {oddsLine(kRaceDay, "東京", " 1", "19", {"  4.0", "  2.0"}), 9},
      {oddsLine(kRaceDay, "東京", " 1", " 2", {"  4.0", " abc "}), 13},
      {oddsLine(kRaceDay, "大井", " 1", " 2", {"  4.0", "  2.0"}), 52},
      {std::string(kRaceDay) + " short\r\n", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    fs::remove_all(folder);
    fs::remove(oddsFilePath(p.ctx.folder, "05", kRaceDay));
    p.ui.shown.clear();
    file("Zo-001.jra", oddsLine(kRaceDay, "中山", " 1", " 2", {"  1.5", "  3.0"}));
    file("Zo-002.jra", c.line);
    EXPECT_FALSE(importBettingOdds(p.ctx, kRaceDay));
    ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"}));
    // The error text begins with its number followed by "\r".
    EXPECT_EQ(p.ui.shown[1].text.substr(0, std::to_string(c.error).size() + 1), std::to_string(c.error) + "\r");
    EXPECT_FALSE(p.ui.busy);
    // `Zo-001` was imported before the bad file, so its rank for 中山 race 1 stays stored.
    EXPECT_EQ(stored("05").get(OddsLayout::popularity, 1, 1), 1);
  }
}

}  // namespace
}  // namespace gallopex
