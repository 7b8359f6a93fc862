// The views around the race-card window, reached the way the user reaches
// them, on a race day registered from fabricated archives: the runner
// detail, the name column, the result sheet from both roads, the exports
// driven through the session, the analysis windows, the memo menu and the
// prints. Set GALLOPEX_SCREENSHOTS to a folder to keep pictures of them.

#include "app/ui/race_card_views.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/ui/race_card_opener.h"
#include "app/ui/start_window.h"
#include "detail/ui/runner_detail_window.h"
#include "exports/ui/course_analyze_form.h"
#include "exports/ui/memo_form.h"
#include "exports/ui/odds_analyze_form.h"
#include "printing/ui/window_printer.h"
#include "racecard/ui/main_form.h"
#include "racecard_registration/racehorse_files.h"
#include "results_sheet/ui/results_sheet_window.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/race_day.h"
#include "support/read_only.h"
#include "support/stopped_writes.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// Looks the control up by object name among all descendants. A missing control is recorded as a
// non-fatal failure naming it, and null is returned. When several children of type T share the
// name, findChild returns only one of them, so names are taken to be unique.
template <class T>
T* child(QObject& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) ADD_FAILURE() << "no control " << name.toStdString();
  return c;
}

// The controls read this way are QLabels, so the caller gets the label text exactly as set,
// including any padding.
QString text(QWidget& w, const QString& name) { return child<QLabel>(w, name)->text(); }

// Sends a lone left-button double-click at local point (3,3), with the global point mapped from
// the target, and sends no press or release before it. sendEvent delivers it synchronously, so the
// window's handler has finished when this returns.
void doubleClick(QWidget& w, const QString& name) {
  QWidget* target = child<QWidget>(w, name);
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// QAction::trigger does nothing on a disabled action, so the check stops a test from passing on a
// command that never ran. A fatal assertion inside a helper returns only from the helper, and the
// calling test goes on with the failure recorded.
void trigger(QWidget& w, const char* action) {
  QAction* a = child<QAction>(w, QString::fromLatin1(action));
  ASSERT_TRUE(a->isEnabled()) << action;
  a->trigger();
}

// Runs act once the next modal window is up (the modal loop of the call
// that opens it), then closes that window if act left it open.
void whenModal(std::function<void(QWidget&)> act) {
  // A zero-delay single shot runs only when an event loop processes it, which is the modal loop
  // started by the call made right after whenModal. act is copied into the lambda because
  // whenModal has returned by then. The references it captures stay valid because the opening call
  // blocks until the modal closes.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      ADD_FAILURE() << "no modal window";
      return;
    }
    act(*modal);
    // Closing a modal that act left open ends the opening call's loop, so the test goes on instead
    // of waiting on a window nobody closes.
    if (modal->isVisible()) modal->close();
  });
}

