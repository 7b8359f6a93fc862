/*
 * Tests the race-card CSV export. It checks the file written for the shown race against a golden
 * copy, its name built from the venue digit, the race's own date and its race number, and how
 * runner cells are cut and split into fields. It also checks that a second export replaces the
 * first and that failures show one error box. The fixture fills a fabricated day in a fake driver;
 * the export builds no race and leaves the busy flag cleared.
 */
#include "exports/race_card_csv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fabricated_day.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::FakeRaceCardDriver;

// Fresh program folder and fake driver per test; exported() names a file in the output folder.
struct RaceCardCsv : ::testing::Test {
  testing::ProgramFixture fx;
  FakeRaceCardDriver session{fx.ui, testing::kDayKey};
  RaceCardCsv() { testing::fillDay(session); }
  fs::path exported(std::string_view name) { return fx / ("Csv&Trov\\" + std::string(name)); }
};

TEST_F(RaceCardCsv, WritesTheShownCardAsTheGoldenFile) {
  session.show(0, 4);  // 札幌 race 5, 14 runners
  ASSERT_TRUE(exportRaceCardCsv(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_FALSE(fx.ui.busy);
  // The CSV reads only the race already on show.
  EXPECT_TRUE(session.calls.empty()) << "the CSV builds no race";
  testing::expectGoldenFile(exported("82005072305.csv"), "exports", "82005072305.csv");
  // Only the one named file is written in the output folder.
  EXPECT_EQ(testing::fileNames(fx / "Csv&Trov"), std::vector<std::string>{"82005072305.csv"});
}

TEST_F(RaceCardCsv, NamesTheFileByVenueDigitTheRaceOwnDateAndNumber) {
  RaceCardStateCells s;
  s.dayKey = "20050723";
  struct Case {
    std::string venue, raceNo, raceDate, name;
  } cases[] = {{"1", "11", "20050723", "12005072311.csv"}, {"4", "11", "20050723", "42005072311.csv"},
               {"8", "05", "20050723", "82005072305.csv"}, {"", "01", "20050723", "2005072301.csv"},
               {"8", "13", "20050723", "820050723.csv"},   {"8", "", "20050723", "820050723.csv"},
               // a graded race delivered the day before; a race without a date of its own
               {"9", "11", "20050724", "92005072411.csv"}, {"9", "11", "        ", "92005072311.csv"}};
  // Worked case: venue "8", race "05" and date "20050723" give "82005072305.csv". An empty venue
  // drops the digit; race "13" is left out just like an empty one; a blank date falls back to
  // s.dayKey.
  for (const auto& c : cases) {
    s.venueDigit = c.venue;
    s.raceNo = c.raceNo;
    EXPECT_EQ(raceCardCsvName(s, c.raceDate), c.name) << c.venue << " " << c.raceNo << " " << c.raceDate;
  }
}

TEST_F(RaceCardCsv, AGradedRaceOfASundaySlotKeepsItsOwnRaceNumber) {
  // 函館's regular meeting in slot 0 and its graded race 11 in slot 3:
  // both are race index 0 of their slot.
  session.meetings[0] = testing::sketchMeeting("2回　函館　8日目", "9", "2回函館8日", {{10, {1, 2}, {}, "", 0}});
  session.meetings[3] = testing::sketchMeeting("函館", "9", "函館記念", {{16, {4, 9}, {}, "", 0}});
  // Both slots show race index 0, so only the race number tells the two files apart.
  session.meetings[3].races[0].raceNo = "11";
  session.meetings[3].races[0].raceDate = "20050724";  // delivered the day before its race
  session.show(0, 0);
  ASSERT_TRUE(exportRaceCardCsv(fx.ctx, session));
  session.show(3, 0);
  ASSERT_TRUE(exportRaceCardCsv(fx.ctx, session));
  // The regular meeting is named 01 under the day key; the graded race is named 11 under its own
  // date.
  EXPECT_EQ(testing::fileNames(fx / "Csv&Trov"), (std::vector<std::string>{"92005072301.csv", "92005072411.csv"}));
  // The title keeps the DayKey of the delivery.
  const std::string graded = text::sjisToUtf8(testing::readFile(exported("92005072411.csv")));
  EXPECT_EQ(graded.substr(0, graded.find("\r\n")),
            "函館  ２００５ 年  回  日目 ０７月２３日（土）[9999] 『Gallopex』 Ver1.12");
}

TEST_F(RaceCardCsv, RunnerLinesCutAndSplitTheCells) {
  CardContents card = testing::sketchCard("1回札幌3日", 1, {8, {}, {}, "", 0});
  RunnerRow& row = card.rows[2];
  row.number.text = "③\n3";
  // 22 bytes come out as the first ten characters, so the last ▲ is dropped.
  row.marks.text = "◎○▲△×＋－・◎○▲";           // 22 bytes
  row.nameJockey.text = "ニシノフラワー　　\nｱ南井克巳　 B 55.0";  // an 11-byte jockey
  row.sp.text = "---\n58";
  row.position.text = "12\n3";
  row.overallIndex.text = "61";
  row.odds.text = "12.3";
  row.weeks.text = "4";
  // Five past-run cells. Fields 13-17 take characters 13-15 of each, from the last cell to the
  // first: " 64", "", "", " 62", " 61". A line break after character 15 is not part of the cut.
  row.pastRuns = {{{" 45/ 50/---/ 61\n札幌"}, {" 46/ 49/---/ 62"}, {}, {"ab"}, {" 48/ 47/---/ 64\n"}}};
  RaceCardStateCells s;
  s.venueSlot = "0";
  s.venueDigit = "8";
  s.dayKey = "20050723";
  s.runnerCount = "8";
  const auto lines = raceCardCsvLines(s, {"1回　札幌　3日目"}, card);
  ASSERT_EQ(lines.size(), 12u) << "four head lines and eight runners";
  EXPECT_EQ(lines[1], card.header[0]);
  EXPECT_EQ(lines[2], card.header[1]);
  // Split cells each become two fields; the jockey part loses its leading half-width character.
  EXPECT_EQ(lines[6], "③,3,◎○▲△×＋－・◎○,ニシノフラワー　　,南井克巳　 B 55.0,61,---,58,12,3,12.3,4, 64,,, 62, 61");
}

TEST_F(RaceCardCsv, ASecondExportReplacesTheFirst) {
  session.show(0, 4);
  ASSERT_TRUE(exportRaceCardCsv(fx.ctx, session));
  // Changing the header shows whether the second file replaces the first or is added to it.
  session.meetings[0].races[4].card.header[0] = "差し替え";
  session.show(0, 4);
  ASSERT_TRUE(exportRaceCardCsv(fx.ctx, session));
  const std::string text = text::sjisToUtf8(testing::readFile(exported("82005072305.csv")));
  EXPECT_NE(text.find("\r\n差し替え\r\n"), std::string::npos);
  // The first export's header text is gone, so the file was overwritten and not appended to.
  EXPECT_EQ(text.find("5R 発走"), std::string::npos);
  EXPECT_EQ(testing::fileNames(fx / "Csv&Trov").size(), 1u);
}

TEST_F(RaceCardCsv, AFailureShowsTheErrorBoxAndLeavesNoFile) {
  session.show(0, 4);
  fs::remove_all(fx / "Csv&Trov");
  EXPECT_FALSE(exportRaceCardCsv(fx.ctx, session));
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].title, "エラー");
  EXPECT_EQ(fx.ui.shown[0].text, "76\rパスが見つかりません。");
  EXPECT_FALSE(fx.ui.busy);

  // A file that cannot be written, a DayKey that cannot name a file.
  fs::create_directories(fx / "Csv&Trov" / "82005072305.csv");
  EXPECT_FALSE(exportRaceCardCsv(fx.ctx, session));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "70\r");
  fs::remove_all(fx / "Csv&Trov");
  fs::create_directories(fx / "Csv&Trov");
  // A seven-character day key gives a box whose text starts with "52", and no file is written.
  FakeRaceCardDriver badDay(fx.ui, "2005072");
  testing::fillDay(badDay);
  EXPECT_FALSE(exportRaceCardCsv(fx.ctx, badDay));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "52\r");
  EXPECT_TRUE(testing::fileNames(fx / "Csv&Trov").empty());
  EXPECT_FALSE(fx.ui.busy);
}

}  // namespace
}  // namespace gallopex
