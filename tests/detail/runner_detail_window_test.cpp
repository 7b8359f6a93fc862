// The detail window on a database registered from fabricated archives:
// results, racehorses and race cards of one day, jockeys and trainers.
// Set GALLOPEX_DETAIL_SHOTS to a folder to keep pictures of the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>

#include "detail/ui/panel_label.h"
#include "detail/ui/runner_detail_window.h"
#include "support/detail_samples.h"
#include "support/full_width_captions.h"
#include "intake/intake_run.h"
#include "support/card_lines.h"
#include "registration/code_index.h"
#include "support/lha_writer.h"
#include "support/results_lines.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// Looks the label up by object name anywhere under the window. A missing label records a non-fatal
// failure and yields an empty string, so the test goes on and reports every other caption.
QString caption(QWidget& w, const char* name) {
  auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
  if (!label) ADD_FAILURE() << "no label " << name;
  return label ? label->text() : QString();
}

// Does nothing unless GALLOPEX_DETAIL_SHOTS is set. When it is set, it makes the given tab current
// before grabbing the window, and that tab stays current for any check that follows. The picture
// is saved as name + ".png" in that folder.
void keepPicture(QWidget& w, int tab, const std::string& name) {
  const char* dir = std::getenv("GALLOPEX_DETAIL_SHOTS");
  if (!dir) return;
  w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
  w.grab().save(QString::fromStdString((fs::path(dir) / (name + ".png")).string()));
}

// Each test gets its own program fixture and an empty download folder. window is a QPointer, so it
// turns null once the window is deleted. The close test relies on that.
struct DetailWindow : ::testing::Test {
  testing::ProgramFixture p;
  fs::path download = testing::freshDirectory("download");
  RaceCardStateCells cells;
  QPointer<RunnerDetailWindow> window;

  // The download path gets its trailing slash and is written to both the globals and the settings
  // before register3Runners builds archives there and runs the intake. Sample base times are also
  // in place before that intake.
  void SetUp() override {
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
    testing::writeSampleBaseTimes(p);
    register3Runners();
    // The card cells repeat the registered race: meetingKey "0420200102" splits into venue 4,
    // meeting 01 and day 02, and the day key is the race date. This points openRunnerDetail at
    // that race's card.
    cells.venueSlot = "0";
    cells.raceIndex = "0";
    cells.venueDigit = "4";
    cells.dayKey = "20200112";
    cells.meetingNo = "01";
    cells.meetingDay = "02";
  }
  // data() is null if the window was already deleted by closing it, and deleting null does
  // nothing.
  void TearDown() override { delete window.data(); }

  // Race 1 of 2020/01/12 at Tokyo: ab00001 with a full history and its
  // workouts; ab00002 new, with a jockey and trainer nobody registered and
  // no workouts; ab00003 with a full history.
  void register3Runners() {
    const auto results = testing::resultsFiles({testing::sampleTurfRace()});
    testing::RaceLineSpec race{.meetingKey = "0420200102", .date = "20200112", .runners = 3};
    std::vector<std::string> runners;
    // Only jockey and trainer 01001 are put in the archives below, so code 09999 leaves ab00002
    // with neither.
    const std::pair<const char*, const char*> people[] = {{"ab00001", "01001"}, {"ab00002", "09999"}, {"ab00003", "01001"}};
    for (const auto& [id, code] : people) {
      std::string line = testing::runnerLine({.raceKey = raceKeyOf(race), .horseId = id, .jockeyCode = code});
      // The jockey code is also written at offset 207 as the trainer code, so every runner's
      // trainer code equals its jockey code.
      testing::put(line, 207, code);  // the trainer
      // Blanks 438 characters from offset 255 for every runner. Only ab00001 then gets its three
      // workouts and partner line written back, so the others carry blank workouts.
      line.replace(255, 438, std::string(438, ' '));
      if (std::string_view(id) == "ab00001") {
        for (int w = 1; w <= 3; ++w) testing::putWorkout(line, w, testing::sampleWorkout(w));
        testing::putPartner(line, "2", "ダイワメジャー（古オープン）の内を０．３秒追走して０．２秒先着");
      }
      runners.push_back(line);
    }
    const std::string horses = testing::joinLines({testing::racehorseLineOf(testing::fullHistoryHorse("ab00001", "01")),
                                                   testing::racehorseLineOf(testing::newcomerHorse("ab00002")),
                                                   testing::racehorseLineOf(testing::fullHistoryHorse("ab00003", "03"))});
    testing::writeLhaArchive(download / "a.lzh", {{"zep_kis.zd2", testing::joinLines({testing::jockeyLineOf(testing::sampleJockey("01001", "01001"))})}});
    testing::writeLhaArchive(download / "b.lzh", {{"zep_kyu.zd2", testing::joinLines({testing::trainerLineOf(testing::sampleTrainer("01001"))})}});
    testing::writeLhaArchive(download / "c.lzh", {{"zep_sei1.zd2", results.races},
                                                   {"zep_sei2.zd2", results.runners},
                                                   {"zep_uma.zd2", horses},
                                                   {"zep_den1.zd2", testing::joinLines({testing::raceLine(race)})},
                                                   {"zep_den2.zd2", testing::joinLines(runners)}});
    // The intake reads the three archives from the download folder. It must show exactly a
    // confirmation box and a completion box and leave no error backups; the box list is then
    // cleared so each test starts with none.
    runIntake(p.ctx);
    ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
    ASSERT_TRUE(listFiles(p / "Err-BackUp").empty());
    p.ui.shown.clear();
  }

