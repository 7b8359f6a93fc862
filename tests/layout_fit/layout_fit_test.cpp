// Every window of the program, opened on a registered race day of a full
// field, in the Japanese face the run offers: every label's and button's
// text fits the room it has and no two controls overlap. The suite runs
// this program once a face, each run with a font configuration
// (FONTCONFIG_FILE) that offers that face alone; when the face is not
// installed the configuration offers no Japanese face and the tests skip
// with a note. GALLOPEX_SCREENSHOTS, when it names a folder, receives a
// picture of each window checked, and the newspaper print as a PDF file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/ui/about_box.h"
#include "app/ui/folder_picker.h"
#include "app/ui/help_window.h"
#include "app/ui/qt_user_interface.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/setup_wizard.h"
#include "app/ui/start_window.h"
#include "context/message_boxes.h"
#include "detail/ui/runner_detail_window.h"
#include "exports/ui/course_analyze_form.h"
#include "exports/ui/memo_form.h"
#include "exports/ui/odds_analyze_form.h"
#include "printing/newspaper_sheet.h"
#include "printing/ui/qt_sheet_printer.h"
#include "printing/ui/window_prints.h"
#include "racecard/odds_entry.h"
#include "racecard/ui/main_form.h"
#include "racecard/ui/odds_entry_dialog.h"
#include "results_sheet/ui/results_sheet_window.h"
#include "support/full_field_day.h"
#include "support/full_width_captions.h"
#include "support/layout_fit.h"
#include "support/scripted_ui.h"

namespace gallopex {
namespace {

using testing::StackedControls;

// The Japanese face of the run ("" when none is offered).
QString runFace() {
  const QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
  return faces.isEmpty() ? QString() : faces.first();
}

QString faultLines(const std::vector<std::string>& faults) {
  QString out;
  for (const std::string& f : faults) out += QStringLiteral("\n  ") + QString::fromStdString(f);
  return out;
}

struct LayoutFit : testing::FullFieldDayFixture {
  std::unique_ptr<testing::ProgramFontInUse> programFont;

  void SetUp() override {
    if (runFace().isEmpty()) {
      const char* config = std::getenv("FONTCONFIG_FILE");
      GTEST_SKIP() << "no Japanese face is installed of those " << (config ? config : "the system") << " offers";
    }
    programFont = std::make_unique<testing::ProgramFontInUse>();
  }

  // Checks a shown window as it stands; what, for the failure message and
  // the picture's name.
  void expectFits(QWidget& window, const QString& what, const std::vector<StackedControls>& stacked = {}) {
    QApplication::processEvents();
    const std::vector<std::string> faults = testing::layoutFaults(window, stacked);
    EXPECT_TRUE(faults.empty()) << what.toStdString() << ":" << faultLines(faults).toStdString();
    if (const char* dir = std::getenv("GALLOPEX_SCREENSHOTS")) {
      const QString face = runFace().remove(QLatin1Char(' '));
      window.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + face + QLatin1Char('_') + what +
                         QStringLiteral(".png"));
    }
  }

