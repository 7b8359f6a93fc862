// The newspaper sheet of a registered race as the recording printer logs
// it: the reviewed log of the whole page, and how the command ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "printing/newspaper_sheet.h"
#include "printing/recording_printer.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "sheet_race.h"
#include "storage/record_file.h"
#include "support/golden.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;
using H = RacehorseLayout;

struct Sheet : testing::SheetRace {
  RecordingPrinter printer;

  void print(CardSource source = CardSource::RacehorseFile) {
    printNewspaperSheet(fx.ctx, {cells, source, card}, printer);
  }
  std::vector<std::string> printed() const {
    std::vector<std::string> out;
    for (const auto& op : printer.ops())
      if (op.kind == SheetOp::Kind::Print) out.push_back(op.text);
    return out;
  }
  bool printedText(std::string_view text) const {
    const auto all = printed();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  RaceCardDayRecord dayRecord() {
    RaceCardDayRecord day;
    RecordFile::openForReading(raceDayFilePath(fx.ctx.folder, "20200112"), D::size).read(11, day);
    return day;
  }
  void writeDayRecord(const RaceCardDayRecord& day) {
    RecordFile::openForWriting(raceDayFilePath(fx.ctx.folder, "20200112"), D::size).write(11, day);
  }
  // The log of row i, from its first box to the next row's.
  std::string rowLog(int i) const {
    const std::string log = printer.log();
    const auto top = std::to_string(700 * i + 700), bottom = std::to_string(700 * i + 1400);
    const auto from = log.find("box 0 " + top + " 250 " + bottom + "\n");
    const auto to = log.find("box 0 " + bottom + " 250 ", from);
    return from == std::string::npos ? "" : log.substr(from, to == std::string::npos ? to : to - from);
  }
  // Whether row i prints the texts of its previous run.
  bool printsPastRuns(int i) const { return rowLog(i).find("x 10100\n") != std::string::npos; }
  // Whether row i ends after the frames of its past-run cells.
  bool rowEndsAfterFrames(int i) const {
    const std::string row = rowLog(i);
    const std::string lastFrame = "box 10050 " + std::to_string(700 * i + 700) + " 11450 " + std::to_string(700 * i + 1400) + "\n";
    return row.size() >= lastFrame.size() && row.substr(row.size() - lastFrame.size()) == lastFrame;
  }
};

// The whole page of the fabricated race, operation by operation. Set
// GALLOPEX_UPDATE_GOLDEN=1 to write the log anew, then review its diff.
TEST_F(Sheet, PageMatchesTheReviewedLog) {
  print();
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(fx.ui.shown[0].text, "印刷しますか。");
  EXPECT_EQ(fx.ui.shown[0].buttons, MessageButtons::OkCancel);
  testing::expectGolden(printer.log(), "printing", "newspaper_sheet.log");
}

TEST_F(Sheet, NoRaceShownShowsTheBoxAndTouchesNoPrinter) {
  cells.raceIndex = "12";
  print();
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"ｴﾗｰ"});
  EXPECT_TRUE(printer.ops().empty());
}

TEST_F(Sheet, CancelEndsAnEmptyDocument) {
  fx.ui.answers = {Answer::Cancel};
  print();
  EXPECT_EQ(printer.log(), "end\n");
}

// An error stops the sheet: the document is aborted before the error box,
// never ended, so the rows already drawn never come out.
TEST_F(Sheet, RunTimeErrorAbortsTheDocumentBeforeTheErrorBox) {
  RacehorseRecord horse = masterRecord("sh00003");
  horse.setText(H::pastMeetingNo, 2, "0 ");  // its second character is no number
  writeMasterRecord("sh00003", horse);
  print();
  ASSERT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"}));
  EXPECT_EQ(fx.ui.shown[1].text, "13\r型が一致しません。");
  EXPECT_EQ(fx.ui.shown[1].icon, MessageIcon::Exclamation);
  ASSERT_FALSE(printer.ops().empty());
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::Abort);
  EXPECT_EQ(printer.log().find("end\n"), std::string::npos);
  EXPECT_TRUE(printedText("ミナトカゼ        "));  // row 2 was drawn
  EXPECT_FALSE(printedText("シロガネダンス    "));  // row 4 never was
}

