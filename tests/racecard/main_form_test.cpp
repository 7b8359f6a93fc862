/*
 * Drives the race card main window and the keyboard odds entry dialog through their named child
 * widgets and synthetic mouse and key events, then checks label texts, button states, emitted
 * signals, the message boxes recorded in p.ui and the values left in p.settings. The Window
 * fixture opens the first recent day in a RaceCardSession, moves that session into a new MainForm,
 * then places and refreshes the form; its destructor closes whatever form is still alive and
 * flushes deferred deletes. OddsWindow supplies an entry context for race 1 of one meeting and
 * types strings into a widget one key at a time. The free helpers look controls up by object name
 * and record a non-fatal failure naming any control that is missing.
 */
#include "racecard/ui/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>

#include "masters/register_odds.h"
#include "racecard/ui/odds_entry_dialog.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// Looks up a descendant of the given type by object name, and it also finds QAction and QMenu
// objects. A missing control adds a failure that names it, then returns null to callers that
// dereference it at once.
template <class T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) ADD_FAILURE() << "no control " << name.toStdString();
  return c;
}

QString text(QWidget& w, const QString& name) { return child<QLabel>(w, name)->text(); }
// isHidden reports the widget's own hidden state, not whether it is on screen, so these checks
// hold even while the window is minimized or not yet exposed.
bool shown(QWidget& w, const QString& name) { return !child<QWidget>(w, name)->isHidden(); }
bool bold(QWidget& w, const QString& name) { return child<QPushButton>(w, name)->font().bold(); }
bool enabled(QWidget& w, const char* action) { return child<QAction>(w, QString::fromLatin1(action))->isEnabled(); }
void click(QWidget& w, const QString& name) { child<QPushButton>(w, name)->click(); }