  std::unique_ptr<RaceCardSession> openedDay() {
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    EXPECT_EQ(session->openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    return session;
  }
};

// The race card draws some of its controls over others on purpose.
const std::vector<StackedControls> kRaceCardStacks{
    // The odds notice covers the overall pick cells, and "オッズ未入力" the
    // long-shot cells, until odds are in.
    {QStringLiteral("Label13_15"), QStringLiteral("Label13_[0-6]")},
    {QStringLiteral("Label13_18"), QStringLiteral("Label13_1[1-4]")},
    // A row's highlight bar lies over its cells (it lets the clicks through).
    {QStringLiteral("Label25_[0-9]+"), QStringLiteral(".*")},
};

TEST_F(LayoutFit, StartWindow) {
  StartWindow w(p.ctx);
  w.show();
  expectFits(w, QStringLiteral("start_form"),
             {// The program's name begins with blanks that leave the icon its room.
              {QStringLiteral("Label1_0"), QStringLiteral("Image1")},
              // The phase text's and the counters' boxes reach a few pixels
              // over the bar's top edge; their text keeps above it.
              {QStringLiteral("Label2|Label3_[01]"), QStringLiteral("ProgressBar1")}});
}

// The three display modes, each with the four texts of the name column,
// on the race of 18 runners with its legend, first before the odds are in
// (the notices over the picks), then with odds typed in for every runner
// (the picks: the overall ones, the SP ranks and the long shots), and the
// SP mode again after the switches.
TEST_F(LayoutFit, RaceCard) {
  MainForm form(p.ctx, openedDay());
  form.resize(1180, 860);
  form.show();
  form.refreshOnActivate();
  const auto checkModes = [&](const QString& stage, const std::vector<int>& modes) {
    const char* const names[] = {"sp", "vp", "conditions"};
    for (const int mode : modes)
      for (const NameColumn column :
           {NameColumn::NameJockey, NameColumn::Results, NameColumn::PlaceRecord, NameColumn::Memo}) {
        form.setDisplayMode(mode);
        form.session().setNameColumn(column);
        form.showCard();
        form.rotateTicker();
        expectFits(form,
                   QStringLiteral("main_form_%1%2_%3").arg(stage, QString::fromLatin1(names[mode])).arg(static_cast<int>(column)),
                   kRaceCardStacks);
      }
  };
  checkModes(QString(), {0, 1, 2});

  OddsEntry odds(p.ctx.folder, form.session().oddsEntryContext(), false);
  for (int horse = 1; horse <= 18; ++horse)
    ASSERT_EQ(odds.enter(std::to_string(horse * horse / 3 + 1) + ".4"), OddsEntry::Entered::Taken);
  ASSERT_TRUE(storeOddsEntry(p.ctx, odds));
  form.refreshOnActivate();
  checkModes(QStringLiteral("odds_"), {1, 2, 0});
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{});
}

TEST_F(LayoutFit, OddsEntry) {
  auto session = openedDay();
  p.ctx.globals.odds = 0;  // with the final-odds button
  OddsEntryDialog dialog(p.ctx, session->oddsEntryContext());
  dialog.show();
  expectFits(dialog, QStringLiteral("odds_entry"));
  dialog.entry().reload();
  dialog.stepForward();
  expectFits(dialog, QStringLiteral("odds_entry_stepped"));
}

// The detail window's tables lay their cells edge to edge on places that
// round into one another by a pixel or a few: the run heads, the columns
// and rows of the workout tables, and the workout heads over the comment
// line. Each cell's text is checked within its own cell.
const std::vector<StackedControls> kDetailStacks{
    {QStringLiteral("Label4_[0-9]+"), QStringLiteral("Label4_[0-9]+")},
    {QStringLiteral("Label([5-9]|1[0-9]|20)_[0-9]+"), QStringLiteral("Label([5-9]|1[0-9]|20)_[0-9]+")},
    {QStringLiteral("Label(2[1-9]|3[0-6])_[0-9]+"), QStringLiteral("Label37_[0-9]+")},
};

// Each runner's horse, jockey and trainer tabs.
TEST_F(LayoutFit, RunnerDetail) {
  MainForm form(p.ctx, openedDay());
  form.refreshOnActivate();
  const RaceCardSession& session = form.session();
  RunnerDetailWindow detail(p.ui);
  auto* tabs = detail.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  ASSERT_NE(tabs, nullptr);
  const auto* firstRun = detail.findChild<QLabel*>(QStringLiteral("Label4_1"));
  ASSERT_NE(firstRun, nullptr);
  for (int runner = 1; runner <= 18; ++runner) {
    detail.showRunner(p.ctx.folder, session.cells(), session.source(), runner);
    // The runner's five past runs are filled in.
    EXPECT_FALSE(firstRun->text().trimmed().isEmpty()) << runner;
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      expectFits(detail, QStringLiteral("kyousouba_form_%1_tab%2").arg(runner).arg(tab + 1), kDetailStacks);
    }
  }
  EXPECT_TRUE(p.ui.shown.empty());
}

// The sheets of the five earlier races of 18 runners, every line filled:
// the eighteen rows, the laps and passing orders, the payouts and the
// comments.
TEST_F(LayoutFit, ResultSheet) {
  MainForm form(p.ctx, openedDay());
  form.refreshOnActivate();
  ResultsSheetWindow sheet(p.ctx.folder, p.ui);
  for (int run = 0; run < 5; ++run) {
    ASSERT_TRUE(sheet.showPastRun(form.session().pastRunKeys(), 1, run)) << run;
    for (const char* line : {"Label2_1", "Label2_18", "Label1_1", "Label1_2", "Label1_11", "Label1_18", "Label1_12"})
      EXPECT_FALSE(sheet.lineText(QString::fromLatin1(line)).trimmed().isEmpty()) << run << " " << line;
    expectFits(sheet, QStringLiteral("seiseki_form_%1").arg(run));
  }
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{});
}