// Does nothing unless the variable names a folder; the picture is saved as <folder>/<name>.png,
// and a failed save is ignored.
void screenshot(QWidget& w, const char* name) {
  if (const char* dir = std::getenv("GALLOPEX_SCREENSHOTS"))
    w.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// Pages of a PDF file as Qt writes it.
int pdfPages(const fs::path& pdf) {
  // Counts each "/Type /Page" that is not the start of "/Type /Pages", the page-tree node. A file
  // with one "/Type /Pages" and two page objects counts 2. The search restarts one byte after each
  // hit, and the match depends on the single space Qt puts between the two names.
  const std::string bytes = testing::readFile(pdf);
  int pages = 0;
  for (auto at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

// The lines of an export file (Shift-JIS, CR LF) as UTF-8.
std::vector<std::string> exportLines(const fs::path& file) {
  // Cuts the bytes at each CR LF and decodes each line from Shift-JIS. For "a\r\nb\r\n", "a" is
  // taken with from moving to 3, then "b" with from moving to 6, and 6 equals the size. Bytes
  // after the last CR LF are not returned; they only fail the check below. An empty file yields no
  // lines and passes.
  std::vector<std::string> lines;
  const std::string bytes = testing::readFile(file);
  std::size_t from = 0;
  for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    lines.push_back(text::sjisToUtf8(bytes.substr(from, at - from)));
    from = at + 2;
  }
  EXPECT_EQ(from, bytes.size()) << "the last line ends with CR LF";
  return lines;
}

// Each test starts with recent day 0 opened into a session whose ownership passes to the MainForm.
// RaceCardViews is attached to that form and to a printer that writes to a PDF in a fresh folder.
// showPlaced then refreshOnActivate draw the card before any control is touched.
struct Views : testing::RaceDayFixture {
  // Members initialise in declaration order, so the PDF path exists before the constructor points
  // the printer at it.
  fs::path pdf = testing::freshDirectory("prints") / "print.pdf";
  ui::WindowPrinter printer;
  // A QPointer goes null once the form is deleted, so the destructor closes the window only if a
  // test has not already done so.
  QPointer<MainForm> form;
  RaceCardViews* views = nullptr;

  Views() {
    printer.printToPdf(QString::fromStdString(pdf.string()));
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    EXPECT_EQ(session->openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    form = new MainForm(p.ctx, std::move(session));
    views = new RaceCardViews(p.ctx, *form, printer);
    form->showPlaced();
    form->refreshOnActivate();
  }
  // Closing alone leaves windows waiting for deferred deletion. Delivering the posted
  // DeferredDelete events destroys them here, so no window of one test outlives it into the next.
  ~Views() override {
    if (form) form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  MainForm& w() { return *form; }
  const RaceCard& card() { return form->session().card(); }
  void click(const QString& button) { child<QPushButton>(w(), button)->click(); }
  fs::path exported(const std::string& name) { return p / ("Csv&Trov\\" + name); }

  // The boxes shown, for a failure's message.
  std::string boxes() const {
    std::string all;
    for (const auto& b : p.ui.shown) all += "[" + b.title + ": " + b.text + "] ";
    return all;
  }

  // Reads the horse's record straight from the racehorse file at its record number and decodes the
  // trimmed memo field. The check is therefore on what was stored, not on what a window shows.
  std::string masterMemo(std::string_view horseId) {
    RacehorseRecord h;
    RecordFile::openForReading(racehorseFilePath(p.ctx.folder), RacehorseRecord::kSize)
        .read(racehorseRecordNumber(p.ctx.folder, horseId), h);
    return text::sjisToUtf8(text::trim(h.text(RacehorseLayout::memo)));
  }
};

TEST_F(Views, ARunnerDoubleClickShowsThatRunnersDetailAlsoForTheGradedRace) {
  doubleClick(w(), QStringLiteral("Label3_2"));
  RunnerDetailWindow* detail = views->detailWindow();
  ASSERT_TRUE(detail);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_TRUE(text(*detail, QStringLiteral("Label1_0")).startsWith(QStringLiteral("ミホノカゼ")));
  // Its last run, the turf race of the week before at 東京.
  EXPECT_TRUE(text(*detail, QStringLiteral("Label4_1")).startsWith(QStringLiteral("2020東京 01回 01日 01R")))
      << text(*detail, QStringLiteral("Label4_1")).toStdString();
  screenshot(*detail, "detail_window");

  // The graded race behind meeting button 3 (slot 3): the same window, refilled.
  click(QStringLiteral("Command3_3"));
  // The assertion stops the test if the meeting button did not switch the session to the graded
  // race.
  ASSERT_EQ(card().raceKey(), "082020010411");
  doubleClick(w(), QStringLiteral("Label3_1"));
  EXPECT_EQ(views->detailWindow(), detail);
  EXPECT_TRUE(text(*detail, QStringLiteral("Label1_0")).startsWith(QStringLiteral("エアグルーヴ")));
  // p.ui.shown records every message box the program showed, so empty means the whole walk raised
  // none.
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
}

TEST_F(Views, TheNameHeadStepsThroughTheColumnsOfTheSession) {
  const QString head = QStringLiteral("Label3_0");
  const std::vector<QString> heads = {QStringLiteral("成　　績"), QStringLiteral("複　勝　率"), QStringLiteral("メ　モ"),
                                      QStringLiteral("馬　名／騎　手")};
  const std::vector<NameColumn> columns = {NameColumn::Results, NameColumn::PlaceRecord, NameColumn::Memo,
                                           NameColumn::NameJockey};
  // The column starts on names and jockeys, and each double-click advances one step: results,
  // place record, memo, then names again after the fourth.
  for (std::size_t k = 0; k < heads.size(); ++k) {
    doubleClick(w(), head);
    EXPECT_EQ(text(w(), head), heads[k]);
    EXPECT_EQ(card().nameColumn, columns[k]);
  }
  // A fifth double-click starts the cycle over on results, and the first row's name cell then
  // holds that row's results text from the card contents.
  doubleClick(w(), head);
  EXPECT_EQ(text(w(), QStringLiteral("Label3_1")), QString::fromStdString(card().contents.rows[0].results));
  // A new race starts on the names again.
  click(QStringLiteral("Command1_1"));
  EXPECT_EQ(text(w(), head), heads[3]);
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
}

TEST_F(Views, APastRunCellShowsTheSheetOfThatRun) {
  click(QStringLiteral("Command1_1"));  // race 2: horses of the dirt race at 中山 the week before
  doubleClick(w(), QStringLiteral("Label12_2"));
  ResultsSheetWindow* sheet = views->resultsSheet();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_TRUE(sheet->lineText(QStringLiteral("Label1_0")).startsWith(QStringLiteral("中山 1回 1日 1R")))
      << sheet->lineText(QStringLiteral("Label1_0")).toStdString();
  EXPECT_TRUE(sheet->lineText(QStringLiteral("Label2_2")).contains(QStringLiteral("ダイワスカーレ")));
  screenshot(*sheet, "sheet_from_past_run");
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();

  // An older run whose results were never registered says so and leaves the sheet.
  doubleClick(w(), QStringLiteral("Label11_2"));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"成績ﾃﾞｰﾀﾁｪｯｸ"});
  EXPECT_TRUE(sheet->lineText(QStringLiteral("Label1_0")).startsWith(QStringLiteral("中山 1回 1日 1R")));
  // A cell without a run does nothing.
  doubleClick(w(), QStringLiteral("Label10_2"));
  // Still one box: only the earlier data-check box, so the empty cell added nothing.
  EXPECT_EQ(p.ui.shown.size(), 1u);
}

TEST_F(Views, APastRunCellWithoutResultsOpensNoWindow) {
  click(QStringLiteral("Command3_3"));
  doubleClick(w(), QStringLiteral("Label11_1"));  // ef00001's run at 札幌 the season before
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"成績ﾃﾞｰﾀﾁｪｯｸ"});
  // A null sheet shows the views create the sheet only when a run has results to show.
  EXPECT_FALSE(views->resultsSheet());
}