// sendEvent delivers the event straight to the target's handler, bypassing the event queue, so any
// signal or state change has already happened by the time the call returns.
void mouse(QWidget* target, QEvent::Type type) {
  QMouseEvent e(type, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

struct Window : testing::RaceDayFixture {
  // QPointer turns null once the form is deleted, so the destructor and the user program test can
  // tell whether closing has destroyed it.
  QPointer<MainForm> form;
  Window() {
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    // Every later check assumes the first recent day opened, so a failure here explains the
    // failures that follow.
    EXPECT_EQ(session->openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    form = new MainForm(p.ctx, std::move(session));
    form->showPlaced();
    form->refreshOnActivate();
  }
  ~Window() override {
    if (form) form->close();
    // Runs the deleteLater calls queued by close, so the form is destroyed before the base fixture
    // tears down the data the form reads.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  MainForm& w() { return *form; }
};

TEST_F(Window, ShowsRaceOneOfTheChosenMeetingWithItsRowsAndCommands) {
  EXPECT_EQ(w().objectName(), "main_form");
  EXPECT_EQ(w().windowTitle(), "出馬表");
  EXPECT_FALSE(text(w(), "Label18_0").isEmpty());
  // Rows 1 to 4 are present and name cells 5 to 18 are hidden, the shape of a four-runner race.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(shown(w(), QStringLiteral("Label1_%1").arg(i))) << i;
  for (int i = 5; i <= 18; ++i) EXPECT_FALSE(shown(w(), QStringLiteral("Label3_%1").arg(i))) << i;
  EXPECT_TRUE(shown(w(), "Label8_4"));
  EXPECT_EQ(text(w(), "Label3_0"), "馬　名／騎　手");
  EXPECT_EQ(text(w(), "Label2_0"), "人印Ｓ前Ｖ前馬騎位 脚 着");
  EXPECT_EQ(text(w(), "Label12_0"), "前　　　走");

  EXPECT_EQ(child<QPushButton>(w(), "Command3_0")->text(), "1回　東京　2日目");
  EXPECT_EQ(child<QPushButton>(w(), "Command3_3")->text(), "札幌");
  // Meeting button 2 is disabled while buttons 0 and 3 carry captions, so the test also covers a
  // meeting slot with nothing to open.
  EXPECT_FALSE(child<QPushButton>(w(), "Command3_2")->isEnabled());
  // Bold marks the current choice, which is meeting button 0 and race button 0 (race 1).
  EXPECT_TRUE(bold(w(), "Command3_0"));
  EXPECT_TRUE(bold(w(), "Command1_0"));
  EXPECT_FALSE(bold(w(), "Command1_1"));
  EXPECT_TRUE(child<QPushButton>(w(), "Command1_12")->isHidden());
  EXPECT_TRUE(child<QPushButton>(w(), "Command4")->isEnabled());

  for (const char* on : {"edit_d_c", "edit_d_w", "edit_d_y", "edit_d_s", "edit_o_n", "edit_o_p", "edit_o_i"})
    EXPECT_TRUE(enabled(w(), on)) << on;
  // The memo popup exists from the start, but its menu action stays invisible until a context menu
  // opens it.
  EXPECT_FALSE(child<QMenu>(w(), "edit_d_u")->menuAction()->isVisible());
  EXPECT_TRUE(shown(w(), "Label13_16"));
  // The ticker label is shown but stays empty until the first rotateTicker call.
  EXPECT_FALSE(child<QLabel>(w(), "Label13_16")->text().size());
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(Window, RaceAndMeetingButtonsRebuildTheCard) {
  // Race button 0 is race 1, so button 3 lies past the last race: the card has no rows, and the
  // edit actions and the odds button turn off.
  click(w(), "Command1_3");  // the meeting has three races
  EXPECT_FALSE(shown(w(), "Label1_1"));
  EXPECT_FALSE(enabled(w(), "edit_d_c"));
  EXPECT_FALSE(enabled(w(), "edit_d_s"));
  EXPECT_FALSE(child<QPushButton>(w(), "Command4")->isEnabled());
  EXPECT_TRUE(bold(w(), "Command3_0"));
  EXPECT_FALSE(bold(w(), "Command1_3"));

  click(w(), "Command1_1");
  EXPECT_TRUE(shown(w(), "Label1_3"));
  EXPECT_FALSE(shown(w(), "Label1_4"));
  EXPECT_TRUE(bold(w(), "Command1_1"));

  // A meeting switch keeps the chosen race index, so race 2 of the new meeting is built at once
  // with its three rows.
  click(w(), "Command3_3");
  EXPECT_TRUE(bold(w(), "Command3_3"));
  EXPECT_FALSE(bold(w(), "Command3_0"));
  EXPECT_TRUE(shown(w(), "Label1_3"));
  // The graded meeting button turns the odds button off, and the picks of
  // the graded race (an open race) turn it on again.
  EXPECT_TRUE(child<QPushButton>(w(), "Command4")->isEnabled());
  // Clicking the same race button again shows a single message titled like the window and leaves a
  // card with no rows.
  click(w(), "Command1_1");
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"出馬表"});
  EXPECT_FALSE(shown(w(), "Label1_1"));
  EXPECT_FALSE(child<QPushButton>(w(), "Command4")->isEnabled());
}

TEST_F(Window, TheTickerShowsOnePayoutLineATick) {
  // Each call advances the ticker by one payout line; the second call keeps the same combination
  // but shows the next bet type.
  w().rotateTicker();
  EXPECT_EQ(text(w(), "Label13_16"), "1230円");
  EXPECT_EQ(text(w(), "Label13_17"), "馬連 01-03");
  w().rotateTicker();
  EXPECT_EQ(text(w(), "Label13_17"), "ﾜｲﾄﾞ1 01-03");
  // A race that was not run hides both ticker labels and disables one of the edit actions.
  click(w(), "Command1_2");  // not run
  EXPECT_FALSE(shown(w(), "Label13_16"));
  EXPECT_FALSE(shown(w(), "Label13_17"));
  EXPECT_FALSE(enabled(w(), "edit_d_y"));
}

TEST_F(Window, RowNumbersToggleTheirHighlightAndCellsReportTheirDoubleClicks) {
  QLabel* number = child<QLabel>(w(), "Label1_2");
  // A press on a row number toggles its highlight: the first press shows it and the second hides
  // it again.
  mouse(number, QEvent::MouseButtonPress);
  EXPECT_TRUE(shown(w(), "Label25_1"));
  mouse(number, QEvent::MouseButtonPress);
  EXPECT_FALSE(shown(w(), "Label25_1"));
  // The head of the number column gets a press with no expectation, so the only check is that
  // handling it does not disturb the window.
  mouse(child<QLabel>(w(), "Label1_0"), QEvent::MouseButtonPress);

  std::vector<int> runners;
  int heads = 0;
  std::vector<std::pair<int, int>> pastRuns;
  QObject::connect(&w(), &MainForm::runnerDoubleClicked, [&](int row) { runners.push_back(row); });
  QObject::connect(&w(), &MainForm::nameColumnHeadDoubleClicked, [&] { ++heads; });
  QObject::connect(&w(), &MainForm::pastRunDoubleClicked,
                   [&](int row, int run, const QString&) { pastRuns.emplace_back(row, run); });
  // Traced through the connections: name cell 3 reports runner 3, the name column head raises its
  // own signal, Label9_2 reports row 2 and past run 3, and Label12_1 reports row 1 and past run 0.
  mouse(child<QLabel>(w(), "Label3_3"), QEvent::MouseButtonDblClick);
  mouse(child<QLabel>(w(), "Label3_0"), QEvent::MouseButtonDblClick);
  mouse(child<QLabel>(w(), "Label9_2"), QEvent::MouseButtonDblClick);
  mouse(child<QLabel>(w(), "Label12_1"), QEvent::MouseButtonDblClick);
  EXPECT_EQ(runners, std::vector<int>{3});
  EXPECT_EQ(heads, 1);
  EXPECT_EQ(pastRuns, (std::vector<std::pair<int, int>>{{2, 3}, {1, 0}}));

  std::vector<int> memos;
  QObject::connect(&w(), &MainForm::memoEditRequested, [&](int row) { memos.push_back(row); });
  QLabel* name = child<QLabel>(w(), "Label3_4");
  // The context menu on row 4's name records that runner as the session's memo runner before it
  // pops up the memo menu.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), name->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(name, &menu);
  EXPECT_EQ(w().session().memoRunner(), 4);
  QMenu* popup = child<QMenu>(w(), "edit_d_u");
  EXPECT_TRUE(popup->isVisible());
  child<QAction>(w(), "edit_d_u_e")->trigger();
  // The popup is closed by hand so that no open menu outlives the test.
  popup->close();
  EXPECT_EQ(memos, std::vector<int>{4});
}

TEST_F(Window, TheDisplayOptionsChangeTheLegend) {
  EXPECT_TRUE(text(w(), "Label15").startsWith("前半/上がり/予想/ｽﾋﾟｰﾄﾞ ｺｰﾅｰ"));
  // The second display option replaces the legend without rebuilding the card away, so the runner
  // rows stay shown.
  child<QRadioButton>(w(), "Option1_1")->click();
  EXPECT_EQ(text(w(), "Label15"), "馬場指数 ﾚｰｽ指数\nﾚﾍﾞﾙ ﾀｲﾑ差指数 VUNﾎﾟｲﾝﾄ");
  EXPECT_TRUE(shown(w(), "Label1_1"));
}

TEST_F(Window, TheOddsButtonAsksForARaceOrAFolderFirst) {
  // Race button 5 lies past the meeting's races, so no race is on the card when the odds button is
  // pressed.
  click(w(), "Command1_5");  // no race shown
  p.ctx.globals.oddsInput = 3;
  w().pressOddsButton();
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"ｴﾗｰ"});
  // Clearing the recorded messages before each press lets titles() compare only what that press
  // showed.
  p.ui.shown.clear();
  p.ctx.globals.oddsInput = 1;
  p.ctx.globals.patWin.clear();
  w().pressOddsButton();
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});
  p.ui.shown.clear();
  p.ctx.globals.oddsInput = 2;
  w().pressOddsButton();
  // With input mode 2 a press shows no message at all, even with no race on the card.
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(Window, TheUserProgramsFollowTheSettings) {
  EXPECT_EQ(child<QAction>(w(), "edit_o_app1")->text(), "");
  ASSERT_TRUE(p.ctx.setUserProgramItems);
  // The callback installed by the form renames the user program action immediately.
  p.ctx.setUserProgramItems("/usr/bin/true", "");
  EXPECT_EQ(child<QAction>(w(), "edit_o_app1")->text(), "/usr/bin/true");
  w().close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form);
  // Closing the form deletes it and removes the callback it installed, so settings changes no
  // longer reach a destroyed window.
  EXPECT_FALSE(p.ctx.setUserProgramItems);

  p.settings.write("Etc-2", "/opt/viewer");
  auto session = std::make_unique<RaceCardSession>(p.ctx);
  session->openRecentDay(0);
  // The new form is stored in the fixture's pointer, so the fixture destructor closes it.
  form = new MainForm(p.ctx, std::move(session));
  EXPECT_EQ(child<QAction>(w(), "edit_o_app2")->text(), "/opt/viewer");
}