TEST_F(LayoutFit, Analyses) {
  MainForm form(p.ctx, openedDay());
  form.refreshOnActivate();
  const RaceCard& card = form.session().card();
  OddsAnalysisInput in{.state = card.cells, .marks = {}, .odds = {}};
  for (std::size_t i = 0; i < 18; ++i) {
    in.marks[i] = card.contents.rows[i].marks.text;
    in.odds[i] = card.contents.rows[i].odds.text;
  }
  // The first two runners are the favourites of the marks.
  in.marks[0] = "◎○▲ 1";
  in.marks[1] = "○◎・";
  showOddsAnalysis(p.ctx, &form, in);
  showCourseAnalysis(p.ctx, &form, card.cells);
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{});
  auto* odds = form.findChild<OddsAnalyzeForm*>();
  auto* course = form.findChild<CourseAnalyzeForm*>();
  ASSERT_TRUE(odds && course);
  expectFits(*odds, QStringLiteral("odds_analyze_form"));
  expectFits(*course, QStringLiteral("course_analyze_form"));
}

TEST_F(LayoutFit, Memo) {
  auto session = openedDay();
  const MemoRunner runner{.state = session->cells(),
                          .horseNo = 1,
                          .horseName = session->card().contents.rows[0].nameJockeyCopy,
                          .source = session->source()};
  MemoForm memo(p.ctx, runner, "");
  memo.show();
  expectFits(memo, QStringLiteral("memo_form"));
}

TEST_F(LayoutFit, SettingsDialogTabs) {
  SettingsDialog dialog(p.ctx);
  dialog.show();
  auto* tabs = dialog.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    expectFits(dialog, QStringLiteral("ini_form_tab%1").arg(tab + 1));
  }
}

TEST_F(LayoutFit, SetupWizardSteps) {
  SetupWizard wizard(p.ctx);
  wizard.show();
  auto* next = wizard.findChild<QPushButton*>(QStringLiteral("Command1_0"));
  ASSERT_NE(next, nullptr);
  for (int step = 0; step < 4; ++step) {
    ASSERT_EQ(wizard.step(), step);
    expectFits(wizard, QStringLiteral("setting_wiz_form_step%1").arg(step));
    if (step < 3) next->click();
  }
}

TEST_F(LayoutFit, FolderPicker) {
  FolderPicker picker(QStringLiteral("DownLoad"));
  picker.openFolder(QString::fromStdString(p.ctx.folder.root().string()));
  picker.show();
  expectFits(picker, QStringLiteral("folder_picker"));
}

TEST_F(LayoutFit, AboutBoxAndHelp) {
  AboutBox about(p.ctx.folder);
  about.show();
  // The two title lines' boxes share a pixel row.
  expectFits(about, QStringLiteral("about_box"), {{QStringLiteral("Label2_0"), QStringLiteral("Label2_1")}});
  HelpWindow help;
  for (const char* page : {HelpWindow::kContents, HelpWindow::kHowTo}) {
    help.showPage(QString::fromLatin1(page));
    expectFits(help, QStringLiteral("help_%1").arg(QString::fromLatin1(page)));
  }
}

// The standard boxes, and the longest of the program's questions.
TEST_F(LayoutFit, MessageBoxes) {
  testing::ScriptedUi boxes;
  showErrorBox(boxes, vb::Error(61, "ディスクの空き領域が不足しています。"),
               "/home/user/.local/share/Gallopex/DataBase/Uma_data/20200209.dbf");
  showDataErrorBox(boxes, kReasonLayout);
  showNoRaceSelectedBox(boxes);
  showResultsMissingBox(boxes);
  boxes.shown.push_back({"Gallopexを終了しますか？", "終了確認", MessageIcon::Question, MessageButtons::YesNo, 2});
  boxes.shown.push_back({"ﾌｧｲﾙがありません。原因としては、ﾀﾞｳﾝﾛｰﾄﾞされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、"
                         "思われます。",
                         "ﾌｧｲﾙ確認", MessageIcon::Exclamation, MessageButtons::Ok, 1});
  boxes.shown.push_back({"PATﾃﾞｰﾀのﾌｫﾙﾀﾞが設定されていません。ﾒﾆｭｰのｵﾌﾟｼｮﾝ＞設定＞によりﾌｫﾙﾀﾞを設定してください。",
                         "ﾌｫﾙﾀﾞ設定", MessageIcon::Exclamation, MessageButtons::Ok, 1});
  int k = 0;
  for (const MessageBoxSpec& shown : boxes.shown) {
    const std::unique_ptr<QMessageBox> box = QtUserInterface::makeBox(shown, nullptr);
    box->show();
    expectFits(*box, QStringLiteral("message_box_%1").arg(k++));
    box->close();
  }
}

// Lays the sheet's operations out on the page of a PDF print (the
// resolution the window's printer gives it) and of printers of 600 and 300
// dots an inch, and expects no layout fault on any of them.
void expectFitsOnEveryPage(const std::vector<SheetOp>& ops, const std::string& what) {
  ui::WindowPrinter printer;
  for (const int dpi : {printer.printer().resolution(), 600, 300}) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter page(&document);
    page.setResolution(dpi);
    const std::vector<std::string> faults = testing::sheetLayoutFaults(ui::placeSheet(ops, page), page);
    EXPECT_TRUE(faults.empty()) << what << " at " << dpi << " dpi:" << faultLines(faults).toStdString();
  }
}

