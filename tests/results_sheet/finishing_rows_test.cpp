// Which runner stands in which row: placed runners in the rows of their
// places, runners without a placing from the bottom of the field up, every
// runner of a dead heat in a row of its own; runners beyond the 18 rows.
#include <gtest/gtest.h>

#include "results_sheet/finishing_order.h"
#include "sheet_records.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

// A field whose runner i has finishing position positions[i - 1] and the
// horse id "runner" followed by the letter of i (A for 1).
ResultsRecord field(const std::vector<std::string>& positions, std::string runnerCount = {}) {
  const int n = static_cast<int>(positions.size());
  ResultsRecord r = testing::plainRace(std::min(n, 18));
  setText(r, L::runnerCount, runnerCount.empty() ? text::zeroPadded(n, 2) : runnerCount);
  for (int i = 1; i <= std::min(n, 18); ++i) {
    setText(r, L::finishPosition, i, positions[static_cast<std::size_t>(i - 1)]);
    setText(r, L::horseId, i, "runner" + std::string(1, static_cast<char>('A' + i - 1)));
  }
  return r;
}

// The runner in each row (1 = runner 1 of the record), 0 for an empty row,
// up to the last row that holds one.
std::vector<int> rowsOf(const sheet::FinishingRows& rows) {
  std::vector<int> runners;
  for (const auto& row : rows) runners.push_back(row.empty() ? 0 : row.horseId.back() - 'A' + 1);
  while (!runners.empty() && runners.back() == 0) runners.pop_back();
  return runners;
}

std::vector<int> rowsOf(const ResultsRecord& r) {
  sheet::FinishingRows rows;
  sheet::fillFinishingRows(r, rows);
  return rowsOf(rows);
}

TEST(FinishingRows, EachRunnerInItsRow) {
  struct Case {
    const char* what;
    std::vector<std::string> positions;
    std::vector<int> rows;
  };
  const Case cases[]{
      {"in order", {"01", "02", "03", "04"}, {1, 2, 3, 4}},
      {"record order is not finishing order", {"03", "01", "04", "02"}, {2, 4, 1, 3}},
      {"twelve placed runners leave rows 13 to 18 empty",
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"without a placing: bottom rows in reverse record order",
       {"01", "02", "03", "00", "04", "05", "06", "07", "19", "08", "09", "10"},
       {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 9, 4}},
      {"' 5' and '5 ' are no placing", {"01", " 5", "02", "5 "}, {1, 3, 4, 2}},
      {"a dead heat for first: both show, the next place follows", {"01", "03", "01", "04"}, {1, 3, 2, 4}},
      {"a dead heat for third: both rows, in record order", {"01", "02", "03", "05", "03"}, {1, 2, 3, 5, 4}},
      {"three runners share third: all three appear", {"01", "02", "03", "03", "03", "06"}, {1, 2, 3, 4, 5, 6}},
      {"a tie pushes the next place down", {"02", "01", "01"}, {2, 3, 1}},
      {"a tie at the bottom of the field stays above the runner without a placing",
       {"00", "01", "02", "03", "03"}, {2, 3, 4, 5, 1}},
      {"a runner without a placing below a taken bottom row", {"03", "01", "00"}, {2, 0, 1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsOf(field(c.positions)), c.rows) << c.what;
}

TEST(FinishingRows, CountsWithoutRunnersAndRowsLeftFromBefore) {
  sheet::FinishingRows rows;
  rows[0].text = "left from the race before";
  rows[17].text = "left from the race before";
  for (const std::string count : {"00", "-1"}) {
    sheet::fillFinishingRows(field({"01", "02"}, count), rows);
    EXPECT_EQ(rowsOf(rows), std::vector<int>{}) << count;
  }
  EXPECT_THROW(sheet::fillFinishingRows(field({"01", "02"}, "  "), rows), vb::Error);
  EXPECT_EQ(rowsOf(rows), std::vector<int>{});
}

// The error number and the rows a failing fill leaves.
std::pair<int, std::vector<int>> failingFill(const ResultsRecord& r) {
  sheet::FinishingRows rows;
  try {
    sheet::fillFinishingRows(r, rows);
  } catch (const vb::Error& e) {
    return {e.number(), rowsOf(rows)};
  }
  return {0, rowsOf(rows)};
}

TEST(FinishingRows, RunnersBeyondTheRowsStopTheFill) {
  std::vector<std::string> placed;
  for (int p = 1; p <= 18; ++p) placed.push_back(text::zeroPadded(p, 2));
  std::vector<int> all;
  for (int p = 1; p <= 18; ++p) all.push_back(p);

  // Twenty runners: eighteen placed rows are written, runner 19 stops it.
  std::vector<std::string> twenty = placed;
  EXPECT_EQ(failingFill(field(twenty, "20")), (std::pair{int{vb::kSubscript}, all}));
  // A runner without a placing whose row would be 20 stops at once.
  std::vector<std::string> unplacedThird = placed;
  unplacedThird[2] = "00";
  EXPECT_EQ(failingFill(field(unplacedThird, "20")), (std::pair{int{vb::kSubscript}, std::vector<int>{1, 2}}));
  // A tie for the last row has no row to go to.
  std::vector<std::string> tieAtLast = placed;
  tieAtLast[16] = "18";
  std::vector<int> above(all.begin(), all.begin() + 16);
  above.insert(above.end(), {0, 17});
  EXPECT_EQ(failingFill(field(tieAtLast)), (std::pair{int{vb::kSubscript}, above}));
  // A field that is no number stops at its runner; the runners before stay.
  ResultsRecord r = field({"01", "02", "03"});
  setText(r, L::runTime, 2, "1a34");
  EXPECT_EQ(failingFill(r), (std::pair{int{vb::kTypeMismatch}, std::vector<int>{1}}));
  setText(r, L::runTime, 2, "1234");
  setText(r, L::age, 3, "  ");
  EXPECT_EQ(failingFill(r), (std::pair{int{vb::kTypeMismatch}, std::vector<int>{1, 2}}));
}

}  // namespace
}  // namespace gallopex
