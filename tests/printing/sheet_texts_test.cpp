// The text rules of the newspaper sheet, case by case, on records built by
// hand: header, runner block and past-run cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "printing/recording_printer.h"
#include "printing/sheet_header.h"
#include "printing/sheet_past_runs.h"
#include "printing/sheet_runner_block.h"
#include "support/card_lines.h"
#include "support/raised_error.h"
#include "racecard_registration/racehorse_files.h"
#include "sheet_race.h"
#include "storage/text.h"

namespace gallopex {
namespace {

using D = RaceCardDayLayout;
using H = RacehorseLayout;

// Keeps only the text of each print operation, in print order, dropping positions and boxes.
std::vector<std::string> printedTexts(const RecordingPrinter& p) {
  std::vector<std::string> out;
  for (const auto& op : p.ops())
    if (op.kind == SheetOp::Kind::Print) out.push_back(op.text);
  return out;
}

using testing::errorNumberRaisedBy;

// A sign position before the number (blank when not negative) and one blank after; a whole single
// drops its decimals, so 45.0 prints " 45 ".
TEST(SheetNumbers, PrintWithSignPositionAndTrailingBlank) {
  EXPECT_EQ(printedNumber(5), " 5 ");
  EXPECT_EQ(printedNumber(11), " 11 ");
  EXPECT_EQ(printedNumber(-3), "-3 ");
  EXPECT_EQ(printedSingle(3.5f), " 3.5 ");
  EXPECT_EQ(printedSingle(12.3f), " 12.3 ");
  EXPECT_EQ(printedSingle(999.9f), " 999.9 ");
  EXPECT_EQ(printedSingle(45.0f), " 45 ");
  EXPECT_EQ(printedSingle(0.0f), " 0 ");
}

// ---- header ----

struct Header : ::testing::Test {
  RaceCardDayRecord day;
  // A baseline 500万 turf race: race key ending in "11", blank title, edition and grade, level 12.
  Header() {
    day.setText(D::raceKey, "042020010211");
    day.setText(D::postTime, "15:35");
    day.setText(D::raceTitle, "");
    day.setText(D::editionNo, "   ");
    day.setText(D::conditionName, "");
    day.setText(D::categoryCode, "3");
    day.setText(D::cardLine99, "5");
    day.setText(D::classCode, "05000");
    day.set(D::distance, std::int16_t{1600});
    day.setText(D::courseFlags, "1001");
    day.setText(D::gradeCode, " ");
    day.setText(D::goodGoingTime, "1330");
    day.setText(D::heavyGoingTime, "1352");
    day.setText(D::recordTime, "1317");
    day.setText(D::paceForecast, "1");
    day.set(D::raceLevel, std::int16_t{12});
  }
  // The printed texts: 0 発 走, 1 post time, 2-3 venue, 4 race number,
  // 5 title, 6 conditions, 7 distance, 8 course, 9-11 times, 12 banner,
  // 13 pace.
  std::vector<std::string> texts(std::string_view venueDigit = "4") {
    RecordingPrinter p;
    printSheetHeader(p, day, venueDigit);
    return printedTexts(p);
  }
};

// The venue comes from the digit argument as two texts, not from the race key; an unknown digit
// "x" prints two empty texts, and the race number comes from the key's last two digits, "05"
// giving " 5 ".
TEST_F(Header, VenueRaceNumberAndTimes) {
  const auto t = texts("4");
  EXPECT_EQ(t, (std::vector<std::string>{"発 走", "15:35", "東", "京", " 11 ", "サラ４歳以上", "４歳以上,500万以下",
                                         "1600m", "芝Ｂ右", "レコード：1317", "推定　良：1330", "推定　重：1352",
                                         "GallopexNews Ver1.00", "予想　Ｍ  レベル 12"}));
  EXPECT_EQ(texts("2")[2] + texts("2")[3], "中京");
  EXPECT_EQ(texts("0")[2] + texts("0")[3], "京都");
  EXPECT_EQ(texts("x")[2] + texts("x")[3], "");
  day.setText(D::raceKey, "042020010205");
  EXPECT_EQ(texts()[4], " 5 ");
}

// Editions "065" and " 65" both print 第65回 and a blank edition prints none; grade codes 0, 2 and 4
// give GⅠ, GⅢ and JGⅡ. Without a title, category 8 prints its own text without grade and category
// D prints nothing; a non-numeric edition raises a type mismatch.
TEST_F(Header, TitleLine) {
  day.setText(D::editionNo, "065");
  day.setText(D::raceTitle, "ABC");
  day.setText(D::gradeCode, "0");
  EXPECT_EQ(texts()[5], "第65回 ABC GⅠ");
  day.setText(D::editionNo, " 65");
  EXPECT_EQ(texts()[5], "第65回 ABC GⅠ");
  day.setText(D::editionNo, "   ");
  day.setText(D::gradeCode, "4");
  EXPECT_EQ(texts()[5], "ABC JGⅡ");
  day.setText(D::raceTitle, text::utf8ToSjis("　有馬記念"));  // ideographic blanks stay
  day.setText(D::gradeCode, "2");
  EXPECT_EQ(texts()[5], "　有馬記念 GⅢ");
  day.setText(D::raceTitle, "");
  day.setText(D::categoryCode, "8");
  EXPECT_EQ(texts()[5], "サラ障害４歳以上");  // no grade text
  day.setText(D::categoryCode, "D");
  EXPECT_EQ(texts()[5], "");
  day.setText(D::editionNo, "6x5");
  EXPECT_EQ(errorNumberRaisedBy([&] { texts(); }), vb::kTypeMismatch);
}

// The condition name is trimmed and put before age and class; class 00001 prints 新馬 alone. Other
// class values are shown in tenths of 万: 5005 gives 500.5万以下, 16000 gives 1600万以下.
TEST_F(Header, ConditionsLine) {
  day.setText(D::conditionName, text::utf8ToSjis(" ハンデ "));
  EXPECT_EQ(texts()[6], "ハンデ,４歳以上,500万以下");
  day.setText(D::conditionName, "");
  day.setText(D::cardLine99, "9");
  day.setText(D::classCode, "00001");
  EXPECT_EQ(texts()[6], "新馬");
  const std::pair<int, const char*> classes[] = {{2, "未出走"},       {3, "未勝利"},        {4, "オープン"},
                                                 {16000, "1600万以下"}, {5005, "500.5万以下"}, {9000, "900万以下"}};
  for (const auto& [v, t] : classes) EXPECT_EQ(sheetClassText(v), t) << v;
}

// Level -666 prints "?" while -100 prints as a number; pace codes 1, 2 and 0 print Ｍ, Ｓ and Ｈ.
TEST_F(Header, CourseAndPace) {
  day.setText(D::courseFlags, "1 04");
  EXPECT_EQ(texts()[8], "芝A1");
  day.setText(D::courseFlags, "12 9");
  EXPECT_EQ(texts()[8], "芝直");
  day.setText(D::courseFlags, "0035");
  EXPECT_EQ(texts()[8], "ダA2右");
  day.set(D::raceLevel, std::int16_t{-666});
  day.setText(D::paceForecast, "2");
  EXPECT_EQ(texts().back(), "予想　Ｓ  レベル ?");
  day.set(D::raceLevel, std::int16_t{-100});
  day.setText(D::paceForecast, "0");
  EXPECT_EQ(texts().back(), "予想　Ｈ  レベル -100");
  // No forecast: the pace box is drawn and stays empty.
  day.setText(D::paceForecast, " ");
  RecordingPrinter p;
  printSheetHeader(p, day, "4");
  EXPECT_EQ(printedTexts(p).back(), "GallopexNews Ver1.00");
  // The fourth operation from the end is the pace box, drawn even with a blank forecast.
  EXPECT_EQ(RecordingPrinter::logLine(p.ops()[p.ops().size() - 4]), "box 9300 300 11450 700");
}

// ---- runner block ----

TEST(SheetOddsMark, FollowsPopularityWithinTheOddsRange) {
  // One popularity and odds pair with the mark and value sheetOdds must give.
  struct Case {
    std::int16_t popularity;
    float odds;
    const char* mark;
    float value;
  };
  // Odds from 1.0 to 999.9 inclusive keep their value; 0.9 or 1000.0 give a blank mark and 0, as
  // do popularity 19 and -1. Popularity 0 with valid odds keeps the value but gets a blank mark.
  const Case cases[] = {{1, 3.5f, "◎", 3.5f},     {0, 12.3f, "　", 12.3f},   {12, 45.0f, "・", 45.0f},
                        {5, 999.9f, "×", 999.9f}, {7, 1.0f, "－", 1.0f},      {3, 0.9f, "　", 0.0f},
                        {3, 1000.0f, "　", 0.0f}, {19, 5.0f, "　", 0.0f},     {-1, 5.0f, "　", 0.0f},
                        {0, 0.0f, "　", 0.0f}};
  for (const Case& c : cases) {
    const SheetOdds o = sheetOdds(c.popularity, c.odds);
    EXPECT_EQ(o.mark, c.mark) << c.popularity << " " << c.odds;
    EXPECT_EQ(o.value, c.value) << c.popularity << " " << c.odds;
  }
}

struct Runner : ::testing::Test {
  RaceCardDayRecord day;
  OddsRecord odds;
  RacehorseRecord horse;
  // All 18 runner slots get the same texts; the horse text is an 18-byte name followed by twelve
  // two-digit numbers that rest() prints in three groups of four.
  Runner() {
    for (int i = 1; i <= 18; ++i) {
      day.setText(D::runnerFlag435, i, "3");
      day.setText(D::blinkers, i, " ");
      day.setText(D::weightCarried, i, "550");
      day.setText(D::serviceMark, i, "0");
      day.setText(D::horseText, i, text::fixedWidth(text::utf8ToSjis("テストホース"), 18) + "010203040506070809101112");
      day.setText(D::runnerText2641, i, text::utf8ToSjis("騎手名"));
      day.set(D::spIndex, i, std::int16_t{45});
      day.set(D::spMark, i, std::int16_t{1});
      day.set(D::prevMark, i, std::int16_t{2});
      day.set(D::weeksBetweenRuns, i, 0, std::int16_t{3});
    }
    horse.setText(H::sexCode, "1");
    horse.setText(H::horseLine96, "04");
    horse.setText(H::sireName, text::utf8ToSjis("チチウマ"));
    horse.setText(H::damName, text::utf8ToSjis("ハハウマ"));
    horse.setText(H::horseLine384, text::utf8ToSjis("馬主の名前は長い"));
    horse.setText(H::horseLine526, text::utf8ToSjis("調教師"));
    for (const auto& f : {H::styleTop2Escape, H::styleTop2Front, H::styleTop2Stalk, H::styleTop2Closer})
      horse.setText(f, "01");
  }
  // Prints the frame of runner i with the fixture's odds record.
  std::vector<std::string> frame(int i) {
    RecordingPrinter p;
    printRunnerFrame(p, day, odds, 1, i);
    return printedTexts(p);
  }
  std::vector<std::string> rest(int i) {
    RecordingPrinter p;
    printRunnerHorse(p, day, horse, i);
    return printedTexts(p);
  }
};

// Horse 9 prints at x 0 and horse 10 fifty units left, so two-digit numbers print one position
// further left. A blank bracket raises a type mismatch and bracket 9 a subscript error.
TEST_F(Runner, BracketCellAndHorseNumber) {
  RecordingPrinter p;
  printRunnerFrame(p, day, odds, 1, 9);
  EXPECT_NE(p.log().find("x 0\nprint « 9»\n"), std::string::npos);
  EXPECT_EQ(frame(9)[0] + frame(9)[2], "③赤");
  p.clear();
  printRunnerFrame(p, day, odds, 1, 10);
  EXPECT_NE(p.log().find("x -50\nprint « 10 »\n"), std::string::npos);
  day.setText(D::runnerFlag435, 1, " ");
  EXPECT_EQ(errorNumberRaisedBy([&] { frame(1); }), vb::kTypeMismatch);
  day.setText(D::runnerFlag435, 1, "9");
  EXPECT_EQ(errorNumberRaisedBy([&] { frame(1); }), vb::kSubscript);
}

// Popularity 1 with odds 3.5 prints ◎ and " 3.5 ".
TEST_F(Runner, MarksOddsBlinkersAndWeight) {
  odds.set(OddsLayout::popularity, 1, 1, std::int16_t{1});
  odds.set(OddsLayout::winOdds, 1, 1, 3.5f);
  EXPECT_EQ(frame(1), (std::vector<std::string>{"③", " 1", "赤", "◎◎◎○", " 3.5 ", "テストホース      ", "騎手名  ",
                                                "55.0Kg"}));
  day.setText(D::serviceMark, 1, "9");
  day.set(D::spIndex, 1, std::int16_t{-666});
  day.set(D::prevMark, 1, std::int16_t{0});
  // Blinkers "1" add ﾌﾞﾘﾝｶｰ before the name; weight is in tenths of a kilogram, "480" printing
  // 48.0Kg.
  day.setText(D::blinkers, 1, "1");
  day.setText(D::weightCarried, 1, "480");
  EXPECT_EQ(frame(1), (std::vector<std::string>{"③", " 1", "赤", "◎・　・", " 3.5 ", "ﾌﾞﾘﾝｶｰ", "テストホース      ",
                                                "騎手名  ", "48.0Kg"}));
  // A blank service mark prints the same marks as "9".
  day.setText(D::serviceMark, 1, " ");
  EXPECT_EQ(frame(1)[3], "◎・　・");
}

// The trainer and owner share one text with the owner's name cut; sex "1" prints 牝.
TEST_F(Runner, NamesRecordsAndIndex) {
  EXPECT_EQ(rest(1), (std::vector<std::string>{"チチウマ          ", "ハハウマ          ", "調教師   馬主の名前",
                                               "01-02-03-04", "05-06-07-08", "09-10-11-12", "01-01-01-01", "指数 45 中3",
                                               "牝 04歳"}));
  // The index prints as a number down to -100; -101 and -666 both print "?", while the weeks
  // between runs print even when negative.
  day.set(D::spIndex, 1, std::int16_t{-666});
  EXPECT_EQ(rest(1)[7], "指数 ? 中3");
  day.set(D::spIndex, 1, std::int16_t{-100});
  EXPECT_EQ(rest(1)[7], "指数 -100 中3");
  day.set(D::spIndex, 1, std::int16_t{-101});
  EXPECT_EQ(rest(1)[7], "指数 ? 中3");
  day.set(D::weeksBetweenRuns, 1, 0, std::int16_t{-2});
  EXPECT_EQ(rest(1)[7], "指数 ? 中-2");
  horse.setText(H::sexCode, "3");
  EXPECT_EQ(rest(1).size(), 8u);  // no sex and age
  horse.setText(H::sexCode, "2");
  EXPECT_EQ(rest(1).back(), "ｾﾝ 04歳");
}

// Eighteen bytes are cut: ｱ is one byte and eight full-width characters sixteen, so the eighteenth
// is half of ケ and becomes a blank.
TEST_F(Runner, CutThatWouldSplitACharacterLeavesABlank) {
  // "ｱ" and eight full-width characters: byte 18 is the first half of the ninth.
  day.setText(D::horseText, 1, text::utf8ToSjis("ｱアイウエオカキクケ"));
  EXPECT_EQ(frame(1)[5], "ｱアイウエオカキク ");
}

// ---- past-run cells ----

struct PastRun : ::testing::Test {
  RacehorseRecord horse;
  RaceCardDayRecord day;
  // All past-run fields of run 1 are blanked before the values are put, so run 1 holds only these;
  // the day record gives runner 1's run 1 indices 7, -12 and 123.
  PastRun() {
    std::string line = testing::horseLine({});
    for (const auto& f : H::pastRunFields) testing::putPastRun(line, 1, f, "");
    for (const auto& [field, value] : std::vector<std::pair<TextField, std::string>>{
             {H::pastVenueCode, "04"}, {H::pastMeetingNo, "03"}, {H::pastMeetingDay, "05"},
             {H::pastRaceDate, "20190528"}, {H::pastClassCode, "05000"}, {H::pastGradeCode, " "},
             {H::pastRunByte359, "1"}, {H::pastDistance, "1600"}, {H::pastTrackCode, "1"}, {H::pastRunByte26, "0"},
             {H::pastRunByte375, "1345"}, {H::pastRunByte292, "騎手太郎"}, {H::pastWeightCarried, "550"},
             {H::pastCorner1, "  "}, {H::pastCorner2, "  "}, {H::pastCorner3, "05"}, {H::pastCorner4, "04"},
             {H::pastRunByte124, "16"}, {H::pastRunByte360, "02"}, {H::pastRunByte367, "01"}, {H::pastPace, "1"},
             {H::pastGoing, "0"}, {H::pastRunByte517, "カチウマノナマエ"}, {H::pastRunByte382, "012"},
             {H::pastRunByte246, "480"}})
      testing::putPastRun(line, 1, field, value);
    fillRacehorseFromLine(horse, line);
    day.set(D::pastFirstHalfIndex, 1, 1, std::int16_t{7});
    day.set(D::pastLast3FIndex, 1, 1, std::int16_t{-12});
    day.set(D::pastSpeedIndex, 1, 1, std::int16_t{123});
  }
  // Writes field f of run 1 as Shift JIS.
  void set(const TextField& f, std::string_view utf8) { horse.setText(f, 1, text::utf8ToSjis(utf8)); }
  std::array<std::string, 5> lines() { return pastRunLines(horse, day, 1, 1); }
  std::string condition() { return pastRunCondition(horse, 1).condition; }
};

// The jockey is cut to three characters, 550 prints 55.0 and the winner's name is cut to five.
TEST_F(PastRun, FiveLines) {
  EXPECT_EQ(lines(), (std::array<std::string, 5>{"3東5 05/28 500万 ○", "16芝1345騎手太55.0", "    ⑤④16ﾄ02人01着",
                                                 "M  7ﾍﾟ-12上123SP良", "カチウマノ01.2 480k"}));
}

// A race name replaces the class text with its first two characters and the class digits, "05" for
// 05000.
TEST_F(PastRun, FirstLineVenueAndCondition) {
  set(H::pastRaceName, "ＡＢＣＤ");
  EXPECT_EQ(lines()[0], "3東5 05/28ＡＢ05 ○");
  set(H::pastRaceName, "");
  set(H::pastVenueCode, "35");
  EXPECT_EQ(lines()[0], "3地5 05/28　？　 ○");
  set(H::pastMeetingDay, "12");
  set(H::pastVenueCode, "60");
  set(H::pastClassCode, "xxxxx");  // not read for a run abroad
  EXPECT_EQ(lines()[0], "3外2 05/28　？　 ○");
  set(H::pastMeetingNo, "0 ");
  // A meeting number that is not a number raises a type mismatch.
  EXPECT_EQ(errorNumberRaisedBy([&] { lines(); }), vb::kTypeMismatch);
}

TEST_F(PastRun, ConditionByClassGradeAndName) {
  struct Case {
    const char* classCode;
    const char* grade;
    const char* name;
    const char* condition;
  };
  // Names show their first two characters and a short class or grade tag; class 00004 without a
  // name prints ｵｰﾌﾟﾝ, grade 2 prints G3 and grade 5 J3; 新馬 takes three characters of the name,
  // and 未出走 and 未勝利 ignore the grade.
  const Case cases[] = {
      {"09000", " ", "", " 900万"},           {"09000", " ", "ＡＢＣＤ", "ＡＢ05"}, {"15000", " ", "ＡＢＣＤ", "ＡＢ16"},
      {"16000", " ", "", "1600万"},           {"00004", " ", "", "ｵｰﾌﾟﾝ "},        {"00004", " ", "ＡＢＣＤ", "ＡＢOP"},
      {"16000", "2", "", "G3"},               {"16000", "2", "ＡＢＣＤ", "ＡＢG3"},  {"00003", "5", "", "J3"},
      {"00001", " ", "ＡＢＣＤ", "ＡＢＣ新馬　"}, {"00002", " ", "", "未出走"},      {"00003", "9", "", "未勝利"},
  };
  for (const Case& c : cases) {
    set(H::pastClassCode, c.classCode);
    set(H::pastGradeCode, c.grade);
    set(H::pastRaceName, c.name);
    EXPECT_EQ(condition(), c.condition) << c.classCode << " " << c.grade << " " << c.name;
  }
}

// Every cell starts from blank texts: a code without a text of its own
// prints a default, never what the cell before it showed.
TEST_F(PastRun, UnknownCodesPrintDefaultsNotThePreviousCell) {
  // Run 2 starts as a copy of run 1 and then gets codes with no text of their own: venue 85 prints
  // a blank and class 10000 prints 1000万.
  for (const auto& f : H::pastRunFields) horse.setText(f, 2, horse.text(f, 1));
  horse.setText(H::pastVenueCode, 2, "85");
  horse.setText(H::pastClassCode, 2, "10000");
  horse.setText(H::pastTrackCode, 2, "2");
  const auto second = pastRunLines(horse, day, 1, 2);
  EXPECT_EQ(second[0], "3　5 05/281000万 ○");
  EXPECT_EQ(second[1], "16　1345騎手太55.0");
  horse.setText(H::pastClassCode, 2, "00007");
  EXPECT_EQ(pastRunLines(horse, day, 1, 2)[0], "3　5 05/28       ○");
  horse.setText(H::pastRaceName, 2, text::utf8ToSjis("ＡＢＣＤ"));
  EXPECT_EQ(pastRunLines(horse, day, 1, 2)[0], "3　5 05/28ＡＢＣ       ○");
  // Track 1 with the byte at 26 set to "1" prints 障 instead of 芝.
  horse.setText(H::pastTrackCode, 2, "1");
  horse.setText(H::pastRunByte26, 2, "1");
  EXPECT_EQ(pastRunLines(horse, day, 1, 2)[1], "16障1345騎手太55.0");
}

TEST_F(PastRun, ThirdLineCornersAndBlanking) {
  set(H::pastCorner1, "03");
  set(H::pastCorner2, "31");
  set(H::pastCorner3, "45");
  set(H::pastCorner4, "25");
  // Corners 31 and 45 print 落 and 不, while 25 is not circled and prints as it stands.
  EXPECT_EQ(lines()[2], "③落不2516ﾄ02人01着");
  set(H::pastRunByte367, "00");
  EXPECT_EQ(lines()[2], "③落不2516ﾄ  人  着");
  set(H::pastRunByte367, "03");
  day.set(D::pastSpeedIndex, 1, 1, std::int16_t{-555});
  EXPECT_EQ(lines()[2], "③落不2516ﾄ  人  着");
  EXPECT_EQ(lines()[3], "M  7ﾍﾟ-12上   SP良");
  set(H::pastRunByte367, "  ");
  EXPECT_EQ(errorNumberRaisedBy([&] { lines(); }), vb::kTypeMismatch);
}

// Pace 3 prints "?" and a blank going prints a full-width blank as the last character.
TEST_F(PastRun, FourthLinePaceIndicesAndGoing) {
  set(H::pastPace, "3");
  set(H::pastGoing, " ");
  const std::string line = lines()[3];
  EXPECT_EQ(line.substr(0, 1), "?");
  EXPECT_EQ(line.substr(line.size() - 3), "　");
}

TEST(SheetIndex, RightAlignedInThreeCharacters) {
  // Values -100 to -500 print -99; -501 and below, and 1000 and above, print in full; -555, -666,
  // -777, -888 and -999 print three blanks.
  const std::pair<int, const char*> cases[] = {
      {7, "  7"},    {0, "  0"},     {-5, " -5"},   {52, " 52"},   {-9, " -9"},   {99, " 99"},      {-12, "-12"},
      {123, "123"},  {-99, "-99"},   {999, "999"},  {-250, "-99"}, {-100, "-99"}, {-500, "-99"},    {-1000, "-1000"},
      {1500, "1500"}, {-501, "-501"}, {-555, "   "}, {-666, "   "}, {-777, "   "}, {-888, "   "},    {-999, "   "},
  };
  for (const auto& [v, t] : cases) EXPECT_EQ(sheetIndexText(v), t) << v;
}

TEST(SheetCorner, CircledNumbersAndWords) {
  // Numbers 1 to 18 print circled, " 1" included; 31 prints 落, 32 止, 41 and 45 不; other numbers
  // such as 00, 25, 33 and -1 print unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"  ", "  "}, {"03", "③"}, {"18", "⑱"}, {" 1", "①"}, {"31", "落"}, {"32", "止"},
      {"41", "不"}, {"45", "不"}, {"00", "00"}, {"25", "25"}, {"33", "33"}, {"-1", "-1"},
  };
  for (const auto& [field, t] : cases) EXPECT_EQ(sheetCornerText(field), t) << field;
  // A field that is not a number raises a type mismatch.
  EXPECT_EQ(errorNumberRaisedBy([] { sheetCornerText("a1"); }), vb::kTypeMismatch);
}

}  // namespace
}  // namespace gallopex