TEST_F(Views, TheMenuShowsTheSheetOfTheShownRaceItselfAlsoInASundayGradedSlot) {
  trigger(w(), "edit_d_s");
  ResultsSheetWindow* sheet = views->resultsSheet();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->lineText(QStringLiteral("Label1_0")).startsWith(QStringLiteral("東京 1回 2日 1R")))
      << sheet->lineText(QStringLiteral("Label1_0")).toStdString();
  screenshot(*sheet, "sheet_from_menu");

  // Registering results shows its own confirm and done boxes; clearing them keeps the later empty
  // check about the menu alone.
  testing::registerGradedRaceResults(p);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  p.ui.shown.clear();
  click(QStringLiteral("Command3_3"));
  trigger(w(), "edit_d_s");
  EXPECT_EQ(views->resultsSheet(), sheet);
  EXPECT_TRUE(sheet->lineText(QStringLiteral("Label1_0")).startsWith(QStringLiteral("札幌 1回 4日 11R")))
      << sheet->lineText(QStringLiteral("Label1_0")).toStdString();
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
}

TEST_F(Views, TheRaceCardCsvIsTheShownCardNamedByItsOwnRace) {
  trigger(w(), "edit_d_c");
  const auto lines = exportLines(exported("42020011201.csv"));
  ASSERT_EQ(lines.size(), 4u + 4u);
  EXPECT_EQ(lines[1], card().contents.header[0]);
  EXPECT_NE(lines[4].find("サクラハヤテ"), std::string::npos) << lines[4];
  EXPECT_NE(lines[7].find("トウカイミライ"), std::string::npos) << lines[7];

  // The graded race in slot 3 gets its own file, named by its own date.
  click(QStringLiteral("Command3_3"));
  trigger(w(), "edit_d_c");
  const auto graded = exportLines(exported("82020011311.csv"));
  ASSERT_EQ(graded.size(), 4u + 3u);
  EXPECT_NE(graded[1].find("第55回　札幌記念"), std::string::npos) << graded[1];
  EXPECT_NE(graded[4].find("エアグルーヴ"), std::string::npos) << graded[4];
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
}