TEST_F(Window, TheOddsNoticeBreaksBetweenItsSentences) {
  QLabel* notice = child<QLabel>(w(), "Label13_15");
  const QStringList rows = notice->text().split(QLatin1Char('\n'));
  EXPECT_EQ(rows.join(QString()), "オッズ未入力です。オッズ入力により買い目を表示します。　　");
  // Every row fits the notice, so the label never breaks one inside a word.
  for (const QString& row : rows)
    EXPECT_LE(notice->fontMetrics().horizontalAdvance(row), notice->contentsRect().width()) << row.toStdString();
}

TEST_F(Window, ClosingStoresTheNormalPlacementAndSaysSo) {
  int closed = 0;
  QObject::connect(&w(), &MainForm::closed, [&] { ++closed; });
  // The frame at 40,30: what is stored is the frame's place, not the client area's.
  w().move(40, 30);
  w().resize(700, 500);
  // move places the frame, so the client area must land elsewhere; if it did not, frame and client
  // placement could not be told apart.
  ASSERT_NE(w().geometry().topLeft(), QPoint(40, 30));
  // The window is closed while minimized, so the stored values must come from the normal
  // placement, with state 0.
  w().showMinimized();
  QApplication::processEvents();
  w().close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(p.settings.read("Main State"), "0");
  // Each stored number is the pixel value times 15: 40 gives 600, 30 gives 450, 700 gives 10500,
  // and 500 gives 7500.
  EXPECT_EQ(p.settings.read("Main Left"), "600");
  EXPECT_EQ(p.settings.read("Main Top"), "450");
  EXPECT_EQ(p.settings.read("Main Width"), "10500");
  EXPECT_EQ(p.settings.read("Main Height"), "7500");
  EXPECT_EQ(p.settings.read("Main Frame"), "1");
}

