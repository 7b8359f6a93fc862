// Races registered from fabricated archives through the data button, shown
// through both entry roads: the sheets match their reviewed texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "golden_sheets.h"
#include "registered_races.h"
#include "results_sheet/sheet_roads.h"

namespace gallopex {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The sheet the past-run road shows for a race key; prints it when
// GALLOPEX_PRINT_SHEETS is set, for review.
std::string pastRunSheet(ProgramFixture& p, const std::string& raceKey) {
  // The road is given 7 and 3 for the key at keys[6][3], as the window test gives 1 and 0 for
  // keys[0][0]: the row goes in one above its index, the column as it stands.
  PastRunKeyTable keys;
  keys[6][3] = raceKey;  // row 7, the fourth run before
  const auto sheet = prepareResultsSheet(p.ctx.folder, p.ui, pastRunSheetRoad(keys, 7, 3));
  EXPECT_TRUE(sheet.has_value()) << raceKey;
  // Without a sheet the empty text makes the caller's comparison with the reviewed text fail,
  // instead of reading an absent value.
  if (!sheet) return {};
  // The streamed message, and so what(), is only evaluated when the expectation fails, that is
  // when an error is set.
  EXPECT_FALSE(sheet->error) << raceKey << ": " << sheet->error->what();
  const std::string text = sheetText(*sheet);
  if (std::getenv("GALLOPEX_PRINT_SHEETS")) std::cout << "=== " << raceKey << "\n" << text;
  return text;
}

// Registers three races from one archive before each test, then clears the shown boxes so that
// each test can check that showing a sheet adds none.
struct RegisteredCurrentFormat : ::testing::Test {
  ProgramFixture p;
  fs::path download = freshDirectory("download");
  void SetUp() override {
    writeSampleBaseTimes(p);
    // The download folder, with its trailing slash, goes both into the globals and into the
    // settings, so the two agree.
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
    const ResultsFiles files = sheetRaceFiles({gradedTurfRace(), deadHeatRace(), withoutPlaceRace()});
    writeLhaArchive(download / "sei0105.lzh", {{"zep_sei1.zd2", files.races}, {"zep_sei2.zd2", files.runners}});
    runIntake(p.ctx);
    // Intake must end with exactly these two boxes; on failure the second box's text is printed.
    ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"})) << p.ui.shown[1].text;
    p.ui.shown.clear();
  }
};

TEST_F(RegisteredCurrentFormat, AGradedRaceWithAScratchedRunner) {
  EXPECT_EQ(pastRunSheet(p, "042020010101"), kGradedTurfSheet);
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(RegisteredCurrentFormat, ADeadHeatForFirst) { EXPECT_EQ(pastRunSheet(p, "042020010102"), kDeadHeatSheet); }

TEST_F(RegisteredCurrentFormat, ARaceWithoutAPlacePayout) {
  EXPECT_EQ(pastRunSheet(p, "042020010103"), kWithoutPlaceSheet);
}

// The menu road takes a zero-based race index, "0" to "2", beside keys whose last two digits run
// 01 to 03, in the order the races were packed.
TEST_F(RegisteredCurrentFormat, TheMenuCommandShowsTheSameSheets) {
  RaceCardStateCells cells;
  cells.venueDigit = "4";
  cells.dayKey = "20200105";
  cells.meetingNo = "01";
  cells.meetingDay = "01";
  for (const auto& [index, key, golden] : {std::tuple{"0", "042020010101", kGradedTurfSheet},
                                           {"1", "042020010102", kDeadHeatSheet}, {"2", "042020010103", kWithoutPlaceSheet}}) {
    cells.raceIndex = index;
    const auto sheet = prepareResultsSheet(p.ctx.folder, p.ui, menuSheetRoad(cells, key));
    ASSERT_TRUE(sheet.has_value()) << key;
    EXPECT_EQ(sheetText(*sheet), golden) << key;
  }
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST(RegisteredOldFormat, AnOldFormatRace) {
  ProgramFixture p;
  const fs::path download = freshDirectory("download");
  p.ctx.globals.downLoad = download.string() + "/";
  p.settings.write("DownLoad", p.ctx.globals.downLoad);
  writeBaseTimes(p / "time.dbf", {{4, 5, 960}, {44, 5, 30}});
  writeLhaArchive(download / "sei0106.lzh", {{"ZEP_SEI.DAT", oldFileOf({oldFormatRaceLine()})}});
  // One Ok answer is queued for the intake of this old-format archive; the current-format fixture
  // above queues none.
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"})) << p.ui.shown.back().text;
  p.ui.shown.clear();
  EXPECT_EQ(pastRunSheet(p, "052001010111"), kOldFormatSheet);
}

}  // namespace
}  // namespace gallopex