TEST_F(Views, ThePickFileBuildsEveryRaceOfTheMeetingThroughTheSessionAndTheWindowFollows) {
  click(QStringLiteral("Command1_2"));
  trigger(w(), "edit_d_w");
  const auto lines = exportLines(exported("420200112.trv"));
  // Three leading lines, then one line per race built for the meeting. Each race line begins with
  // "R" and its number right-aligned in three places, so race 1 reads "R  1" and race 11 reads "R
  // 11".
  ASSERT_EQ(lines.size(), 3u + 3u);
  EXPECT_EQ(lines[1].substr(0, lines[1].find("  ")), "東京");
  EXPECT_EQ(lines[3].substr(0, 4), "R  1");
  EXPECT_EQ(lines[5].substr(0, 4), "R  3");
  // Race 1 of the meeting is shown again, and drawn.
  EXPECT_EQ(card().raceKey(), "042020010201");
  EXPECT_TRUE(child<QPushButton>(w(), QStringLiteral("Command1_0"))->font().bold());
  EXPECT_EQ(text(w(), QStringLiteral("Label18_0")), QString::fromStdString(card().contents.header[0]));

  // The graded race's slot: races 2 to 12 are refused without a box.
  click(QStringLiteral("Command3_3"));
  trigger(w(), "edit_d_w");
  const auto graded = exportLines(exported("820200113.trv"));
  // In the graded race's slot only race 11 is built, giving one race line after the three leading
  // ones.
  ASSERT_EQ(graded.size(), 3u + 1u);
  EXPECT_EQ(graded[3].substr(0, 5), "R  11");
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
  EXPECT_EQ(card().raceKey(), "082020010411");
}

TEST_F(Views, ThePredictionCsvScoresTheRunRacesOfTheRegularMeetings) {
  click(QStringLiteral("Command1_1"));  // a run race: the command needs one shown
  trigger(w(), "edit_d_y");
  const auto lines = exportLines(exported("20200112res.csv"));
  // Two regular meetings of twelve race rows, a head, totals and rates each.
  ASSERT_EQ(lines.size(), 2u * 15u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find(',')), form->session().meetingButtons()[0].caption);
  EXPECT_EQ(lines[15].substr(0, lines[15].find(',')), form->session().meetingButtons()[1].caption);
  EXPECT_NE(lines[1].find(",馬連 01-03,1230円"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].substr(0, 2), "2R");
  EXPECT_NE(lines[2].find(",枠連 2-5,740円,"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[4], "4R,0,,0,,0,,,,,,");  // no race 4: an empty row
  EXPECT_EQ(lines[13], "合計,0,4,0,6");
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();
  // The window shows race 1 of the first meeting.
  EXPECT_EQ(card().raceKey(), "042020010201");
  EXPECT_TRUE(child<QPushButton>(w(), QStringLiteral("Command1_0"))->font().bold());
}