TEST_F(Sheet, TooManyRunnersStopAtRow19) {
  RaceCardDayRecord day = dayRecord();
  for (int i = 11; i <= 18; ++i) {
    day.setText(D::runnerFlag435, i, "8");
    day.setText(D::horseId, i, "zz00001");
    day.setText(D::weightCarried, i, "550");
  }
  day.set(D::runnerCount, std::int16_t{19});
  writeDayRecord(day);
  print();
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"}));
  EXPECT_EQ(fx.ui.shown[1].text.substr(0, 2), "9\r");
  EXPECT_TRUE(rowEndsAfterFrames(18));
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::Abort);
}

// The names, records and counts come from the master record whatever the
// card's source; the past runs as the card shows them: from the day copy on
// a card opened from the past-day file list, from the master record on one
// of the recent list.
TEST_F(Sheet, NamesComeFromTheMasterRecordAndPastRunsFromTheCardsSource) {
  RacehorseRecord horse = masterRecord("sh00001");
  horse.setText(H::sireName, text::utf8ToSjis("アタラシイチチ"));
  horse.setText(H::pastRaceDate, 1, "20200106");
  writeMasterRecord("sh00001", horse);

  print(CardSource::DayHorseFile);
  EXPECT_TRUE(printedText("アタラシイチチ    "));
  EXPECT_EQ(rowLog(1).find("ブライトホープ"), std::string::npos);
  EXPECT_TRUE(printedText("1東1 01/05 500万 ◎"));
  EXPECT_FALSE(printedText("1東1 01/06 500万 ◎"));

  printer.clear();
  print(CardSource::RacehorseFile);
  EXPECT_TRUE(printedText("アタラシイチチ    "));
  EXPECT_TRUE(printedText("1東1 01/06 500万 ◎"));
}

// A race of the day after the delivery's first race day (flagged "1") finds
// its day copies in the horse file of the day before, as the card does.
TEST_F(Sheet, DayCopyOfARaceFlaggedForTheNextDayComesFromTheDayBefore) {
  fs::copy_file(dayHorseFilePath(fx.ctx.folder, "20200112"), dayHorseFilePath(fx.ctx.folder, "20200111"));
  RaceCardDayRecord day = dayRecord();
  day.setText(D::dayFlag, "1");
  writeDayRecord(day);
  {
    auto file = RecordFile::openForWriting(dayHorseFilePath(fx.ctx.folder, "20200111"), RacehorseRecord::kSize);
    const std::int32_t n = day.get(D::dayHorseRecordNo, 1);
    RacehorseRecord horse;
    ASSERT_TRUE(file.read(n, horse));
    horse.setText(H::pastRaceDate, 1, "20200104");
    file.write(n, horse);
  }
  print(CardSource::DayHorseFile);
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  EXPECT_TRUE(printedText("1東1 01/04 500万 ◎"));
}

// A runner without a day copy (a number beyond the day file, a number of 0,
// no day file at all) prints its block without past runs, and the print
// goes on.
TEST_F(Sheet, ARunnerWithoutItsDayCopyPrintsItsBlockWithoutPastRuns) {
  RaceCardDayRecord day = dayRecord();
  day.set(D::dayHorseRecordNo, 2, std::int16_t{99});
  day.set(D::dayHorseRecordNo, 3, std::int16_t{0});
  writeDayRecord(day);
  print(CardSource::DayHorseFile);
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  for (int i : {2, 3}) {
    EXPECT_FALSE(rowEndsAfterFrames(i)) << "row " << i << " has its names and records";
    EXPECT_FALSE(printsPastRuns(i)) << "row " << i;
  }
  EXPECT_TRUE(printsPastRuns(4));

  printer.clear();
  fs::remove(dayHorseFilePath(fx.ctx.folder, "20200112"));
  print(CardSource::DayHorseFile);
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  EXPECT_FALSE(rowEndsAfterFrames(1));
  EXPECT_FALSE(printsPastRuns(1));
}

