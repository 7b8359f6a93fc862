/*
 * Tests the settings dialog against an in-memory settings store: defaults on an empty store,
 * stored values shown, and what "O K", apply and "Cancel" write to the store and to the context's
 * globals. They also cover unreadable values falling back to defaults, the stepping ranges of the
 * threshold cells, the error box on a failed save, browsing with the folder picker, Tab and Return
 * handling, and middle elision of long paths. Each test builds a ProgramFixture, constructs
 * SettingsDialog on its context and drives the controls by object name through the shared dialog
 * helpers. It then reads the store back whole with stored() or key by key with read().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolTip>
#include <cstdlib>

#include "app/ui/folder_picker.h"
#include "app/ui/option_widgets.h"
#include "app/ui/settings_dialog.h"
#include "dialog_test_support.h"
#include "support/temp_folder.h"
#include "support/text_room.h"

namespace gallopex {
namespace {

using testing::checked;
using testing::click;
using testing::control;
using testing::press;
using testing::stored;

// Label2_* are path cells. text() gives the whole stored value, while shownText() gives the
// possibly elided form on screen.
QString cell(const QObject& w, const char* name) { return control<QLabel>(w, name)->text(); }
// The Label4_* controls are spin boxes despite their names, so the value is an int.
int threshold(const QObject& w, const char* name) { return control<QSpinBox>(w, name)->value(); }

// Every key the dialog edits, each with a value unlike its defaults.
void fill(MemorySettingsStore& s) {
  s.write("DownLoad", "/data/zep/");
  s.write("Copy", "/data/copy/");
  s.write("PAT WIN", "/opt/patwin/");
  s.write("Etc-1", "/usr/bin/one");
  s.write("Etc-2", "/usr/bin/two");
  s.write("Folder", "0");
  s.write("Handi", "0");
  s.write("Kg", "1");
  s.write("uma_fukushou", "1");
  s.write("kishu_fukushou", "1");
  s.write("yosou_fukushou", "1");
  s.write("ninki_fukushou", "1");
  s.write("yonc_iti", "1");
  s.write("ninki", "0");
  s.write("zep", "0");
  s.write("kyakusitu", "-20");
  s.write("nakashuu", "12");
  s.write("odds", "0");
  s.write("Odds Input", "1");
  s.write("PAT Ver", "1");
}

TEST(SettingsDialog, EmptyStoreShowsTheDialogDefaultsAndOkStoresThemAll) {
  testing::ProgramFont font;
  testing::ProgramFixture f;
  f.ctx.globals.folder = 0;
  SettingsDialog d(f.ctx);
  d.show();
  EXPECT_EQ(d.objectName(), "ini_form");
  EXPECT_EQ(d.windowTitle(), "設定");
  EXPECT_TRUE(d.isModal());
  // The designed client area, 7215 x 4035 twips; every tab fits in it.
  EXPECT_EQ(d.size(), QSize(481, 269));
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  auto* tabs = control<QTabWidget>(d, "SSTab1");
  // Each tab is made current in turn so its controls are laid out when their text heights are
  // checked. The loop runs backwards and so ends on tab 0.
  for (int tab = tabs->count() - 1; tab >= 0; --tab) {
    tabs->setCurrentIndex(tab);
    EXPECT_EQ(testing::controlsTooLowForTheirText(d, testing::Controls::LabelsAndButtons), std::vector<std::string>{})
        << tab;
  }
  EXPECT_EQ(control<QTabWidget>(d, "SSTab1")->currentIndex(), 0);
  for (const char* name : {"Label2_0", "Label2_1", "Label2_2", "Label2_4", "Label2_5"}) EXPECT_EQ(cell(d, name), "");
  EXPECT_TRUE(control<QLabel>(d, "Label2_2")->isVisible());
  // isVisibleTo(&d) is false only for a control hidden on purpose, unlike a control on a tab that
  // is not current.
  EXPECT_FALSE(control<QLabel>(d, "Label2_3")->isVisibleTo(&d));
  const bool expectedChecks[] = {true, false, false, false, false, false, true, true};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(checked(d, ("Check2_" + std::to_string(k)).c_str()), expectedChecks[k]) << k;
  EXPECT_TRUE(checked(d, "Check1"));
  EXPECT_TRUE(checked(d, "Option3_0"));
  EXPECT_EQ(threshold(d, "Label4_0"), -10);
  EXPECT_EQ(threshold(d, "Label4_1"), 30);
  EXPECT_TRUE(checked(d, "Option1_3"));
  EXPECT_TRUE(checked(d, "Option2_2"));

  click(d, "Command2_0");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  // "O K" writes every key the dialog edits even from an empty store. "Folder" is absent, so it is
  // not written.
  const std::map<std::string, std::string> expected{
      {"DownLoad", ""},     {"Copy", ""},           {"PAT WIN", ""},        {"Etc-1", ""},
      {"Etc-2", ""},        {"Handi", "1"},         {"Kg", "0"},            {"uma_fukushou", "0"},
      {"kishu_fukushou", "0"}, {"yosou_fukushou", "0"}, {"ninki_fukushou", "0"}, {"yonc_iti", "0"},
      {"ninki", "1"},       {"zep", "1"},           {"kyakusitu", "-10"},   {"nakashuu", "30"},
      {"odds", "1"},        {"Odds Input", "3"},    {"PAT Ver", "2"}};
  EXPECT_EQ(stored(f.settings), expected);
  EXPECT_EQ(f.ctx.globals.folder, 0);  // the filing option is not the dialog's
}

TEST(SettingsDialog, FilledStoreIsShownAndApplyThenCancelKeepsWhatWasApplied) {
  testing::ProgramFixture f;
  fill(f.settings);
  // Globals are loaded from the store before the dialog opens, as start-up would do.
  f.ctx.globals = SettingsGlobals::load(f.settings);
  SettingsDialog d(f.ctx);
  d.show();
  EXPECT_EQ(cell(d, "Label2_0"), "/data/zep/");
  EXPECT_EQ(cell(d, "Label2_5"), "/usr/bin/two");
  // A folder name is shown as it is, never read as markup.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(control<QLabel>(d, ("Label2_" + std::to_string(k)).c_str())->textFormat(), Qt::PlainText);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(checked(d, ("Check2_" + std::to_string(k)).c_str()), k >= 1 && k <= 5) << k;
  EXPECT_FALSE(checked(d, "Check1"));
  EXPECT_TRUE(checked(d, "Option3_1"));
  EXPECT_TRUE(checked(d, "Option1_1"));
  EXPECT_TRUE(checked(d, "Option2_1"));
  EXPECT_EQ(threshold(d, "Label4_0"), -20);
  EXPECT_EQ(threshold(d, "Label4_1"), 12);

  // Change a value of each kind, then apply.
  click(d, "Command3_1");
  click(d, "Check2_0");
  click(d, "Check2_7");
  click(d, "Option3_0");
  // kyakusitu goes from -20 to -21 and nakashuu from 12 to 13, both saved by apply below.
  control<QSpinBox>(d, "Label4_0")->stepDown();
  control<QSpinBox>(d, "Label4_1")->stepUp();
  click(d, "Check1");
  click(d, "Option1_3");
  click(d, "Option2_0");
  // Apply saves to the store and the globals and leaves the dialog open. Option2_0 saves "PAT Ver"
  // as "0" and Option1_3 saves "Odds Input" as "3". Check1 cleared saves "Kg" as "0", and
  // Option3_0 saves "odds" as "1".
  click(d, "Command2_2");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(f.settings.read("Copy", "?"), "");
  EXPECT_EQ(f.settings.read("Handi"), "1");
  EXPECT_EQ(f.settings.read("zep"), "1");
  EXPECT_EQ(f.settings.read("Kg"), "0");
  EXPECT_EQ(f.settings.read("kyakusitu"), "-21");
  EXPECT_EQ(f.settings.read("nakashuu"), "13");
  EXPECT_EQ(f.settings.read("odds"), "1");
  EXPECT_EQ(f.settings.read("Odds Input"), "3");
  EXPECT_EQ(f.settings.read("PAT Ver"), "0");
  EXPECT_EQ(f.settings.read("yosou_fukushou"), "1");  // hidden, kept as loaded
  EXPECT_EQ(f.settings.read("Folder"), "0");
  // Every global at once, as start-up would load the saved store.
  SettingsGlobals fromStore = SettingsGlobals::load(f.settings);
  EXPECT_EQ(f.ctx.globals.copy, "");
  EXPECT_EQ(f.ctx.globals.handi, 1);
  EXPECT_EQ(f.ctx.globals.zep, 1);
  EXPECT_EQ(f.ctx.globals.kyakusitu, -21);
  EXPECT_EQ(f.ctx.globals.nakashuu, 13);
  EXPECT_EQ(f.ctx.globals.patVer, 0);
  EXPECT_EQ(f.ctx.globals.etc1, fromStore.etc1);
  EXPECT_EQ(f.ctx.globals.yosouFukushou, fromStore.yosouFukushou);

  // Later edits are dropped by "Cancel"; the applied ones stay.
  const auto applied = stored(f.settings);
  click(d, "Check2_6");
  control<QSpinBox>(d, "Label4_1")->stepUp();
  click(d, "Command2_1");
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(stored(f.settings), applied);
  EXPECT_EQ(f.ctx.globals.ninki, 0);
  EXPECT_EQ(f.ctx.globals.nakashuu, 13);
}

TEST(SettingsDialog, HiddenOddsChoiceComesBackAndIsSavedUnchanged) {
  testing::ProgramFixture f;
  f.settings.write("Odds Input", "0");
  SettingsDialog d(f.ctx);
  // A stored 0 checks the hidden option, and "O K" then writes 0 back rather than the default 3.
  EXPECT_TRUE(checked(d, "Option1_0"));
  EXPECT_FALSE(control<QRadioButton>(d, "Option1_0")->isVisibleTo(&d));
  for (const char* name : {"Option1_1", "Option1_2", "Option1_3"}) EXPECT_FALSE(checked(d, name)) << name;
  click(d, "Command2_0");
  EXPECT_EQ(f.settings.read("Odds Input"), "0");
  EXPECT_EQ(f.ctx.globals.oddsInput, 0);
}

TEST(SettingsDialog, ValuesItCannotReadOpenWithTheDialogDefaults) {
  testing::ProgramFixture f;
  for (const char* key : {"Handi", "Kg", "ninki", "odds", "kyakusitu", "nakashuu", "Odds Input", "PAT Ver"})
    f.settings.write(key, "abc");
  // 3 is not a value the zep check can show, so it falls back to the default and "O K" saves "1".
  f.settings.write("zep", "3");
  SettingsDialog d(f.ctx);
  EXPECT_TRUE(checked(d, "Check2_0"));
  EXPECT_TRUE(checked(d, "Check2_6"));
  EXPECT_TRUE(checked(d, "Check2_7"));
  EXPECT_TRUE(checked(d, "Check1"));
  EXPECT_TRUE(checked(d, "Option3_0"));
  EXPECT_EQ(threshold(d, "Label4_0"), -10);
  EXPECT_EQ(threshold(d, "Label4_1"), 30);
  EXPECT_TRUE(checked(d, "Option1_3"));
  EXPECT_TRUE(checked(d, "Option2_2"));
  click(d, "Command2_0");
  EXPECT_EQ(f.settings.read("kyakusitu"), "-10");
  EXPECT_EQ(f.settings.read("zep"), "1");
  EXPECT_EQ(f.settings.read("PAT Ver"), "2");
}

TEST(SettingsDialog, ThresholdCellsStepOnlyByTheirButtonsWithinTheirRanges) {
  testing::ProgramFixture f;
  f.settings.write("kyakusitu", "0");
  f.settings.write("nakashuu", "5");
  SettingsDialog d(f.ctx);
  QSpinBox* points = control<QSpinBox>(d, "Label4_0");
  QSpinBox* weeks = control<QSpinBox>(d, "Label4_1");
  // The spin box's edit field is read-only, so only the step buttons change the value.
  EXPECT_TRUE(points->findChild<QLineEdit*>()->isReadOnly());
  points->stepUp();
  EXPECT_EQ(points->value(), 0);
  // stepBy(-5) moves by one, from 0 to -1, as the comment says.
  points->stepBy(-5);  // one step at a time
  EXPECT_EQ(points->value(), -1);
  // 120 steps down from -1 stop at -99, the lower end.
  for (int i = 0; i < 120; ++i) points->stepDown();
  EXPECT_EQ(points->value(), -99);
  weeks->stepDown();
  EXPECT_EQ(weeks->value(), 5);  // below the range: it can only rise
  weeks->stepUp();
  EXPECT_EQ(weeks->value(), 6);
  // 120 steps up from 6 stop at 100, the upper end.
  for (int i = 0; i < 120; ++i) weeks->stepUp();
  EXPECT_EQ(weeks->value(), 100);
  click(d, "Command2_0");
  EXPECT_EQ(f.settings.read("kyakusitu"), "-99");
  EXPECT_EQ(f.settings.read("nakashuu"), "100");
}

TEST(SettingsDialog, SavingGivesTheRaceCardWindowItsProgramItemsWhenItIsOpen) {
  testing::ProgramFixture f;
  fill(f.settings);
  {
    // No program-items callback is set here, and saving must still succeed without one.
    SettingsDialog d(f.ctx);  // the race-card window is not open
    click(d, "Command2_0");
  }
  std::vector<std::pair<std::string, std::string>> items;
  f.ctx.setUserProgramItems = [&](const std::string& a, const std::string& b) { items.emplace_back(a, b); };
  SettingsDialog d(f.ctx);
  // Command3_5 clears the Etc-2 row. Apply and "O K" each pass the Etc-1 and Etc-2 paths to the
  // callback, which gives two equal pairs.
  click(d, "Command3_5");
  click(d, "Command2_2");
  click(d, "Command2_0");
  const std::vector<std::pair<std::string, std::string>> expected{{"/usr/bin/one", ""}, {"/usr/bin/one", ""}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(f.settings.read("Etc-2", "?"), "");
}

TEST(SettingsDialog, FailedSaveShowsTheErrorBoxAndLeavesTheDialogOpen) {
  testing::ProgramFixture f;
  // The store takes three writes and then fails, so the error comes partway through the save.
  testing::FailingStore store(3);
  AppContext ctx(f.ctx.folder, store, f.ui);
  SettingsDialog d(ctx);
  d.show();
  click(d, "Command2_0");
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(f.ui.shown[0].text.substr(0, 3), "75\r");
  EXPECT_EQ(store.values().size(), 3u);  // keys saved before the failure stay
}

TEST(SettingsDialog, BrowseHandsThePickersChoiceToItsRow) {
  testing::ProgramFixture f;
  const auto folder = testing::freshDirectory("programs");
  testing::writeFile(folder / "tool.sh", "");
  f.settings.write("Etc-1", "/old/tool");
  SettingsDialog d(f.ctx);
  d.show();
  // Command1_4 browses for the Etc-1 row; the picker is titled with that key and opens modally.
  click(d, "Command1_4");
  FolderPicker* picker = d.findChild<FolderPicker*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "Etc-1");
  EXPECT_TRUE(picker->isModal());
  picker->openFolder(QString::fromStdString(folder.string()));
  control<QListWidget>(*picker, "File1")->setCurrentRow(0);
  click(*picker, "Command1_0");
  EXPECT_EQ(cell(d, "Label2_4").toStdString(), (folder / "tool.sh").string());
  // The picker is gone once deferred deletes are delivered, so no picker stays parented to the
  // dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.findChild<FolderPicker*>(), nullptr);

  click(d, "Command1_1");
  picker = d.findChild<FolderPicker*>("dir_form");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "Copy");
  picker->openFolder(QString::fromStdString(folder.string()));
  click(*picker, "Command1_1");  // Cancel
  EXPECT_EQ(cell(d, "Label2_1"), "");
}

TEST(SettingsDialog, ReturnPressesOkAndTabLandsOnTheChosenOption) {
  testing::ProgramFixture f;
  fill(f.settings);  // "PAT Ver" 1, "Kg" 1
  f.settings.write("Odds Input", "3");
  SettingsDialog d(f.ctx);
  d.show();
  // The dialog is made the active window so that the pressed keys reach its focus widget.
  QApplication::setActiveWindow(&d);

  control<QTabWidget>(d, "SSTab1")->setCurrentIndex(2);
  control<QWidget>(d, "Check1")->setFocus();
  // Tab from Check1 lands on the checked PAT option, Option2_1 from the stored "1", not on the
  // group's first button.
  press(d, Qt::Key_Tab);
  EXPECT_EQ(d.focusWidget(), control<QWidget>(d, "Option2_1"));
  // A new choice is where the next Tab lands.
  click(d, "Option2_2");
  control<QWidget>(d, "Check1")->setFocus();
  press(d, Qt::Key_Tab);
  EXPECT_EQ(d.focusWidget(), control<QWidget>(d, "Option2_2"));
  // Backwards into the odds input: its chosen option, never the hidden ones.
  control<QWidget>(d, "Check1")->setFocus();
  press(d, Qt::Key_Backtab);
  EXPECT_EQ(d.focusWidget(), control<QWidget>(d, "Option1_3"));

  control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
  control<QWidget>(d, "Check2_0")->setFocus();
  press(d, Qt::Key_Tab);
  EXPECT_EQ(d.focusWidget(), control<QWidget>(d, "Option3_1"));

  // Return on any control is "O K": saved and closed.
  control<QWidget>(d, "Check2_6")->setFocus();
  // "PAT Ver" is saved as "2" because Option2_2 was chosen above.
  press(d, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(f.settings.read("PAT Ver"), "2");
}

TEST(SettingsDialog, LongPathsAreElidedInTheMiddleBetweenWholeCharacters) {
  testing::ProgramFixture f;
  fill(f.settings);
  // Characters of two code units and characters with a combining mark, all
  // the way along: a cut by code units would split one of them.
  const QString wide = QString::fromUcs4(U"𠮷");
  // A kana followed by the combining voiced-sound mark U+3099.
  const QString voiced = QString::fromUtf8("か\u3099");
  const QString longPath = "/" + wide.repeated(40) + "/" + voiced.repeated(40) + "/" + wide.repeated(40) + ".sh";
  f.settings.write("Etc-1", longPath.toStdString());
  SettingsDialog d(f.ctx);
  d.show();

  auto* cell = control<PathCell>(d, "Label2_4");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(), longPath);  // the value saved is the whole path
  const QString shown = cell->shownText();
  // The cut is marked by U+2026, the horizontal ellipsis; head and tail are taken on either side
  // of it.
  const qsizetype cut = shown.indexOf(QChar(0x2026));
  ASSERT_GT(cut, 0) << shown.toStdString();
  const QString head = shown.left(cut);
  const QString tail = shown.mid(cut + 1);
  EXPECT_TRUE(longPath.startsWith(head));
  EXPECT_TRUE(longPath.endsWith(tail));
  EXPECT_FALSE(tail.isEmpty());
  // The head must not end on the first half of a surrogate pair, the tail must not start on the
  // second half, and the tail must not start with a combining mark.
  EXPECT_FALSE(head.back().isHighSurrogate());
  EXPECT_FALSE(tail.front().isLowSurrogate());
  EXPECT_NE(tail.front().category(), QChar::Mark_NonSpacing);
  EXPECT_LE(cell->fontMetrics().horizontalAdvance(shown), cell->contentsRect().width());
  EXPECT_EQ(control<PathCell>(d, "Label2_0")->shownText(), "/data/zep/");

  // The tooltip shows the whole path.
  QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), cell->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(cell, &help);
  EXPECT_EQ(QToolTip::text(), longPath);
  QToolTip::hideText();

  click(d, "Command2_0");
  EXPECT_EQ(f.settings.read("Etc-1"), longPath.toStdString());
}

// With GALLOPEX_SCREENSHOTS naming a folder, each tab of the dialog is
// saved there as PNG.
TEST(SettingsDialog, Screenshots) {
  const char* folder = std::getenv("GALLOPEX_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "GALLOPEX_SCREENSHOTS not set";
  testing::ProgramFont font;
  testing::ProgramFixture f;
  SettingsDialog d(f.ctx);
  d.show();
  auto* tabs = control<QTabWidget>(d, "SSTab1");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    // Processing events lets the new tab lay out and paint before grab() captures it.
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/settings_%1.png").arg(tab)));
  }
}

}  // namespace
}  // namespace gallopex