TEST_F(Views, TheAnalysisWindowsOpenForTheShownRaceAndCloseWithTheCard) {
  trigger(w(), "edit_d_o");
  auto* odds = w().findChild<OddsAnalyzeForm*>(QStringLiteral("odds_analyze_form"));
  ASSERT_TRUE(odds);
  EXPECT_TRUE(odds->isVisible());
  screenshot(*odds, "odds_analyze_form");
  trigger(w(), "edit_d_p");
  auto* course = w().findChild<CourseAnalyzeForm*>(QStringLiteral("course_analyze_form"));
  ASSERT_TRUE(course);
  EXPECT_TRUE(course->isVisible());
  screenshot(*course, "course_analyze_form");
  EXPECT_TRUE(p.ui.shown.empty()) << boxes();

  doubleClick(w(), QStringLiteral("Label3_1"));
  trigger(w(), "edit_d_s");
  QPointer<RunnerDetailWindow> detail = views->detailWindow();
  QPointer<ResultsSheetWindow> sheet = views->resultsSheet();
  ASSERT_TRUE(detail && sheet);
  // Closing the card hides the two analysis windows at once. The detail window and the sheet are
  // destroyed only when the deferred deletes are delivered, which the QPointers then see as null.
  form->close();
  EXPECT_FALSE(odds->isVisible());
  EXPECT_FALSE(course->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(detail);
  EXPECT_FALSE(sheet);
}

TEST_F(Views, TheNameMenuEditsAndDeletesTheMemoOfTheRow) {
  QWidget* name = child<QWidget>(w(), QStringLiteral("Label3_2"));
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3), name->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(name, &right);
  // One menu pops up: the window's own.
  std::vector<QString> menus;
  // Scans every top-level widget rather than asking the window, so any second popup opened by the
  // same right-click would also be listed.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMenu*>(top) && top->isVisible()) menus.push_back(top->objectName());
  EXPECT_EQ(menus, std::vector<QString>{QStringLiteral("edit_d_u")});
  // The menu's actions are triggered directly below, so the popup is hidden first rather than
  // clicked.
  child<QMenu>(w(), QStringLiteral("edit_d_u"))->hide();

  QString title;
  // Set up before the trigger, because the memo form opens modally and trigger returns only after
  // it closes.
  whenModal([&](QWidget& memo) {
    title = memo.windowTitle();
    child<QPlainTextEdit>(memo, QStringLiteral("Text1"))->setPlainText(QStringLiteral("前走は出遅れ"));
    screenshot(memo, "memo_form");
    child<QPushButton>(memo, QStringLiteral("Command1_0"))->click();
  });
  child<QAction>(w(), QStringLiteral("edit_d_u_e"))->trigger();
  EXPECT_EQ(title, QStringLiteral("競走馬メモ ミホノカゼ　　　　"));
  EXPECT_EQ(masterMemo("ab00002"), "前走は出遅れ");

  // The memo column of the next card shows it, and the window shows it again.
  click(QStringLiteral("Command1_0"));
  // Three double-clicks from the names column step through results and place record to the memo
  // column.
  for (int k = 0; k < 3; ++k) doubleClick(w(), QStringLiteral("Label3_0"));
  EXPECT_TRUE(text(w(), QStringLiteral("Label3_2")).startsWith(QStringLiteral("前走は出遅れ")));
  QString shown;
  whenModal([&](QWidget& memo) { shown = child<QPlainTextEdit>(memo, QStringLiteral("Text1"))->toPlainText(); });
  child<QAction>(w(), QStringLiteral("edit_d_u_e"))->trigger();
  EXPECT_EQ(shown, QStringLiteral("前走は出遅れ"));

  // The queued Ok answers the confirmation box that deleting asks for.
  p.ui.answers = {Answer::Ok};
  child<QAction>(w(), QStringLiteral("edit_d_u_d"))->trigger();
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"メモ削除"});
  EXPECT_EQ(masterMemo("ab00002"), "");
}

TEST_F(Views, TheSheetOfTheShownRacePrintsToOnePdfPage) {
  click(QStringLiteral("Command3_3"));
  trigger(w(), "edit_o_n");
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"印刷確認"});
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdfPages(pdf), 1);
  if (const char* keep = std::getenv("GALLOPEX_KEEP_SHEET_PDF"))
    fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);

  // The file is removed so that the second page count comes from what the second print writes.
  fs::remove(pdf);
  p.ui.shown.clear();
  trigger(w(), "edit_o_p");
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(pdfPages(pdf), 1);

  // The setup command opens its dialog modally; the modal callback records whether it is a
  // QPrintDialog and then closes it.
  bool setup = false;
  whenModal([&](QWidget& dialog) { setup = qobject_cast<QPrintDialog*>(&dialog) != nullptr; });
  trigger(w(), "edit_o_i");
  EXPECT_TRUE(setup);
}

