// The two entry roads to the sheet, the read of the results record and the
// boxes of the roads that end before a sheet.
#include <gtest/gtest.h>

#include "results_sheet/sheet_roads.h"
#include "sheet_records.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using End = SheetRoad::End;

// Only the race index varies between callers; venue digit, race day, meeting and meeting day are
// fixed, so each case can change one field to test it.
RaceCardStateCells shownRace(std::string raceIndex) {
  RaceCardStateCells cells;
  cells.raceIndex = std::move(raceIndex);
  cells.venueDigit = "5";
  cells.dayKey = "20240317";
  cells.meetingNo = "02";
  cells.meetingDay = "06";
  return cells;
}

// With usable cells and a non-blank shown key, the road ends at Race and carries the shown key
// unchanged. Race index "12" ends at NoRaceSelected. A missing venue digit, a missing or non-digit
// race day, or an empty or blank key ends silently with no key.
TEST(SheetRoads, TheMenuCommandShowsTheShownRaceItself) {
  struct Case {
    const char* what;
    RaceCardStateCells cells;
    std::string shownKey;
    End end;
    std::string key;
  };
  RaceCardStateCells noVenue = shownRace("9");
  noVenue.venueDigit = "";
  RaceCardStateCells noDay = shownRace("9");
  noDay.dayKey = "";
  RaceCardStateCells letterDay = shownRace("9");
  letterDay.dayKey = "2024031a";
  const Case cases[]{
      {"race index 9 of the meeting", shownRace("9"), "052024020610", End::Race, "052024020610"},
      {"no race shown", shownRace("12"), "052024020610", End::NoRaceSelected, ""},
      // A graded race of slots 3 to 5 is race index 0 but keeps its own number.
      {"graded race of a Sunday slot", shownRace("0"), "052024020611", End::Race, "052024020611"},
      {"no venue digit", noVenue, "052024020610", End::Silent, ""},
      {"no race day", noDay, "052024020610", End::Silent, ""},
      {"a letter in the race day", letterDay, "052024020610", End::Silent, ""},
      {"no race key", shownRace("9"), "", End::Silent, ""},
      {"a race key of blanks", shownRace("9"), "            ", End::Silent, ""},
  };
  // Each case streams its label on failure, so a broken row names itself.
  for (const Case& c : cases) {
    const SheetRoad road = menuSheetRoad(c.cells, c.shownKey);
    EXPECT_EQ(road.end, c.end) << c.what;
    EXPECT_EQ(road.raceKey, c.key) << c.what;
  }
}

// The table is read as keys[row - 1][k]. Row 3, k 1 reads keys[2][1]. Rows 0 and 19 and k 5 fall
// outside it and end silently, as do a key with a blank (row 5), a key with a letter (row 6) and
// an unset slot (row 3, k 0).
TEST(SheetRoads, APastRunCellShowsTheRunItKeeps) {
  PastRunKeyTable keys;
  keys[2][1] = "052024010408";   // row 3, the run before the previous one
  keys[17][4] = "092023020112";  // row 18, the fifth run before
  keys[4][0] = "05202401040 ";
  keys[5][0] = "0520240104a8";
  struct Case {
    int row, k;
    End end;
    std::string key;
  };
  const Case cases[]{{3, 1, End::Race, "052024010408"}, {18, 4, End::Race, "092023020112"},
                     {0, 1, End::Silent, ""},           {3, 0, End::Silent, ""},
                     {5, 0, End::Silent, ""},           {6, 0, End::Silent, ""},
                     {19, 0, End::Silent, ""},          {3, 5, End::Silent, ""}};
  for (const Case& c : cases) {
    const SheetRoad road = pastRunSheetRoad(keys, c.row, c.k);
    EXPECT_EQ(road.end, c.end) << c.row << " " << c.k;
    EXPECT_EQ(road.raceKey, c.key) << c.row << " " << c.k;
  }
}

// The first ten key characters name the meeting's results file, and the last two pick the record,
// so key "052024020603" reads record 3 of this file.
struct ResultsFileFixture : ::testing::Test {
  testing::ProgramFixture p;
  std::filesystem::path file = p / "database\\sei_data\\0520240206.dbf";
};

