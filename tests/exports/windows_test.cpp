/*
 * Checks the export windows: the odds and course analysis forms that open as children of an owner
 * widget, and the modal memo form that edits a runner's memo. Each analysis form is found under
 * the owner by its object name, so the tests can check that a second show call refills the same
 * form instead of opening another. Failures are read from the titles of the message boxes the
 * scripted UI records, and labels are compared by object name for their text and their width in
 * twips. Setting GALLOPEX_SCREENSHOTS saves a picture of each form.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "exports/ui/course_analyze_form.h"
#include "exports/ui/export_windows.h"
#include "exports/ui/memo_form.h"
#include "exports/ui/odds_analyze_form.h"
#include "memo_day.h"
#include "platform/ui/window_units.h"
#include "registered_statistics.h"

namespace gallopex {
namespace {

using testing::race;
using testing::RegisteredStatistics;

// Reports a missing label as a non-fatal failure that carries the label name, then returns an
// empty string so the test can go on comparing the other labels.
QString labelText(const QWidget& w, const char* name) {
  const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
  EXPECT_NE(l, nullptr) << name;
  return l ? l->text() : QString();
}

// Returns the pixel width of the named label, which the tests compare with ui::twips of a width
// given in twips.
int labelWidth(const QWidget& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->width(); }

// Saves a picture of a window when GALLOPEX_SCREENSHOTS names a folder.
void screenshot(QWidget& w, const char* name) {
  // With the variable unset nothing is saved. Otherwise the picture goes to that folder as name +
  // ".png", for example "odds_analyze_form.png".
  if (const char* dir = std::getenv("GALLOPEX_SCREENSHOTS"))
    w.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// The forms are made children of owner, so odds() and course() find them there by object name and
// return nullptr until a show call has created one. RegisteredStatistics supplies fx, whose ctx is
// passed to the show calls and whose ui records the boxes shown.
struct AnalysisWindows : RegisteredStatistics {
  QWidget owner;
  OddsAnalyzeForm* odds() { return owner.findChild<OddsAnalyzeForm*>(QStringLiteral("odds_analyze_form")); }
  CourseAnalyzeForm* course() { return owner.findChild<CourseAnalyzeForm*>(QStringLiteral("course_analyze_form")); }
};

TEST_F(AnalysisWindows, TheOddsWindowShowsTheRegisteredStatisticsOfTheClass) {
  // A four-runner class. A successful show opens the form without any message box, as the next
  // check shows.
  showOddsAnalysis(fx.ctx, &owner, race(4, "2.3", "2.3"));
  EXPECT_TRUE(fx.ui.shown.empty());
  OddsAnalyzeForm* form = odds();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("オッズ分析"));
  EXPECT_EQ(labelText(*form, "Label1_0"), QStringLiteral("馬連オッズ別出現率"));
  EXPECT_EQ(labelText(*form, "Label1_1"), QStringLiteral("100%"));
  EXPECT_EQ(labelWidth(*form, "Label1_1"), ui::twips(3000));
  EXPECT_EQ(labelText(*form, "Label1_2"), QStringLiteral("0%"));
  EXPECT_EQ(labelWidth(*form, "Label1_2"), ui::twips(510));
  EXPECT_EQ(labelText(*form, "Label2_1"), QStringLiteral("100%"));
  EXPECT_EQ(labelText(*form, "Label6_1"), QStringLiteral("4"));
  EXPECT_EQ(labelText(*form, "Label3_1"), QStringLiteral("50%"));
  EXPECT_EQ(labelWidth(*form, "Label3_1"), ui::twips(1755));
  EXPECT_EQ(labelText(*form, "Label3_18"), QStringLiteral("0%"));
  // The count of 3 matches the three values averaged for Label4_1 below.
  EXPECT_EQ(labelText(*form, "Label4_0"), QStringLiteral("3"));
  EXPECT_EQ(labelText(*form, "Label4_1"), QStringLiteral("743"));  // (500 + 1230 + 500) / 3
  EXPECT_EQ(labelText(*form, "Label4_2"), QStringLiteral("2"));
  EXPECT_EQ(labelText(*form, "Label4_3"), QStringLiteral("500"));
  screenshot(*form, "odds_analyze_form");

  // The nine-runner class refills the same window.
  showOddsAnalysis(fx.ctx, &owner, race(9, "2.3", "2.3"));
  // The second call reuses the form made by the first: there is still one child of this type, and
  // the pointer taken earlier now shows the nine-runner values.
  EXPECT_EQ(owner.findChildren<OddsAnalyzeForm*>().size(), 1);
  EXPECT_EQ(labelText(*form, "Label1_1"), QStringLiteral("0%"));
  EXPECT_EQ(labelText(*form, "Label1_2"), QStringLiteral("100%"));
  EXPECT_EQ(labelText(*form, "Label4_3"), QStringLiteral("1230"));
  // After the close call the form still exists, because the same pointer is read, but it is no
  // longer visible.
  closeExportWindows(&owner);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(AnalysisWindows, TheOddsWindowNeedsAShownRaceAndBothFavourites) {
  auto noRace = race(4, "2.3", "2.3");
  // A race index of "12" in the state counts as no race shown. It gives the error box with the
  // half-width title and no window.
  noRace.state.raceIndex = "12";
  showOddsAnalysis(fx.ctx, &owner, noRace);
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"ｴﾗｰ"});
  // A blank second favourite adds no box at all: the count stays at the one box from the call
  // above.
  showOddsAnalysis(fx.ctx, &owner, race(4, "2.3", "", 1, 0));
  EXPECT_EQ(fx.ui.shown.size(), 1u);
  // A favourite's odds that are not a number give the error box with the full-width title.
  showOddsAnalysis(fx.ctx, &owner, race(4, "x", "2.3"));
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"ｴﾗｰ", "エラー"}));
  EXPECT_EQ(odds(), nullptr) << "no window without a class";
}

TEST_F(AnalysisWindows, TheCourseWindowOpensFirstAndKeepsItsValuesOnAnError) {
  RaceCardStateCells s;
  s.venueDigit = "4";
  s.distance = "1600";
  s.courseFlags = "1001";
  // Without a race index the form still opens before the error box is shown, and its value labels
  // stay empty.
  showCourseAnalysis(fx.ctx, &owner, s);  // no race shown
  CourseAnalyzeForm* form = course();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"ｴﾗｰ"});
  EXPECT_EQ(labelText(*form, "Label1_2"), QString());

  // Once a race index is set, the same call fills the form that is already open.
  s.raceIndex = "3";
  showCourseAnalysis(fx.ctx, &owner, s);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("コース分析"));
  EXPECT_EQ(labelText(*form, "Label1_0"), QStringLiteral("4ｺｰﾅｰ位置"));
  EXPECT_EQ(labelText(*form, "Label2_0"), QStringLiteral("人気"));
  EXPECT_EQ(labelText(*form, "Label1_2"), QStringLiteral("2"));
  EXPECT_EQ(labelText(*form, "Label1_1"), QStringLiteral("0"));
  EXPECT_EQ(labelText(*form, "Label2_3"), QStringLiteral("2"));
  EXPECT_EQ(labelText(*form, "Label2_18"), QStringLiteral("0"));
  screenshot(*form, "course_analyze_form");

  // This course and distance give the full-width error box. The labels keep the values of the last
  // successful fill, and no second form is made.
  s.courseFlags = "0";
  s.distance = "2700";
  showCourseAnalysis(fx.ctx, &owner, s);
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"ｴﾗｰ", "エラー"}));
  EXPECT_EQ(labelText(*form, "Label1_2"), QStringLiteral("2"));
  EXPECT_EQ(owner.findChildren<CourseAnalyzeForm*>().size(), 1);
}

struct MemoWindow : testing::MemoDay {
  // Returns the memo stored in the master record of the horse "AB00002", in the stored encoding,
  // so results are compared with text::utf8ToSjis.
  std::string masterMemo() { return memoOf(master("AB00002")); }
};

TEST_F(MemoWindow, OkSavesTheLimitedTextAndCancelWritesNothing) {
  // The horse name passed in is padded with full-width spaces. The title below shows it with part
  // of that padding cut away.
  MemoForm form(fx.ctx, runner(1, "ニバン　　　　　　　　"), "前走は出遅れ");
  EXPECT_EQ(form.objectName(), QStringLiteral("memo_form"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("競走馬メモ ニバン　　　　　　"));
  EXPECT_EQ(form.editBox()->toPlainText(), QStringLiteral("前走は出遅れ"));
  screenshot(form, "memo_form");
  // 120 characters go in, but the edit box keeps only the first 100.
  form.editBox()->setPlainText(QString(120, QChar(0x99AC)));  // 馬
  EXPECT_EQ(form.editBox()->toPlainText().size(), 100);
  // Command1_0 accepts the dialog. The text is stored, converted to Shift_JIS, in both the master
  // record and the day copy.
  form.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  std::string hundred;
  for (int k = 0; k < 100; ++k) hundred += "馬";
  EXPECT_EQ(masterMemo(), text::utf8ToSjis(hundred));
  EXPECT_EQ(memoOf(dayCopy(1)), text::utf8ToSjis(hundred));

  // Command1_1 rejects the dialog. The master memo keeps the text saved above.
  MemoForm again(fx.ctx, runner(1), "x");
  again.editBox()->setPlainText(QStringLiteral("消えない"));
  again.findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_EQ(masterMemo(), text::utf8ToSjis(hundred));
}

TEST_F(MemoWindow, EditingAndDeletingTheMemoOfARow) {
  QWidget owner;
  // Edit: the modal window opens with the stored memo; OK saves the new text.
  QString shown;
  // editHorseMemo blocks in a modal loop, so the dialog is driven from a zero-delay timer that
  // fires inside that loop. If activeModalWidget gives no MemoForm, the visible top-level MemoForm
  // is used instead.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<MemoForm*>(QApplication::activeModalWidget());
    if (!form) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<MemoForm*>(w); f && f->isVisible()) form = f;
    }
    ASSERT_NE(form, nullptr);
    shown = form->editBox()->toPlainText();
    form->editBox()->setPlainText(QStringLiteral("先行力あり"));
    form->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
  });
  editHorseMemo(fx.ctx, &owner, runner(1));
  // The memo was empty before the edit. After OK, the stored memo is the Shift_JIS text padded to
  // a fixed 200 bytes.
  EXPECT_EQ(shown, QString());
  EXPECT_EQ(masterMemo(), text::fixedWidth(text::utf8ToSjis("先行力あり"), 200));

  // Deleting shows the "メモ削除" box and leaves the memo as 200 spaces.
  deleteHorseMemo(fx.ctx, runner(1));
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"メモ削除"});
  EXPECT_EQ(masterMemo(), std::string(200, ' '));
}

}  // namespace
}  // namespace gallopex