// A graded race delivered the day before, shown in a slot of its own: its
// odds are those of its own venue, date and race number.
TEST_F(Sheet, AGradedRaceDeliveredTheDayBeforePrintsItsOwnOdds) {
  RaceCardDayRecord day = dayRecord();
  day.setText(D::dayFlag, "1");
  day.setText(D::raceDate, "20200113");
  RecordFile::openForWriting(raceDayFilePath(fx.ctx.folder, "20200112"), D::size).write(37, day);
  fs::copy_file(dayHorseFilePath(fx.ctx.folder, "20200112"), dayHorseFilePath(fx.ctx.folder, "20200111"));
  OddsRecord own;
  own.set(OddsLayout::winOdds, 11, 1, 37.2f);
  own.set(OddsLayout::popularity, 11, 1, std::int16_t{2});
  RecordFile::openForWriting(fx / "database\\odds_data\\0420200113.dbf", OddsLayout::size).write(1, own);
  OddsRecord delivery;
  delivery.set(OddsLayout::winOdds, 1, 1, 20.7f);
  delivery.set(OddsLayout::popularity, 1, 1, std::int16_t{5});
  RecordFile::openForWriting(fx / "database\\odds_data\\0420200112.dbf", OddsLayout::size).write(1, delivery);
  cells.venueSlot = "3";
  cells.raceIndex = "0";
  print(CardSource::DayHorseFile);
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  EXPECT_TRUE(printedText(" 37.2 ")) << rowLog(1);
  EXPECT_FALSE(printedText(" 20.7 "));
  EXPECT_NE(rowLog(1).find("print «○"), std::string::npos) << "the odds mark of popularity 2";
}

// The sheet reads its runners through files it opens once: racehorse
// files taken away once the first two rows are drawn still give the rows
// that follow their records and past runs.
TEST_F(Sheet, RunnersAreReadThroughTheFilesOpenedForTheFirstRows) {
  struct Removing : RecordingPrinter {
    std::vector<fs::path> files;
    void box(int x1, int y1, int x2, int y2) override {
      if (x1 == 0 && y1 == 700 * 3 + 700)  // the first box of row 3
        for (const fs::path& f : std::exchange(files, {})) fs::remove(f);
      RecordingPrinter::box(x1, y1, x2, y2);
    }
  } removing;
  removing.files = {racehorseFilePath(fx.ctx.folder), dayHorseFilePath(fx.ctx.folder, "20200112")};
  printNewspaperSheet(fx.ctx, {cells, CardSource::DayHorseFile, card}, removing);
  ASSERT_TRUE(removing.files.empty());
  printer = removing;
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  for (int i : {3, 4}) {
    EXPECT_FALSE(rowEndsAfterFrames(i)) << "row " << i;
    EXPECT_TRUE(printsPastRuns(i)) << "row " << i;
  }
}

TEST_F(Sheet, HorseWithoutIndexFileEndsItsRowAfterTheFrames) {
  RaceCardDayRecord day = dayRecord();
  day.setText(D::horseId, 2, "zz00002");
  writeDayRecord(day);
  const auto before = testing::fileNames(fx / "database\\uma_data");
  print();
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  const std::string row = rowLog(2);
  for (const char* text : {"print «ミナトカゼ        »", "print «岡田拓  »", "print «55.0Kg»", "print «ﾌﾞﾘﾝｶｰ»"})
    EXPECT_NE(row.find(text), std::string::npos) << text;
  EXPECT_TRUE(rowEndsAfterFrames(2));
  EXPECT_EQ(testing::fileNames(fx / "database\\uma_data"), before);
}