// The newspaper print of the race of 18 runners, each with its five past
// runs, on the page of a PDF print (the resolution the window's printer
// gives it) and of printers of 600 and 300 dots an inch: every text within
// its box and clear of the sheet's rules.
TEST_F(LayoutFit, NewspaperPrint) {
  auto session = openedDay();
  ASSERT_NE(session->refreshOnActivate(), nullptr);  // race 11 of 18 runners
  const NewspaperSheetInput sheet{session->cells(), session->source(), session->card().contents};
  RecordingPrinter recorded;
  drawNewspaperSheet(p.ctx, sheet, recorded);
  expectFitsOnEveryPage(recorded.ops(), "the newspaper print");
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{});
  if (const char* dir = std::getenv("GALLOPEX_SCREENSHOTS")) {
    ui::WindowPrinter printer;
    printer.printToPdf(QString::fromLocal8Bit(dir) + QLatin1Char('/') + runFace().remove(QLatin1Char(' ')) +
                       QStringLiteral("_newspaper_sheet.pdf"));
    ui::printNewspaperSheet(p.ctx, printer, sheet.cells, sheet.source, sheet.card);
  }
}

// The check itself: characters of one text whose ink meets are found,
// in a text drawn whole as in one placed character by character, each as
// narrowed as it is drawn.
TEST(SheetCharacters, TheCheckFindsCharactersThatShareInk) {
  if (runFace().isEmpty()) GTEST_SKIP() << "no Japanese face is installed";
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  QPdfWriter page(&document);
  page.setResolution(300);
  const QFont font = ui::sheetFont(kSheetFontName, 10, false, page);
  const double advance = QFontMetricsF(font, &page).horizontalAdvance(QStringLiteral("m"));
  const auto text = [&](std::vector<ui::PlacedCharacter> characters) {
    ui::SheetDrawing d;
    d.text = QStringLiteral("mm");
    d.font = font;
    d.baseline = QPointF(100, 100);
    d.characters = std::move(characters);
    return d;
  };
  const QString m = QStringLiteral("m");
  const struct {
    const char* what;
    ui::SheetDrawing text;
    bool shared;
  } cases[] = {
      {"drawn whole", text({}), false},
      {"half an advance apart", text({{m, QPointF(100, 100)}, {m, QPointF(100 + advance / 2, 100)}}), true},
      {"half an advance apart, each narrowed to half",
       text({{m, QPointF(100, 100), 0.5}, {m, QPointF(100 + advance / 2, 100), 0.5}}), false},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> faults = testing::sheetLayoutFaults({c.text}, page);
    EXPECT_EQ(faults.size(), c.shared ? 1u : 0u) << c.what << ":" << faultLines(faults).toStdString();
  }
}

// Beyond the race above: texts of the sheet with the widest of its
// half-width characters (other distances, the banner, the weights, the
// paces, grades and classes of the past runs) and the printable ASCII
// characters beside their neighbours both ways, at every size and weight
// the sheet prints in, on the same pages: no two characters of a text
// share ink. ("W" and "w" are left out of the ASCII texts: IPA Mincho's
// own "W" meets "V" or "U", and "w" meets "v", and the sheet prints IPA
// Mincho as it draws.)
TEST(SheetCharacters, NoTwoCharactersOfATextShareInk) {
  if (runFace().isEmpty()) GTEST_SKIP() << "no Japanese face is installed";
  QString ascii;
  for (char c = '!'; c <= '~'; ++c)
    if (c != 'W' && c != 'w') ascii += QLatin1Char(c);
  QString backwards = ascii;
  std::reverse(backwards.begin(), backwards.end());
  const QString texts[] = {QStringLiteral("1900m"),
                           QStringLiteral("1800m"),
                           QStringLiteral("GallopexNews Ver1.00"),
                           QStringLiteral("57.5Kg"),
                           QStringLiteral("M -5ﾍﾟ 52上123SP良"),
                           QStringLiteral("WG1J2OPﾌﾞﾘﾝｶｰ"),
                           ascii,
                           backwards};
  RecordingPrinter sheet;
  sheet.setFontName(kSheetFontName);
  int y = 0;
  for (const int points : {7, 8, 9, 10, 12, 14, 26})
    for (const bool bold : {false, true}) {
      sheet.setFontSize(points);
      sheet.setBold(bold);
      for (const QString& text : texts) {
        printAt(sheet, 0, y, text.toStdString());
        y += points * 20;
      }
    }
  expectFitsOnEveryPage(sheet.ops(), "the texts");
}

}  // namespace
}  // namespace gallopex
