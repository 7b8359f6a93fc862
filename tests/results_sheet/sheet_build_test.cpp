// The whole sheet of one record: the 39 lines in their places, and a build
// that stops leaving the lines it did not reach empty.
#include <gtest/gtest.h>

#include "results_sheet/results_sheet.h"
#include "results_sheet/sheet_text.h"
#include "sheet_records.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

TEST(ResultsSheetBuild, ThirtyNineLinesTopToBottom) {
  // Four plain runners plus one comment, one passing point, one wide entry and one lap, so each
  // kind of line has text.
  ResultsRecord r = testing::plainRace(4);
  setText(r, L::commentLine1, "ハナを切って逃げ切り。");
  setText(r, L::passingPointCode1, " 4");
  setText(r, L::passingOrder1, "1-2-3-4");
  setText(r, L::wideComb1, "0102");
  setText(r, L::widePayout1, "0000150");
  setText(r, L::widePop1, "001");
  setText(r, L::lapTime1, "120");
  const ResultsSheet sheet = buildResultsSheet(r);
  ASSERT_FALSE(sheet.error) << sheet.error->what();

  const std::vector<SheetLine> lines = screenLines(sheet);
  std::vector<std::string> controls;
  for (const SheetLine& l : lines) controls.push_back(l.control);
  // Screen order: the header, the nineteen finishing lines, then Label1_1 to Label1_11, the two
  // wide lines Label1_18 and Label1_19, and the comment lines Label1_12 to Label1_17.
  const std::vector<std::string> expected{
      "Label1_0",  "Label2_0",  "Label2_1",  "Label2_2",  "Label2_3",  "Label2_4",  "Label2_5",  "Label2_6",
      "Label2_7",  "Label2_8",  "Label2_9",  "Label2_10", "Label2_11", "Label2_12", "Label2_13", "Label2_14",
      "Label2_15", "Label2_16", "Label2_17", "Label2_18", "Label1_1",  "Label1_2",  "Label1_3",  "Label1_4",
      "Label1_5",  "Label1_6",  "Label1_7",  "Label1_8",  "Label1_9",  "Label1_10", "Label1_11", "Label1_18",
      "Label1_19", "Label1_12", "Label1_13", "Label1_14", "Label1_15", "Label1_16", "Label1_17"};
  EXPECT_EQ(controls, expected);

  EXPECT_EQ(sheet.label1(0), "東京 1回 2日 3R  サラ４歳以上 500万   芝 1600m 4頭立 晴 良 ｺｰｽ 0 ﾚｰｽ 0");
  EXPECT_EQ(sheet.label2(0), std::string(sheet::kFinishingOrderHeading));
  EXPECT_EQ(sheet.label2(1).substr(0, 6), " 1  1 ");
  // Four runners fill Label2_1 to Label2_4, so the fifth row is empty.
  EXPECT_EQ(sheet.label2(5), "");
  EXPECT_EQ(sheet.label1(1).substr(0, std::string("ラップタイム： 12.0 ").size()), "ラップタイム： 12.0 ");
  EXPECT_EQ(sheet.label1(2), "　４　角　： 1-2-3-4");
  // Only one passing point was given, so the second passing line is empty.
  EXPECT_EQ(sheet.label1(3), "");
  EXPECT_EQ(sheet.label1(11), "単 1番 150円 複 1番 110円 2番 120円 3番 130円 枠 1-1 300円 1番人気  馬 01-02 400円 1番人気  ");
  EXPECT_EQ(sheet.label1(18), "ﾜｲﾄﾞ1 01-02 150円 1番人気  ");
  EXPECT_EQ(sheet.label1(19), "");
  // Comment lines as stored, trailing blanks and all.
  EXPECT_EQ(sheet.label1(12), "ハナを切って逃げ切り。" + std::string(80 - 22, ' '));
  EXPECT_EQ(sheet.label1(17), std::string(80, ' '));
  // label1 takes 0 to 19 and label2 0 to 18; the first index past either throws vb::Error.
  EXPECT_THROW(sheet.label1(20), vb::Error);
  EXPECT_THROW(sheet.label2(19), vb::Error);

  // The same record twice gives the same sheet.
  const std::vector<SheetLine> again = screenLines(buildResultsSheet(r));
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(again[k].text, lines[k].text) << lines[k].control;
}

// Which lines hold text.
std::vector<std::string> filled(const ResultsSheet& sheet) {
  std::vector<std::string> controls;
  // The heading line Label2_0 is left out so that only lines built from the record are compared.
  for (const SheetLine& l : screenLines(sheet))
    if (!l.text.empty() && l.control != "Label2_0") controls.push_back(l.control);
  return controls;
}

TEST(ResultsSheetBuild, AnErrorLeavesTheLinesItDidNotReachEmpty) {
  const std::vector<std::string> rows{"Label2_1", "Label2_2", "Label2_3", "Label2_4"};
  std::vector<std::string> throughPassing{"Label1_0"};
  throughPassing.insert(throughPassing.end(), rows.begin(), rows.end());
  throughPassing.push_back("Label1_1");

  struct Case {
    const char* what;
    TextField field;
    int runner;
    std::string value;
    int error;
    std::vector<std::string> filled;
  };
  // Each case breaks one field and names the error number and the lines that still hold text: a
  // blank meeting number stops before any line, a class of 99999 overflows after the header,
  // runner 3's horse number stops after rows 1 and 2, and a blank win payout stops after the lap
  // line.
  const Case cases[]{
      {"meeting number", L::meetingNo, 0, "  ", vb::kTypeMismatch, {}},
      {"class", L::classCode, 0, "99999", vb::kOverflow, {"Label1_0"}},
      {"runner 3's horse number", L::horseNo, 3, "x ", vb::kTypeMismatch, {"Label1_0", "Label2_1", "Label2_2"}},
      {"win payout", L::winPayout1, 0, "      ", vb::kTypeMismatch, throughPassing},
  };
  for (const Case& c : cases) {
    ResultsRecord r = testing::plainRace(4);
    // Runner 0 selects the race-level field; any other number selects the field of that runner.
    if (c.runner) setText(r, c.field, c.runner, c.value);
    else setText(r, c.field, c.value);
    const ResultsSheet sheet = buildResultsSheet(r);
    ASSERT_TRUE(sheet.error) << c.what;
    EXPECT_EQ(sheet.error->number(), c.error) << c.what;
    EXPECT_EQ(filled(sheet), c.filled) << c.what;
  }
  // The header keeps the pieces added before the failing one.
  ResultsRecord r = testing::plainRace(4);
  setText(r, L::classCode, "99999");
  // The header ends with the pieces placed before the class, the last of them followed by a blank.
  EXPECT_EQ(buildResultsSheet(r).header, "東京 1回 2日 3R  サラ４歳以上 ");
}

}  // namespace
}  // namespace gallopex
