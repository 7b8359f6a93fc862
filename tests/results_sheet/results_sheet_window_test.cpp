// The result window: its lines and their places, the entry roads, a race
// replacing another, the boxes, and a picture of it for the eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <cstdlib>

#include "results_sheet/ui/results_sheet_window.h"
#include "results_sheet/ui/sheet_line_label.h"
#include "sheet_records.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

QString q(const std::string& s) { return QString::fromStdString(s); }

struct ResultsSheetWindowTest : ::testing::Test {
  testing::ProgramFixture p;
  // A QPointer, so that once the window deletes itself on close the pointer turns null and
  // TearDown's delete of data() deletes nothing.
  QPointer<ResultsSheetWindow> window = new ResultsSheetWindow(p.ctx.folder, p.ui);
  ResultsRecord race1 = testing::plainRace(4);
  ResultsRecord race2 = fullRace();

  void SetUp() override {
    // Both races go into one file, at records 1 and 2; the tests reach them by keys made of the
    // file name's ten characters and the record number, as 052024020601 and 052024020602.
    const auto file = p / "database\\sei_data\\0520240206.dbf";
    testing::writeResults(file, 1, race1);
    testing::writeResults(file, 2, race2);
  }
  void TearDown() override { delete window.data(); }

  // Sixteen runners, every line of the window in use.
  static ResultsRecord fullRace() {
    // Starts from sixteen plain runners and overwrites race fields and every runner's fields; the
    // names mix full-width, half-width and long texts, and the jockeys repeat every eight runners.
    ResultsRecord r = testing::plainRace(16);
    setText(r, L::venueCode, "05");
    setText(r, L::raceNo, "11");
    setText(r, L::editionNo, "042");
    setText(r, L::raceTitle, "冬至記念");
    setText(r, L::gradeCode, "2");
    setText(r, L::classCode, "00004");
    setText(r, L::conditionName, "定量");
    setText(r, L::distance, "2500");
    setText(r, L::weatherCode, "1");
    setText(r, L::goingCode, "1");
    r.set(L::turfCourseIndex, std::int16_t{-8});
    r.set(L::raceIndex, std::int16_t{12});
    const char* names[]{"テストランナー", "ミナモカゼ", "サンプルスター", "アイウエオカキクケコ", "ダミー", "ﾊﾝｶｸｳﾏ",
                        "ミホンノホシ", "カリノナ", "ウマ", "ヨンモジメ", "ゴモジノウマ", "ロクモジノウマ", "ナナモジノウマダ",
                        "ハチモジノウマデス", "ジュウ", "トリケシ"};
    const char* jockeys[]{"見本騎手", "試験", "見本三郎", "仮名", "ﾐﾎﾝ", "見本六郎", "試験七", "見本八郎"};
    for (int i = 1; i <= 16; ++i) {
      setText(r, L::horseName, i, names[i - 1]);
      setText(r, L::jockeyName, i, jockeys[(i - 1) % 8]);
      setText(r, L::trainerName, i, i % 2 ? "見本厩舎" : "模擬");
      setText(r, L::serviceMark, i, std::to_string(i - 1));
      setText(r, L::apprenticeCode, i, i == 5 ? "1" : i == 9 ? "3" : " ");
      setText(r, L::first3F, i, text::zeroPadded(350 + i, 3));
      setText(r, L::last3F, i, text::zeroPadded(340 + i, 3));
      setText(r, L::marginLengths, i, i == 1 ? "  " : "00");
      setText(r, L::marginCode, i, i == 1 ? " " : std::to_string(i % 9));
      setText(r, L::bodyWeight, i, std::to_string(460 + i));
      setText(r, L::bodyWeightChange, i, i % 2 ? "+04" : "-02");
      setText(r, L::horseId, i, "ab" + text::zeroPadded(i, 5));
      setText(r, L::jockeyCode, i, text::zeroPadded(1000 + i, 5));
      setText(r, L::trainerCode, i, text::zeroPadded(2000 + i, 5));
      // The indexes take both signs and several widths: spIndex runs from 51 for runner 1 down to
      // -84 for runner 16, threeFIndex from -7 to 8, paceIndex from -43 to 62.
      r.set(L::spIndex, i, static_cast<std::int16_t>(60 - 9 * i));
      r.set(L::threeFIndex, i, static_cast<std::int16_t>(i - 8));
      r.set(L::paceIndex, i, static_cast<std::int16_t>(i * 7 - 50));
      r.set(L::predictedValue2, i, static_cast<std::int16_t>(i));
    }
    // Runner 16 becomes a non-finisher: position 00, an abnormal code, and blank time and odds.
    setText(r, L::finishPosition, 16, "00");
    setText(r, L::abnormalCode, 16, "34");
    setText(r, L::runTime, 16, "    ");
    setText(r, L::winOdds, 16, "     ");
    // Only the first thirteen lap fields are written, pairing laps[k] with lapFields[k].
    const char* laps[]{"128", "117", "123", "124", "125", "126", "127", "128", "130", "129", "127", "126", "121"};
    const TextField lapFields[]{L::lapTime1, L::lapTime2, L::lapTime3, L::lapTime4,  L::lapTime5,  L::lapTime6, L::lapTime7,
                                L::lapTime8, L::lapTime9, L::lapTime10, L::lapTime11, L::lapTime12, L::lapTime13};
    for (std::size_t k = 0; k < std::size(laps); ++k) setText(r, lapFields[k], laps[k]);
    setText(r, L::passingLapCode1, "2");
    setText(r, L::passingPointCode1, " 0");
    setText(r, L::passingOrder1, "1-2(3,4)5,6-7(8,9)10-11,12-13,14,15");
    setText(r, L::passingPointCode2, " 3");
    setText(r, L::passingOrder2, "1,2(3,4)5(6,7)8-9,10(11,12)13,14,15");
    setText(r, L::passingPointCode3, " 4");
    setText(r, L::passingOrder3, "1,2-3(4,5,6)7,8(9,10)11-12,13,14,15");
    const TextField wide[][3]{{L::wideComb1, L::widePayout1, L::widePop1}, {L::wideComb2, L::widePayout2, L::widePop2},
                              {L::wideComb3, L::widePayout3, L::widePop3}, {L::wideComb4, L::widePayout4, L::widePop4},
                              {L::wideComb5, L::widePayout5, L::widePop5}};
    // Five wide entries keyed 0102 to 0106; entry k pays 180 + 110k, so the fifth (k = 4) pays
    // 620, stored as 0000620 with popularity 005, and shows as ﾜｲﾄﾞ5 01-06 620円 5番人気.
    for (int k = 0; k < 5; ++k) {
      setText(r, wide[k][0], text::zeroPadded(1, 2) + text::zeroPadded(k + 2, 2));
      setText(r, wide[k][1], text::zeroPadded(180 + 110 * k, 7));
      setText(r, wide[k][2], text::zeroPadded(k + 1, 3));
    }
    setText(r, L::commentLine1, "テストランナーが好スタートからハナを奪い、そのまま押し切った。");
    setText(r, L::commentLine2, "２着ミナモカゼは中団から脚を伸ばしたが一歩及ばず。");
    return r;
  }
};