  // Runner numbers are 1-based in card order: 1 is ab00001, 2 is ab00002, 3 is ab00003. Passing
  // the same QPointer on each call lets the tests check that a second open returns the same
  // window.
  RunnerDetailWindow& open(int runner, CardSource source = CardSource::RacehorseFile) {
    openRunnerDetail(window, nullptr, p.ui, p.ctx.folder, cells, source, runner);
    return *window;
  }
};

// The tab captions "競走馬・過去５走" and "調教師・調教" keep "・" and
// "５" full width, whatever the program's default font.
// A panel breaks its lines after the columns the design gives it, in any
// face: 10 half-width columns of 6 pixels (9 pt) in 60 pixels, 9 of 6.5
// (9.75 pt).
TEST(DetailPanel, LinesBreakAtTheDesignedColumns) {
  struct Case {
    double points;
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{9, "1234567890", 1}, {9, "12345678901", 2}, {9, "１２３４５", 1}, {9, "１２３４５６", 2},
                        {9, "12345678901234567890", 2}, {9, "123456789012345678901", 3}, {9.75, "123456789", 1},
                        {9.75, "1234567890", 2}, {9.75, "１２３４", 1}, {9.75, "１２３４５", 2}}) {
    PanelLabel label(QString::fromUtf8(c.text), c.points);
    label.setWordWrap(true);
    // A width of 60 pixels is the design width; the height of 80 only has to leave room for three
    // lines.
    label.setGeometry(0, 0, 60, 80);
    EXPECT_EQ(label.lineBoxes().size(), static_cast<std::size_t>(c.lines)) << c.points << " " << c.text;
  }
}

// Builds a bare window under the program's font, with no data loaded. Only the construction-time
// captions are checked.
TEST(DetailWindowCaptions, FullWidthCharactersKeepTheirWidth) {
  testing::ProgramFontInUse programFont;
  testing::ScriptedUi ui;
  RunnerDetailWindow window(ui);
  EXPECT_EQ(testing::narrowFullWidthCaptions(window), std::vector<std::string>{});
}

TEST_F(DetailWindow, AFullHistoryRunnerOnItsThreeTabs) {
  auto& w = open(1);
  EXPECT_EQ(w.objectName(), "kyousouba_form");
  EXPECT_EQ(w.windowTitle(), "競走馬・騎手・調教師詳細データ");
  EXPECT_TRUE(w.isVisible());
  auto* tabs = w.findChild<QTabWidget*>("SSTab1");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->tabText(0), "競走馬・過去５走");
  EXPECT_EQ(tabs->tabText(2), "調教師・調教");
  // No message box may appear while a complete runner is shown.
  EXPECT_TRUE(p.ui.shown.empty());

  EXPECT_TRUE(caption(w, "Label1_0").startsWith("サクラバクシンオー\n本賞金　：9876543210円\n"));
  // Rates worked from the counts: (3+2)/10 = 50%, 1/3 = 33%, and 0/2 = 0% for the exchange line.
  EXPECT_EQ(caption(w, "Label1_1"), "通算成績\n合計 003-002-001-004 50%\n他　 001-000-000-002 33%\n交流 00-00-01-01      0%");
  // The speed index the results registration gave the horse's last run.
  EXPECT_TRUE(caption(w, "Label4_1").startsWith("2020東京 01回 01日 01R ｼﾞｭﾆｱｶｯﾌﾟ")) << caption(w, "Label4_1").toStdString();
  EXPECT_TRUE(caption(w, "Label4_1").contains(" SP  -2 ")) << caption(w, "Label4_1").toStdString();
  EXPECT_TRUE(caption(w, "Label4_5").startsWith("2019京都"));
  EXPECT_EQ(caption(w, "Label5_1"), "20200105");
  EXPECT_EQ(caption(w, "Label5_0"), "年月日");
  EXPECT_EQ(caption(w, "Label4_7"), "３\n前");
  EXPECT_TRUE(caption(w, "Label2_0").startsWith("武　豊\nﾀｹ ﾕﾀｶ\n生年月日：1969年03月15日\n東西別　：西\n所属厩舎：藤沢和雄"));
  // 2+1 top-two finishes in 12 runs gives 25%.
  EXPECT_TRUE(caption(w, "Label2_10").contains("\n1000 002-001-000-009  25%\n"));
  EXPECT_TRUE(caption(w, "Label3_0").startsWith("藤沢和雄"));
  EXPECT_TRUE(caption(w, "Label3_13").endsWith("函館 002-000-000-002  50%"));
  EXPECT_EQ(caption(w, "Label21_1"), "追切り");
  EXPECT_EQ(caption(w, "Label22_1"), "20200108");
  // The rider name is padded to eight characters as stored.
  EXPECT_EQ(caption(w, "Label23_1"), "ﾀｹﾕﾀｶ   ");
  EXPECT_EQ(caption(w, "Label36_2"), "▲");
  EXPECT_EQ(caption(w, "Label37_1"), "直線で追われて鋭く伸び、併走馬に");
  EXPECT_EQ(caption(w, "Label37_4"), "調教２");
  EXPECT_EQ(caption(w, "Label38_0"), "調教２の併せ");
  keepPicture(w, 0, "full-horse");
  keepPicture(w, 1, "full-jockey");
  keepPicture(w, 2, "full-trainer");

  // The race day's copy of the horse, for a card from the past-day list.
  auto& again = open(1, CardSource::DayHorseFile);
  // A second open with another source returns the very same window and refills it.
  EXPECT_EQ(&again, &w);
  EXPECT_TRUE(caption(w, "Label1_0").startsWith("サクラバクシンオー"));
}