TEST_F(Sheet, MissingOddsFileGivesNoOddsAndCreatesNone) {
  fs::remove(fx / "database\\odds_data\\0420200112.dbf");
  print();
  EXPECT_EQ(printer.ops().back().kind, SheetOp::Kind::End);
  EXPECT_TRUE(printed().size() > 0);
  for (const auto& text : printed()) EXPECT_NE(text, " 3.5 ");
  EXPECT_TRUE(printedText(" 0 "));
  EXPECT_TRUE(printedText("　○○○"));  // no odds mark before the ＺＥＰ, SP and previous-run marks
  EXPECT_TRUE(listFiles(fx / "database\\odds_data").empty());
}

TEST_F(Sheet, OddsOfAVenueOutsideTheCentralCodesAreZero) {
  RaceCardDayRecord day = dayRecord();
  EXPECT_EQ(loadSheetOdds(fx.ctx, day).get(OddsLayout::winOdds, 11, 1), 3.5f);
  // 京都 reads its odds like every other venue, from the file of its own code.
  fs::copy_file(fx / "database\\odds_data\\0420200112.dbf", fx / "database\\odds_data\\0020200112.dbf");
  day.setText(D::raceKey, "002020010211");
  EXPECT_EQ(loadSheetOdds(fx.ctx, day).get(OddsLayout::winOdds, 11, 1), 3.5f);
  day.setText(D::raceKey, "142020010211");
  EXPECT_EQ(loadSheetOdds(fx.ctx, day).bytes(), OddsRecord().bytes());
}

TEST_F(Sheet, NoRunnersGoesFromTheColumnHeadsToTheFooter) {
  RaceCardDayRecord day = dayRecord();
  day.set(D::runnerCount, std::int16_t{0});
  writeDayRecord(day);
  print();
  const auto log = printer.log();
  const auto heads = log.find("box 4450 700 11450 1200\n");
  ASSERT_NE(heads, std::string::npos);
  EXPECT_EQ(log.substr(heads), "box 4450 700 11450 1200\nx 100\ny 7300\nsize 10\nprint «1 - 3 - 2 - 4 - 5 - 10 - »\n"
                               "x 100\nprint « -  -  - »\nend\n");
}

TEST(SheetFooter, StandsUnderTheLastRowOrWhereEightRunnersEnd) {
  struct Case {
    int runners, y;
  };
  for (const Case c : {Case{0, 7300}, {5, 7300}, {8, 7300}, {9, 8000}, {18, 14300}}) {
    RecordingPrinter p;
    printSheetFooter(p, c.runners, CardContents{});
    ASSERT_GE(p.ops().size(), 2u);
    EXPECT_EQ(p.ops()[1].a, c.y) << c.runners;
  }
}

TEST(SheetFooter, JoinsThePicksWhateverTheCellsHold) {
  CardContents card;
  const char* overall[] = {"3", "12", "7", "1", "9", "5", "16"};
  for (std::size_t n = 0; n < 7; ++n) card.picks[n] = overall[n];
  const char* longshots[] = {"14", "2", "11", "8"};
  for (std::size_t n = 0; n < 4; ++n) card.picks[11 + n] = longshots[n];
  card.picks[8] = "99";  // an SP pick: not part of the footer
  RecordingPrinter p;
  printSheetFooter(p, 12, card);
  EXPECT_EQ(p.log(), "x 100\ny 10100\nsize 10\nprint «3 - 12 - 7 - 1 - 9 - 5 - 16»\nx 100\nprint «14 - 2 - 11 - 8»\n");

  for (std::size_t n = 4; n < 7; ++n) card.picks[n].clear();
  p.clear();
  printSheetFooter(p, 12, card);
  EXPECT_EQ(p.ops()[3].text, "3 - 12 - 7 - 1 -  -  - ");

  p.clear();
  printSheetFooter(p, 12, CardContents{});
  EXPECT_EQ(p.ops()[3].text, " -  -  -  -  -  - ");
  EXPECT_EQ(p.ops()[5].text, " -  -  - ");
}

}  // namespace
}  // namespace gallopex