TEST_F(ResultsSheetWindowTest, TheWindowAndItsThirtyNineLines) {
  ASSERT_TRUE(window->showRace("052024020602"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->objectName(), "seiseki_form");
  EXPECT_EQ(window->windowTitle(), "競争成績詳細");
  EXPECT_EQ(window->size(), QSize(788, 589));
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_TRUE(p.ui.shown.empty());

  const ResultsSheet sheet = buildResultsSheet(race2);
  struct Place {
    const char* control;
    int top;
  };
  // The places are listed in screen order, which puts Label1_18 and Label1_19 between Label1_11
  // and Label1_12; from Label1_10 on they stand 240 apart.
  for (const Place& place : {Place{"Label1_0", 30}, {"Label2_0", 300}, {"Label2_1", 510}, {"Label2_18", 4080},
                             {"Label1_1", 4290}, {"Label1_2", 4530}, {"Label1_10", 6450}, {"Label1_11", 6690},
                             {"Label1_18", 6930}, {"Label1_19", 7170}, {"Label1_12", 7410}, {"Label1_17", 8610}}) {
    const auto* line = window->findChild<SheetLineLabel*>(QLatin1String(place.control));
    ASSERT_NE(line, nullptr) << place.control;
    // Each designed top is divided by 15 and rounded to the nearest whole, with remainders of 8
    // and up rounding upward: 30 gives 37 / 15 = 2, 300 gives 20, 8610 gives 574.
    EXPECT_EQ(line->geometry().top(), (place.top + 7) / 15) << place.control;
    EXPECT_EQ(line->geometry().left(), 2) << place.control;
    EXPECT_EQ(line->width(), 783) << place.control;
    // The designed line of 9 points, whatever face draws it: the finishing
    // rows, 14 pixels apart, keep clear of each other.
    EXPECT_EQ(line->height(), 13) << place.control;
  }
  // Twenty Label1 lines (0 to 19) and nineteen Label2 lines (0 to 18).
  EXPECT_EQ(window->findChildren<SheetLineLabel*>().size(), 39);
  // Every line the build makes must appear unchanged in the window's label of the same name.
  for (const SheetLine& line : screenLines(sheet))
    EXPECT_EQ(window->lineText(q(line.control)), q(line.text)) << line.control;
  EXPECT_EQ(window->lineText("Label1_19"), "ﾜｲﾄﾞ5 01-06 620円 5番人気  ");
}

TEST_F(ResultsSheetWindowTest, ALaterRaceReplacesEveryLineWhereTheWindowStands) {
  ASSERT_TRUE(window->showRace("052024020602"));
  window->move(40, 30);
  // The position is taken after the move, so the check below shows that showing another race does
  // not reposition the window.
  const QPoint place = window->pos();
  ASSERT_TRUE(window->showPastRun([] {
    PastRunKeyTable keys;
    keys[0][0] = "052024020601";
    return keys;
  }(), 1, 0));
  EXPECT_EQ(window->pos(), place);
  for (const SheetLine& line : screenLines(buildResultsSheet(race1)))
    EXPECT_EQ(window->lineText(q(line.control)), q(line.text)) << line.control;
  // race1 has four runners and no wide entries, so lines that race2 filled must now be empty
  // rather than keep its text.
  EXPECT_EQ(window->lineText("Label2_16"), "");
  EXPECT_EQ(window->lineText("Label1_19"), "");
}

TEST_F(ResultsSheetWindowTest, RoadsThatEndBeforeTheSheetLeaveTheWindowAsItWas) {
  // Nothing shown yet: the boxes alone.
  RaceCardStateCells cells;
  // Four failing calls are made with nothing on show, yet only three boxes are expected below;
  // none of the calls makes the window visible.
  EXPECT_FALSE(window->showShownRace(cells, "052024020601"));
  EXPECT_FALSE(window->showRace("052024020603"));
  EXPECT_FALSE(window->showRace("092024020601"));
  EXPECT_FALSE(window->showPastRun(PastRunKeyTable{}, 0, 0));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"ｴﾗｰ", "成績ﾃﾞｰﾀﾁｪｯｸ", "成績ﾃﾞｰﾀﾁｪｯｸ"}));

  // A race on show stays when the next one has no results.
  cells.raceIndex = "1";
  cells.venueDigit = "5";
  cells.dayKey = "20240317";
  cells.meetingNo = "02";
  cells.meetingDay = "06";
  // With the cells set, the same key shows race2, and the header starts with text built from its
  // fields, race number 11 among them.
  ASSERT_TRUE(window->showShownRace(cells, "052024020602"));
  const QString header = window->lineText("Label1_0");
  EXPECT_TRUE(header.startsWith("中山 1回 2日 11R"));
  // Record 9 does not exist; the failed call leaves the header and the visibility of the race
  // already shown.
  EXPECT_FALSE(window->showRace("052024020609"));
  EXPECT_EQ(window->lineText("Label1_0"), header);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ResultsSheetWindowTest, AnErrorShowsTheRaceAsFarAsItGotThenTheErrorBox) {
  ASSERT_TRUE(window->showRace("052024020602"));
  // A blank win payout in record 3 makes the build stop at the payouts.
  ResultsRecord broken = testing::plainRace(4);
  setText(broken, L::winPayout1, "      ");
  testing::writeResults(p / "database\\sei_data\\0520240206.dbf", 3, broken);
  p.ui.shown.clear();
  // The show still succeeds although the build failed: the window shows what was built, then the
  // box.
  ASSERT_TRUE(window->showRace("052024020603"));
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  // The box text is the error number 13, a carriage return, then the message.
  EXPECT_EQ(p.ui.shown[0].text, "13\r型が一致しません。");
  EXPECT_EQ(p.ui.shown[0].icon, MessageIcon::Exclamation);
  // The lines before the payouts show the new race; nothing of the old one is left.
  EXPECT_TRUE(window->lineText("Label1_0").startsWith("東京 1回 2日 3R"));
  EXPECT_TRUE(window->lineText("Label2_4").startsWith(" 4  2  4"));
  // Label2_5 held race2's fifth runner; race 3 has four runners, so the line is cleared, not left
  // over.
  EXPECT_EQ(window->lineText("Label2_5"), "");
  // The payout line, both wide lines and the first comment lines were not reached and are blank.
  for (const char* blank : {"Label1_11", "Label1_18", "Label1_19", "Label1_12", "Label1_13"})
    EXPECT_EQ(window->lineText(blank), "") << blank;
}