TEST_F(DetailWindow, RunnersWithMissingRecordsShowEmptyPanelsNotThePreviousRunner) {
  auto& w = open(1);
  w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);

  // New horse, nobody's jockey and trainer, no workouts.
  auto& same = open(2);
  EXPECT_EQ(&same, &w);
  // Refilling the window for another runner does not move it back to the first tab.
  EXPECT_EQ(w.findChild<QTabWidget*>("SSTab1")->currentIndex(), 2);  // the user's tab stays
  EXPECT_TRUE(p.ui.shown.empty());
  EXPECT_TRUE(caption(w, "Label1_0").startsWith("テストホース"));
  EXPECT_EQ(caption(w, "Label4_1"), "");
  EXPECT_EQ(caption(w, "Label5_1"), "");
  EXPECT_EQ(caption(w, "Label2_0"), "");
  EXPECT_EQ(caption(w, "Label2_13"), "");
  EXPECT_EQ(caption(w, "Label3_0"), "");
  EXPECT_EQ(caption(w, "Label3_1"), "");
  // The runner's own workouts are blank as delivered.
  EXPECT_EQ(caption(w, "Label21_1"), "");
  // The blank workout date is eight spaces, shown as stored, while the kind label is empty.
  EXPECT_EQ(caption(w, "Label22_1"), "        ");
  EXPECT_EQ(caption(w, "Label37_1").trimmed(), "");
  EXPECT_EQ(caption(w, "Label38_0"), "");
  EXPECT_EQ(caption(w, "Label38_1").trimmed(), "");
  keepPicture(w, 0, "missing-horse-tab");
  keepPicture(w, 2, "missing-trainer-tab");

  // A horse the racehorse index no longer lists: the window still shows
  // the runner, with an empty horse tab.
  writeIndexEntry(p / "database\\uma_data\\abuma.idx", 3, 0);
  open(3);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(caption(w, "Label1_0"), "");
  EXPECT_EQ(caption(w, "Label1_8"), "");
  EXPECT_EQ(caption(w, "Label4_1"), "");
  EXPECT_TRUE(caption(w, "Label2_0").startsWith("武　豊"));
  EXPECT_TRUE(p.ui.shown.empty());
  keepPicture(w, 0, "unregistered-horse");
}

TEST_F(DetailWindow, ErrorsAreBoxedAndClosingUnloadsTheWindow) {
  // A jockey whose record holds a blank count.
  auto j = testing::sampleJockey("01001", "01001");
  // The blank count makes the jockey statistics raise VB error 13 (type mismatch). That error is
  // boxed, and it empties only the jockey statistic panel; the jockey's heading and the trainer
  // tab still fill.
  j.setText(JockeyLayout::thisYearKyotoFirst, "   ");
  RecordFile::openForWriting(p / "database\\kis_data\\kishu.dbf", JockeyRecord::kSize).write(1, j);
  auto& w = open(1);
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(p.ui.shown[0].text, "13\r型が一致しません。");
  EXPECT_TRUE(caption(w, "Label2_0").startsWith("武　豊"));
  EXPECT_EQ(caption(w, "Label2_1"), "");
  EXPECT_TRUE(caption(w, "Label3_0").startsWith("藤沢和雄"));

  // Tab 1 is made current before closing, to show that a new window does not inherit it.
  w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
  w.close();
  // Closing only schedules deletion, so deferred deletes must be delivered before the QPointer can
  // be seen null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  auto& fresh = open(1);
  EXPECT_EQ(fresh.findChild<QTabWidget*>("SSTab1")->currentIndex(), 0);
  EXPECT_TRUE(fresh.isVisible());
}

}  // namespace
}  // namespace gallopex