TEST_F(Window, TheFrameOpensWhereItWasStoredAndAtTheTopLeftAtTheFirstStart) {
  // Closes the fixture's form so that each case builds and places its own window.
  w().close();
  struct Case {
    const char* name;
    const char* left;  // nullptr: nothing stored
    const char* top;
    bool marked;       // "Main Frame" "1": left and top are the frame's
    bool framePlaced;  // the frame at the place, else the client area (an earlier version's placement)
    QPoint place;
    QSize size;
  };
  const Case cases[] = {
      {"first start", nullptr, nullptr, false, true, {0, 0}, {640, 480}},
      {"stored frame", "1500", "750", true, true, {100, 50}, {600, 400}},
      {"earlier version", "1500", "750", false, false, {100, 50}, {600, 400}},
      {"earlier version at the top edge", "1500", "0", false, true, {100, 0}, {600, 400}},
  };
  for (const Case& c : cases) {
    // Every placement key is removed before each case, so nothing stored by an earlier case leaks
    // into the next one.
    for (const char* key : {"Main State", "Main Left", "Main Top", "Main Width", "Main Height", "Main Frame"})
      p.settings.remove(key);
    if (c.left) {
      p.settings.write("Main Left", c.left);
      p.settings.write("Main Top", c.top);
      p.settings.write("Main Width", "9000");
      p.settings.write("Main Height", "6000");
    }
    if (c.marked) p.settings.write("Main Frame", "1");
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    session->openRecentDay(0);
    form = new MainForm(p.ctx, std::move(session));
    form->showPlaced();
    QApplication::processEvents();
    // The title bar is the frame's top: on the screen at the first start.
    EXPECT_EQ(c.framePlaced ? form->frameGeometry().topLeft() : form->geometry().topLeft(), c.place) << c.name;
    EXPECT_EQ(form->size(), c.size) << c.name;
    form->close();
    // Flushes the deferred delete so the next case starts with no earlier window alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The keyboard odds entry window on race 1 of 東京.
struct OddsWindow : testing::RaceDayFixture {
  OddsEntryContext race{.meetingCaption = "1回　東京　2日目", .raceKey = "042020010201",
                        .raceDate = testing::kRaceDay, .runnerCount = 4};
  // A newline is sent as Return with no text, and any other character is sent with its Unicode
  // value as the key and itself as the text.
  void type(QWidget& target, const QString& keys) {
    for (QChar c : keys) {
      const int key = c == QLatin1Char('\n') ? int{Qt::Key_Return} : int{c.unicode()};
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == QLatin1Char('\n') ? QString() : QString(c));
      if (!QApplication::sendEvent(&target, &press)) continue;
    }
  }
};

TEST_F(OddsWindow, TypingFillsTheCellsAndStoringAFailureKeepsTheWindowOpen) {
  OddsEntryDialog dialog(p.ctx, race);
  EXPECT_EQ(dialog.objectName(), "odds_form");
  // isVisibleTo ignores whether the dialog itself is shown, so the check holds before show().
  EXPECT_FALSE(child<QPushButton>(dialog, "Command6")->isVisibleTo(&dialog));  // "odds" is 1
  EXPECT_EQ(text(dialog, "Label2_0"), "1回　東京　2日目");
  EXPECT_EQ(text(dialog, "Label2_1"), "01");  // the race number's two digits
  EXPECT_EQ(text(dialog, "Label2_4"), "4");
  QLineEdit* box = child<QLineEdit>(dialog, "Text1");
  // The letter is filtered out, so 2.5 lands in horse 1's cell, the horse label moves on to 2 and
  // the box empties.
  type(*box, "2a.5\n");
  EXPECT_EQ(text(dialog, "Label3_0"), "2.5");
  EXPECT_EQ(text(dialog, "Label1_1"), "2");
  EXPECT_TRUE(box->text().isEmpty());
  // A second point makes the value fail as a number: one error message appears and the entry stays
  // on horse 2.
  type(*box, "1..2\n");
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(text(dialog, "Label1_1"), "2");
  box->clear();
  // Values 7, 8 and 9 fill horses 2 to 4; after the last one the box is disabled and the store
  // button is enabled.
  type(*box, "7\n8\n9\n");
  EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(child<QPushButton>(dialog, "Command1")->isEnabled());

  // A directory at the odds file's path makes the store fail, and the dialog stays open without
  // accepting.
  fs::create_directory(oddsFilePath(p.ctx.folder, "04", testing::kRaceDay));
  // The dialog is shown so that isVisible can tell whether a failed store closed it.
  dialog.show();
  dialog.store();
  EXPECT_EQ(p.ui.titles().back(), "エラー");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  fs::remove(oddsFilePath(p.ctx.folder, "04", testing::kRaceDay));
  dialog.store();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OddsWindow, EscapeIsDiscardedAndClosesNothing) {
  OddsEntryDialog dialog(p.ctx, race);
  dialog.show();
  QLineEdit* box = child<QLineEdit>(dialog, "Text1");
  auto escape = [](QWidget& target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
  };
  type(*box, "3");
  escape(*box);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(box->text(), "3");
  type(*box, "\n4\n5\n6\n");
  ASSERT_FALSE(box->isEnabled());
  // Escape is tried on the box, the store button and the dialog, and none of them closes it; only
  // the cancel button does.
  escape(*child<QPushButton>(dialog, "Command1"));
  escape(dialog);
  EXPECT_TRUE(dialog.isVisible());
  child<QPushButton>(dialog, "Command3")->click();
  EXPECT_FALSE(dialog.isVisible()) << "Cancel still closes it";
}

TEST_F(OddsWindow, TheFinalOddsButtonSaysWhenTheRaceWasNotRun) {
  // With odds set to 0, the final odds button appears for the other venue's two-runner race.
  p.ctx.globals.odds = 0;
  race.raceKey = "052020010201";
  race.runnerCount = 2;
  OddsEntryDialog dialog(p.ctx, race);
  ASSERT_TRUE(child<QPushButton>(dialog, "Command6")->isVisibleTo(&dialog));
  child<QPushButton>(dialog, "Command6")->click();
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"成績ﾃﾞｰﾀﾁｪｯｸ"});
  // The not-run message leaves horse 1's cell empty.
  EXPECT_EQ(text(dialog, "Label3_0"), "");
}

// With GALLOPEX_SCREENSHOTS naming a folder, the window of race 1 and the
// odds entry are saved there as PNG (run under Xvfb to look at them).
TEST_F(Window, Screenshots) {
  const char* folder = std::getenv("GALLOPEX_SCREENSHOTS");
  // Without the variable the test is skipped rather than failed.
  if (!folder) GTEST_SKIP() << "GALLOPEX_SCREENSHOTS not set";
  const QString dir = QString::fromLocal8Bit(folder);
  w().resize(1180, 860);
  // The legend of the SP mode after a switch to VP and back.
  child<QRadioButton>(w(), "Option1_1")->click();
  child<QRadioButton>(w(), "Option1_0")->click();
  w().rotateTicker();
  QApplication::processEvents();
  EXPECT_TRUE(w().grab().save(dir + QStringLiteral("/race_card.png")));
  // odds 0 gives the dialog its final odds button; the entry reloads stored odds and steps one
  // horse forward before the grab.
  p.ctx.globals.odds = 0;
  OddsEntryDialog dialog(p.ctx, w().session().oddsEntryContext());
  dialog.entry().reload();
  dialog.stepForward();
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/odds_entry.png")));
}

}  // namespace
}  // namespace gallopex