TEST_F(ResultsSheetWindowTest, ClosingDeletesTheWindow) {
  ASSERT_TRUE(window->showRace("052024020601"));
  window->close();
  // Closing leaves a deferred deletion; delivering the posted DeferredDelete events carries it out
  // now, after which the QPointer is null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(SheetLineLabel, CharactersTakeTheirCells) {
  // Each number is the cell where a character starts: full-width characters such as 着, the
  // ideographic space, × and ◎ take two cells and half-width ones one, so the thirteen characters
  // start at 0, 2, 3, 5 and onward, with Ⅱ at 17.
  EXPECT_EQ(SheetLineLabel::cellPositions("着 枠ｾﾝ1/2　×◎GⅡ"),
            (QList<int>{0, 2, 3, 5, 6, 7, 8, 9, 10, 12, 14, 16, 17}));
  // The designed cells (half of 12 pixels) in any face, so that the
  // columns stand at their places; the font's characters keep within them,
  // and fill them in the IPA fonts, made to the designed face's metrics.
  EXPECT_EQ(SheetLineLabel::cellWidth(), 6);
  const QFontMetrics metrics(SheetLineLabel::sheetFont());
  // Equal widths are required only when the font family's name starts with IPA; otherwise each
  // advance need only fit its cells.
  const bool ipa = QFontInfo(SheetLineLabel::sheetFont()).family().startsWith(QStringLiteral("IPA"));
  for (const auto& [character, cells] : {std::pair{"着", 2}, {"０", 2}, {"0", 1}, {"ﾜ", 1}}) {
    const int advance = metrics.horizontalAdvance(QString::fromUtf8(character));
    EXPECT_LE(advance, cells * SheetLineLabel::cellWidth()) << character;
    if (ipa) {
      EXPECT_EQ(advance, cells * SheetLineLabel::cellWidth()) << character;
    }
  }
}

TEST_F(ResultsSheetWindowTest, APictureOfTheWindow) {
  // GALLOPEX_SHEET_PICTURE names a PNG file to look at.
  ASSERT_TRUE(window->showRace("052024020602"));
  const QPixmap picture = window->grab();
  // grab() gives a pixmap scaled by the device pixel ratio, so its size is the window's size times
  // that ratio.
  EXPECT_EQ(picture.size(), window->size() * picture.devicePixelRatio());
  // The picture is only saved when the variable is set; the path is read in the local 8-bit
  // encoding.
  if (const char* path = std::getenv("GALLOPEX_SHEET_PICTURE")) {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(path)));
  }
}

}  // namespace
}  // namespace gallopex
