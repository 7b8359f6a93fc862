/*
 * Tests the betting-pick file. trovPickLine lays out one race's line in fixed columns from its
 * race number, its field size and up to seven pick cells. exportBettingPicks builds every race of
 * the shown meeting, writes the .trv file named by venue digit and date, and then selects the
 * meeting again. Refused races are skipped without a box; failed builds, a missing folder and
 * picks that are no numbers end with one error box and no file.
 */
#include "exports/trov_picks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fabricated_day.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::FakeRaceCardDriver;

// Unused pick cells stay empty strings.
std::array<std::string, 7> picks(std::vector<int> numbers) {
  std::array<std::string, 7> cells;
  for (std::size_t k = 0; k < numbers.size(); ++k) cells[k] = std::to_string(numbers[k]);
  return cells;
}

// Splits on CR LF; each line is expected to end with it.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto end = bytes.find("\r\n", at);
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// Race 3, 14 runners, picks 7, 2, 11, 5: "R  " and the race in two columns, the axis "7 ", then
// each pair as a space, the lower number in two columns, a hyphen and the higher: 2-7, 7-11, 5-7.
// With 8 runners a pair is its two digits right-aligned in six columns: 3-6 is "    36".
TEST(TrovPickLine, FixedColumnsByFieldSizeAndPickCount) {
  const std::string blanks29(29, ' '), blanks36(36, ' '), blanks18(18, ' ');
  struct Case {
    int race, runners;
    std::vector<int> picks;
    std::string line;
  } cases[] = {
      {3, 14, {7, 2, 11, 5}, "R  3 7  2 -7  7 -11 5 -7 "},
      {12, 8, {3, 6, 1}, "R  123     36    13"},
      {10, 16, {12, 4}, "R  1012 4 -12" + blanks29},
      {4, 16, {}, "R  4   " + blanks36},
      {1, 12, {5}, "R  1 5 " + blanks36},
      {2, 8, {4, 1}, "R  2 4     14"},
      // The seventh pick of a small field is not written.
      {7, 8, {1, 2, 3, 4, 5, 6, 7}, "R  7 1     12    13    14    15    16"},
      {11, 18, {18, 1, 17, 2, 16, 3, 15}, "R  1118 1 -18 17-18 2 -18 16-18 3 -18 15-18"},
      // Three picks of a full field: the axis with each, and the second with the third.
      {9, 15, {9, 2, 14}, "R  9 9  2 -9  9 -14 2 -14" + blanks18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trovPickLine(c.race, c.runners, picks(c.picks)), c.line) << c.race;
  }
  // The padding makes line lengths differ between these cases: 42 and 43.
  EXPECT_EQ(trovPickLine(10, 16, picks({12, 4})).size(), 42u);
  EXPECT_EQ(trovPickLine(9, 15, picks({9, 2, 14})).size(), 43u);
  auto bad = picks({3});
  bad[1] = "x";
  // A pick cell that is no number throws vb::Error.
  EXPECT_THROW(trovPickLine(1, 10, bad), vb::Error);
}

struct TrovExport : ::testing::Test {
  testing::ProgramFixture fx;
  FakeRaceCardDriver session{fx.ui, testing::kDayKey};
  TrovExport() { testing::fillDay(session); }
  fs::path exported(std::string_view name) { return fx / ("Csv&Trov\\" + std::string(name)); }
};

TEST_F(TrovExport, WritesEveryRaceOfTheMeetingAndShowsRaceOneAgain) {
  session.show(0, 4);
  ASSERT_TRUE(exportBettingPicks(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_FALSE(fx.ui.busy);
  testing::expectGoldenFile(exported("820050723.trv"), "exports", "820050723.trv");
  // Three head lines, the first 76 dashes, then one line per race: twelve races make 15 lines.
  EXPECT_EQ(lines(testing::readFile(exported("820050723.trv"))).size(), 15u);
  ASSERT_FALSE(session.calls.empty());
  EXPECT_EQ(session.calls.front(), "build 0");
  // The export builds from race 0, then selects the meeting again so that race index 0 is on show.
  EXPECT_EQ(session.calls.back(), "select 0");
  EXPECT_EQ(session.state().raceIndex, "0");
}

TEST_F(TrovExport, AMeetingOfElevenRacesEndsWithItsLastRace) {
  session.show(1, 0);
  ASSERT_TRUE(exportBettingPicks(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  const auto file = lines(testing::readFile(exported("720050723.trv")));
  ASSERT_EQ(file.size(), 14u);
  EXPECT_EQ(file[0], std::string(76, '-'));
  EXPECT_EQ(file[13].substr(0, 5), "R  11");
  EXPECT_EQ(session.calls.back(), "select 1");
}

TEST_F(TrovExport, AGradedSlotWritesItsOneRaceWithoutTheRefusalBox) {
  session.meetings[3] = testing::sketchMeeting("函館", "9", "函館記念", {{16, {4, 9, 1}, {}, "", 0}});
  session.meetings[3].races[0].raceNo = "11";  // the slot's one race is its venue's race 11
  session.show(3, 0);
  ASSERT_TRUE(exportBettingPicks(fx.ctx, session));
  EXPECT_TRUE(fx.ui.shown.empty());
  const auto file = lines(testing::readFile(exported("920050723.trv")));
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(text::sjisToUtf8(file[1]), "函館  ２００５ 年  回  日目 ０７月２３日（土）[9999] 『Gallopex』 Ver1.12");
  EXPECT_EQ(file[3], "R  114  4 -9  1 -4  1 -9 " + std::string(18, ' '));
  // The refused build of race 1 adds no line and opens no box; the slot is then selected again.
  EXPECT_EQ(session.calls, (std::vector<std::string>{"build 0", "build 1", "select 3"}));
}

TEST_F(TrovExport, AFailedBuildEndsWithoutAFileAndReselectsTheMeeting) {
  session.meetings[0].races[2].fails = true;
  session.show(0, 0);
  EXPECT_FALSE(exportBettingPicks(fx.ctx, session));
  // Only the session's own box for the failed build is shown; the export adds none of its own.
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"エラー"}) << "only the session's own box";
  EXPECT_FALSE(fs::exists(exported("820050723.trv")));
  EXPECT_EQ(session.calls.back(), "select 0");
  EXPECT_FALSE(fx.ui.busy);
}

TEST_F(TrovExport, FileErrorsAndPicksThatAreNoNumbersAreReported) {
  session.show(0, 0);
  fs::remove_all(fx / "Csv&Trov");
  EXPECT_FALSE(exportBettingPicks(fx.ctx, session));
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].text, "76\rパスが見つかりません。");
  // The missing folder is found before any race is built; the only call recorded is the meeting's
  // reselection.
  EXPECT_EQ(session.calls, std::vector<std::string>{"select 0"});

  fs::create_directories(fx / "Csv&Trov");
  // A full-width digit is no number to the line builder, so the export fails with a box whose text
  // starts with "13".
  session.meetings[0].races[5].card.picks[1] = "６";
  EXPECT_FALSE(exportBettingPicks(fx.ctx, session));
  EXPECT_EQ(fx.ui.shown.back().text.substr(0, 3), "13\r");
  EXPECT_TRUE(testing::fileNames(fx / "Csv&Trov").empty()) << "no partial file";
  EXPECT_FALSE(fx.ui.busy);
}

}  // namespace
}  // namespace gallopex