TEST_F(Views, AReadOnlyDatabaseShowsEveryViewAndFailsOnlyTheMemoSave) {
  // Races with results store their final odds when first shown; after that
  // showing them writes nothing.
  click(QStringLiteral("Command1_1"));
  click(QStringLiteral("Command1_0"));
  // The print folder is opened to all users, since the read-only guard may act as another user, as
  // the skip below shows.
  fs::permissions(pdf.parent_path(), fs::perms::all);  // the print goes outside the program folder
  std::vector<fs::path> database{p / "DataBase"};
  // The list holds the database folder itself and every file and folder beneath it, so the guard
  // covers them all.
  for (const auto& entry : fs::recursive_directory_iterator(p / "DataBase")) database.push_back(entry.path());
  // Taken after the two races above have stored their odds, so the snapshot already holds
  // everything that showing them writes.
  const auto before = testing::snapshotOf(p / "DataBase", p.settings);
  QString memoShown;
  {
    testing::ReadOnly readOnly(database);
    if (!readOnly.holds()) GTEST_SKIP() << "root could not act as another user";
    // Walks the meeting buttons and a race while the database is read-only; showing them must
    // neither write nor raise a box.
    for (const char* button : {"Command3_1", "Command3_3", "Command3_0", "Command1_1"}) click(QString::fromLatin1(button));
    doubleClick(w(), QStringLiteral("Label12_2"));  // the past run's sheet
    click(QStringLiteral("Command1_0"));
    doubleClick(w(), QStringLiteral("Label3_1"));
    trigger(w(), "edit_d_s");
    trigger(w(), "edit_d_o");
    trigger(w(), "edit_d_p");
    ASSERT_TRUE(views->detailWindow() && views->resultsSheet());
    EXPECT_TRUE(p.ui.shown.empty()) << boxes();
    trigger(w(), "edit_o_n");
    EXPECT_EQ(pdfPages(pdf), 1);

    QWidget* name = child<QWidget>(w(), QStringLiteral("Label3_2"));
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3), name->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(name, &right);
    child<QMenu>(w(), QStringLiteral("edit_d_u"))->hide();
    whenModal([&](QWidget& memo) {
      auto* text = child<QPlainTextEdit>(memo, QStringLiteral("Text1"));
      memoShown = text->toPlainText();
      text->setPlainText(QStringLiteral("保存できない"));
      child<QPushButton>(memo, QStringLiteral("Command1_0"))->click();
    });
    child<QAction>(w(), QStringLiteral("edit_d_u_e"))->trigger();
  }
  // The memo form opened empty because this horse had no memo stored.
  EXPECT_EQ(memoShown, QString());
  // Only the print confirmation and the failed memo save's error box are expected; every view
  // opened without one.
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"})) << boxes();
  EXPECT_EQ(p.ui.shown.back().text, "70\r書き込みできません。");
  // An empty first difference means the database snapshot is the same as before the read-only
  // walk.
  EXPECT_EQ(testing::firstDifference(before, testing::snapshotOf(p / "DataBase", p.settings)), "");
}

// The start window's road wires the views to every race-card window it loads.
TEST(ViewsRoad, TheOpenerWiresTheViewsToTheWindowItLoads) {
  testing::ProgramFixture p;
  testing::registerRaceDay(p);
  StartWindow start{p.ctx};
  RaceCardOpener opener{p.ctx, start};
  start.show();
  // Emitting the start window's signal directly stands in for choosing recent day 0 in its list.
  Q_EMIT start.recentRaceDayChosen(0);
  ASSERT_TRUE(opener.window());
  opener.window()->refreshOnActivate();
  ASSERT_TRUE(opener.views());
  doubleClick(*opener.window(), QStringLiteral("Label3_1"));
  ASSERT_TRUE(opener.views()->detailWindow());
  QPointer<RunnerDetailWindow> detail = opener.views()->detailWindow();
  EXPECT_TRUE(text(*detail, QStringLiteral("Label1_0")).startsWith(QStringLiteral("サクラハヤテ")));
  // The printer's address is kept to show that the next day's window reuses the same printer
  // object.
  ui::WindowPrinter* printer = &opener.printer();
  opener.window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(detail);
  // Closing the race-card window leaves the start window up.
  EXPECT_TRUE(start.isVisible());
  // The next day's window prints on the same printer.
  Q_EMIT start.recentRaceDayChosen(1);
  ASSERT_TRUE(opener.views());
  EXPECT_EQ(&opener.printer(), printer);
  opener.window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace gallopex