TEST_F(ResultsFileFixture, TheRecordOfTheRaceOrNoResults) {
  // Races 1 and 3 registered; race 2 lies between them as zeros.
  ResultsRecord race1 = testing::plainRace(4);
  // Six runners make race 3's bytes differ from race 1's, so the byte check below proves the right
  // record was read.
  ResultsRecord race3 = testing::plainRace(6);
  testing::writeResults(file, 1, race1);
  testing::writeResults(file, 3, race3);
  // Snapshot taken before any load, to show afterwards that loads never write.
  const std::string before = testing::readFile(file);

  using Load = LoadedResults::End;
  struct Case {
    std::string key;
    Load end;
  };
  for (const Case& c : {Case{"052024020601", Load::Loaded}, {"052024020603", Load::Loaded},
                        {"052024020602", Load::NoResults}, {"052024020604", Load::NoResults},
                        {"052024020600", Load::NoResults}, {"052024020701", Load::NoResults},
                        {"05202402060", Load::InvalidKey}, {"0520240206a1", Load::InvalidKey},
                        {"", Load::InvalidKey}}) {
    // A twelve-digit key whose record is zeroed, past the end, numbered 00, or in a missing file
    // gives NoResults. A short key, a key with a letter, or an empty key gives InvalidKey.
    EXPECT_EQ(loadResultsRecord(p.ctx.folder, c.key).end, c.end) << c.key;
  }
  EXPECT_EQ(loadResultsRecord(p.ctx.folder, "052024020603").record.bytes(), race3.bytes());
  // Read only: the file is as it was, and no file was made for the missing meeting.
  EXPECT_EQ(testing::readFile(file), before);
  EXPECT_EQ(testing::fileNames(p / "database\\sei_data"), std::vector<std::string>{"0520240206.dbf"});

  // A last record cut short is no record.
  std::filesystem::resize_file(file, 3 * ResultsRecord::kSize - 10);
  // At three records less ten bytes, record 3 is ten bytes short.
  EXPECT_EQ(loadResultsRecord(p.ctx.folder, "052024020603").end, Load::NoResults);
  // A folder by the file's name is no results file.
  std::filesystem::create_directories(p / "database\\sei_data\\0520240207.dbf");
  EXPECT_EQ(loadResultsRecord(p.ctx.folder, "052024020701").end, Load::NoResults);
}

// Only a Race road with a loadable record yields a sheet. A silent road and a road whose key is
// too short show no box. NoRaceSelected shows one error box, and a Race road with no record or no
// file shows one data-check box.
TEST_F(ResultsFileFixture, TheBoxesOfTheRoadsThatEndBeforeASheet) {
  testing::writeResults(file, 1, testing::plainRace(4));
  struct Case {
    SheetRoad road;
    bool sheet;
    std::vector<std::string> boxes;
  };
  const Case cases[]{
      {{End::Race, "052024020601"}, true, {}},
      {{End::Silent, ""}, false, {}},
      {{End::NoRaceSelected, ""}, false, {"ｴﾗｰ"}},
      {{End::Race, "052024020602"}, false, {"成績ﾃﾞｰﾀﾁｪｯｸ"}},
      {{End::Race, "012024020601"}, false, {"成績ﾃﾞｰﾀﾁｪｯｸ"}},
      {{End::Race, "0520240206"}, false, {}},
  };
  for (const Case& c : cases) {
    // Clearing per case makes titles() reflect only this call's boxes.
    p.ui.shown.clear();
    const auto sheet = prepareResultsSheet(p.ctx.folder, p.ui, c.road);
    EXPECT_EQ(sheet.has_value(), c.sheet) << c.road.raceKey;
    EXPECT_EQ(p.ui.titles(), c.boxes) << c.road.raceKey;
  }
  p.ui.shown.clear();
  // Record 99 lies past the end of the file. The no-results box is a single Information box with
  // only an Ok button.
  prepareResultsSheet(p.ctx.folder, p.ui, {End::Race, "052024020699"});
  ASSERT_EQ(p.ui.shown.size(), 1u);
  EXPECT_EQ(p.ui.shown[0].text, "成績ﾃﾞｰﾀが登録されていない為、このﾃﾞｰﾀは表示できません。");
  EXPECT_EQ(p.ui.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(p.ui.shown[0].buttons, MessageButtons::Ok);

  p.ui.shown.clear();
  prepareResultsSheet(p.ctx.folder, p.ui, {End::NoRaceSelected, ""});
  EXPECT_EQ(p.ui.shown[0].text, "ﾚｰｽを選択してください。");
}

}  // namespace
}  // namespace gallopex
