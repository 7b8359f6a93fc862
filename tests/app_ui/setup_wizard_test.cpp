/*
 * Tests drive a SetupWizard, built on a ProgramFixture's context, through its four steps by
 * clicks, key presses and spin-box steps. They check what the wizard shows and what it writes to
 * the fixture's settings store and globals. expectStep checks that the caption, the one visible
 * step frame and the caption of Command1_0 agree for step n, and the tests call it after moving
 * between steps. Values reach the store only when Command1_0 is pressed on step 3; moving back and
 * forth, cancelling and closing write nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>

#include "app/startup.h"
#include "app/ui/folder_picker.h"
#include "app/ui/setup_wizard.h"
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

// Window titles for steps 0 to 3, indexed by the step number that expectStep takes, so n must stay
// within 0..3.
const char* kCaptions[] = {"環境設定ウィザード　（ステップ　０）", "環境設定ウィザード　（ステップ　１）",
                           "環境設定ウィザード　（ステップ　２）", "環境設定ウィザード　（ステップ　３）"};

// Visibility is checked with isVisibleTo(&w), so the check still holds for a wizard that was never
// shown, as in several tests below.
void expectStep(const SetupWizard& w, int n) {
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8(kCaptions[n]));
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(control<QGroupBox>(w, ("Frame1_" + std::to_string(k)).c_str())->isVisibleTo(&w), k == n) << k;
  // Command1_0 carries the finish caption only on step 3 and the next caption on steps 0 to 2.
  EXPECT_EQ(control<QPushButton>(w, "Command1_0")->text(), n == 3 ? "完了" : "次へ");
}

// With an empty store the wizard shows its own defaults: blank folder labels, clear boxes,
// Option1_3, Option2_2 and Option3_0, and spin values of -10 and 30.
TEST(SetupWizard, EmptyStoreShowsItsOwnDefaultsAndFinishingStoresThem) {
  testing::ProgramFixture f;
  SetupWizard w(f.ctx);
  w.show();
  EXPECT_EQ(w.objectName(), "setting_wiz_form");
  EXPECT_FALSE(w.isModal());
  expectStep(w, 0);
  EXPECT_EQ(control<QLabel>(w, "Label4_0")->text(), "");
  EXPECT_EQ(control<QLabel>(w, "Label4_1")->text(), "");
  for (const char* box : {"Check2_0", "Check2_1", "Check2_2", "Check2_5", "Check2_6", "Check2_7"})
    EXPECT_FALSE(checked(w, box)) << box;
  EXPECT_TRUE(checked(w, "Option1_3"));
  EXPECT_TRUE(checked(w, "Option2_2"));
  EXPECT_TRUE(checked(w, "Option3_0"));
  EXPECT_EQ(control<QSpinBox>(w, "Label4_3")->value(), -10);
  EXPECT_EQ(control<QSpinBox>(w, "Label4_2")->value(), 30);

  for (int n = 1; n <= 3; ++n) {
    click(w, "Command1_0");
    expectStep(w, n);
  }
  EXPECT_TRUE(f.settings.values().empty());
  click(w, "Command1_0");  // 完了
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  // Every key the wizard owns is written. A chosen option is stored as its index, so Option1_3
  // gives "Odds Input" "3", Option2_2 gives "PAT Ver" "2" and Option3_0 gives "Kg" "0".
  const std::map<std::string, std::string> expected{
      {"DownLoad", ""},   {"PAT WIN", ""},        {"Handi", "0"},      {"Kg", "0"},
      {"uma_fukushou", "0"}, {"kishu_fukushou", "0"}, {"yonc_iti", "0"}, {"ninki", "0"},
      {"zep", "0"},       {"kyakusitu", "-10"},   {"nakashuu", "30"},  {"Odds Input", "3"},
      {"PAT Ver", "2"}};
  EXPECT_EQ(stored(f.settings), expected);
  // The handicap switch changes at once; the pick options wait for the next start.
  EXPECT_EQ(f.ctx.globals.handi, 0);
  // The fixture's globals start at 1, and these two keep that value even though 0 was stored.
  EXPECT_EQ(f.ctx.globals.ninki, 1);
  EXPECT_EQ(f.ctx.globals.zep, 1);
}

// The filled store holds every wizard key plus Copy, odds and Folder, which the wizard does not
// show.
TEST(SetupWizard, FilledStoreIsShownAndFinishingRefreshesOnlyItsGlobals) {
  testing::ProgramFixture f;
  const std::map<std::string, std::string> filled{
      {"DownLoad", "/data/zep/"}, {"PAT WIN", "/opt/patwin/"}, {"Handi", "1"},     {"Kg", "1"},
      {"uma_fukushou", "1"},      {"kishu_fukushou", "1"},     {"yonc_iti", "1"},  {"ninki", "1"},
      {"zep", "1"},               {"kyakusitu", "-5"},         {"nakashuu", "50"}, {"Odds Input", "1"},
      {"PAT Ver", "0"},           {"Copy", "/copy/"},          {"odds", "0"},      {"Folder", "0"}};
  for (const auto& [k, v] : filled) f.settings.write(k, v);
  f.ctx.globals = SettingsGlobals::load(f.settings);
  SetupWizard w(f.ctx);
  EXPECT_EQ(control<QLabel>(w, "Label4_0")->text(), "/data/zep/");
  EXPECT_EQ(control<QLabel>(w, "Label4_1")->text(), "/opt/patwin/");
  for (const char* box : {"Check2_0", "Check2_1", "Check2_2", "Check2_5", "Check2_6", "Check2_7"})
    EXPECT_TRUE(checked(w, box)) << box;
  EXPECT_TRUE(checked(w, "Option1_1"));
  EXPECT_TRUE(checked(w, "Option2_0"));
  EXPECT_TRUE(checked(w, "Option3_1"));
  EXPECT_EQ(control<QSpinBox>(w, "Label4_3")->value(), -5);
  EXPECT_EQ(control<QSpinBox>(w, "Label4_2")->value(), 50);

  click(w, "Check2_0");
  click(w, "Check2_1");
  click(w, "Check2_6");
  click(w, "Option3_0");
  click(w, "Option1_3");
  click(w, "Option2_2");
  control<QSpinBox>(w, "Label4_3")->stepDown();  // UpDown1(0)
  control<QSpinBox>(w, "Label4_2")->stepUp();    // UpDown1(1)
  // Three clicks move from step 0 to step 3, and the fourth finishes.
  for (int n = 0; n < 4; ++n) click(w, "Command1_0");

  EXPECT_EQ(f.settings.read("Handi"), "0");
  EXPECT_EQ(f.settings.read("uma_fukushou"), "0");
  EXPECT_EQ(f.settings.read("ninki"), "0");
  EXPECT_EQ(f.settings.read("Kg"), "0");
  EXPECT_EQ(f.settings.read("Odds Input"), "3");
  EXPECT_EQ(f.settings.read("PAT Ver"), "2");
  EXPECT_EQ(f.settings.read("kyakusitu"), "-6");
  EXPECT_EQ(f.settings.read("nakashuu"), "51");
  // Keys outside the wizard are left alone.
  EXPECT_EQ(f.settings.read("Copy"), "/copy/");
  EXPECT_EQ(f.settings.read("odds"), "0");
  EXPECT_EQ(f.settings.read("Folder"), "0");
  // Neither key is present before or after, so finishing adds no key the wizard does not show.
  EXPECT_FALSE(f.settings.contains("Etc-1"));
  EXPECT_FALSE(f.settings.contains("yosou_fukushou"));

  const SettingsGlobals& g = f.ctx.globals;
  EXPECT_EQ(g.handi, 0);
  EXPECT_EQ(g.umaFukushou, 0);
  EXPECT_EQ(g.kg, 0);
  EXPECT_EQ(g.oddsInput, 3);
  EXPECT_EQ(g.patVer, 2);
  EXPECT_EQ(g.ninki, 1);  // next start
  EXPECT_EQ(g.kyakusitu, -5);
  EXPECT_EQ(g.nakashuu, 50);
}

// Back on step 0 stays on step 0, and back from step 3 moves down one step per click; moving alone
// writes nothing.
TEST(SetupWizard, BackAndNextFollowTheSteps) {
  testing::ProgramFixture f;
  SetupWizard w(f.ctx);
  click(w, "Command1_1");
  expectStep(w, 0);
  for (int n = 0; n < 3; ++n) click(w, "Command1_0");
  expectStep(w, 3);
  click(w, "Command1_1");
  expectStep(w, 2);
  click(w, "Command1_1");
  click(w, "Command1_1");
  expectStep(w, 0);
  EXPECT_TRUE(f.settings.values().empty());
}

// Command1_2 and close() each hide the wizard without writing. handi keeps the fixture's 1, not
// the 0 that finishing on an empty store writes.
TEST(SetupWizard, CancelOrCloseSavesNothing) {
  testing::ProgramFixture f;
  {
    SetupWizard w(f.ctx);
    w.show();
    for (int n = 0; n < 3; ++n) click(w, "Command1_0");
    click(w, "Command1_2");
    EXPECT_FALSE(w.isVisible());
  }
  {
    SetupWizard w(f.ctx);
    w.show();
    for (int n = 0; n < 3; ++n) click(w, "Command1_0");
    w.close();
  }
  EXPECT_TRUE(f.settings.values().empty());
  EXPECT_EQ(f.ctx.globals.handi, 1);
}

// "Odds Input" 2 matches no option and "x" is no number, so the wizard shows its defaults, and
// finishing writes them back: "2" becomes "3", and "x" becomes "0" for Handi and "30" for
// nakashuu.
TEST(SetupWizard, OddsChoicesItDoesNotOfferAndUnreadableValuesGiveItsDefaults) {
  testing::ProgramFixture f;
  f.settings.write("Odds Input", "2");
  for (const char* key : {"Handi", "ninki", "kyakusitu", "nakashuu", "PAT Ver", "Kg"}) f.settings.write(key, "x");
  SetupWizard w(f.ctx);
  EXPECT_TRUE(checked(w, "Option1_3"));
  EXPECT_FALSE(checked(w, "Check2_0"));
  EXPECT_FALSE(checked(w, "Check2_6"));
  EXPECT_EQ(control<QSpinBox>(w, "Label4_3")->value(), -10);
  EXPECT_EQ(control<QSpinBox>(w, "Label4_2")->value(), 30);
  EXPECT_TRUE(checked(w, "Option2_2"));
  for (int n = 0; n < 4; ++n) click(w, "Command1_0");
  EXPECT_EQ(f.settings.read("Odds Input"), "3");
  EXPECT_EQ(f.settings.read("Handi"), "0");
  EXPECT_EQ(f.settings.read("nakashuu"), "30");
}

TEST(SetupWizard, FailedFinishShowsTheErrorBoxAndStaysAtTheLastStep) {
  testing::ProgramFixture f;
  testing::FailingStore store(2);
  AppContext ctx(f.ctx.folder, store, f.ui);
  SetupWizard w(ctx);
  w.show();
  // The fourth click finishes, fails, shows one box titled エラー through the fixture's ui, and
  // leaves the wizard visible on step 3.
  for (int n = 0; n < 4; ++n) click(w, "Command1_0");
  EXPECT_TRUE(w.isVisible());
  expectStep(w, 3);
  EXPECT_EQ(f.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(store.values().size(), 2u);
}

// Command1_0 moves to step 1, where Command2_1 opens a modeless FolderPicker child named dir_form
// with the caller caption "Step 1-P". Confirming a folder puts its path, with a slash added, into
// Label4_1 only.
TEST(SetupWizard, FolderPickerDoesNotBlockTheWizardAndFillsItsCell) {
  testing::ProgramFixture f;
  const auto folder = testing::freshDirectory("zep");
  SetupWizard w(f.ctx);
  w.show();
  click(w, "Command1_0");
  click(w, "Command2_1");
  FolderPicker* picker = w.findChild<FolderPicker*>("dir_form");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "Step 1-P");
  EXPECT_FALSE(picker->isModal());
  EXPECT_TRUE(picker->isVisible());
  picker->openFolder(QString::fromStdString(folder.string()));
  click(*picker, "Command1_0");
  EXPECT_EQ(control<QLabel>(w, "Label4_1")->text().toStdString(), folder.string() + "/");
  EXPECT_EQ(control<QLabel>(w, "Label4_0")->text(), "");
}

// The size is fixed, because minimum equals maximum, and on every step no label or button may be
// too low for its text.
TEST(SetupWizard, EveryStepFitsTheDesignedSizeAndNamesTheRealDefaultFolder) {
  testing::ProgramFont font;
  testing::ProgramFixture f;
  SetupWizard w(f.ctx);
  w.show();
  // The designed client area, 6045 x 4935 twips.
  EXPECT_EQ(w.size(), QSize(403, 329));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  for (int n = 0; n < 4; ++n) {
    expectStep(w, n);
    EXPECT_EQ(testing::controlsTooLowForTheirText(w, testing::Controls::LabelsAndButtons), std::vector<std::string>{})
        << n;
    if (n < 3) click(w, "Command1_0");
  }
  // The explanation names the folder a first start sets as the download folder.
  bool named = false;
  // Every label of step 1's frame is searched for the text defaultDownLoadFolder gives for the
  // fixture's folder.
  for (const QLabel* l : control<QGroupBox>(w, "Frame1_1")->findChildren<QLabel*>())
    named = named || l->text().contains(QString::fromStdString(defaultDownLoadFolder(f.ctx.folder)));
  EXPECT_TRUE(named);
}

// Return acts as Command1_0 on every step. Tab from the last Command2_1 lands on the checked
// option of each group: Option1_3 by default, and Option2_1 because "PAT Ver" is "1".
TEST(SetupWizard, ReturnStepsOnAndFinishesAndTabLandsOnTheChosenOption) {
  testing::ProgramFixture f;
  f.settings.write("PAT Ver", "1");
  SetupWizard w(f.ctx);
  w.show();
  // The wizard is made the active window before the key presses below are sent to it.
  QApplication::setActiveWindow(&w);
  press(w, Qt::Key_Return);
  expectStep(w, 1);

  control<QWidget>(w, "Command2_1")->setFocus();  // the last "参照"
  press(w, Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), control<QWidget>(w, "Option1_3"));
  press(w, Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), control<QWidget>(w, "Option2_1"));

  press(w, Qt::Key_Return);
  press(w, Qt::Key_Return);
  expectStep(w, 3);
  press(w, Qt::Key_Return);  // 完了
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Finishing without touching Option2_1 writes the loaded "1" back unchanged.
  EXPECT_EQ(f.settings.read("PAT Ver"), "1");
}

// With GALLOPEX_SCREENSHOTS naming a folder, each step of the wizard is
// saved there as PNG.
TEST(SetupWizard, Screenshots) {
  const char* folder = std::getenv("GALLOPEX_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "GALLOPEX_SCREENSHOTS not set";
  testing::ProgramFont font;
  testing::ProgramFixture f;
  SetupWizard w(f.ctx);
  w.show();
  for (int n = 0; n < 4; ++n) {
    // Pending layout and paint events run before each grab so the image shows the current step.
    QApplication::processEvents();
    // Files are named wizard_0.png to wizard_3.png by step.
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/wizard_%1.png").arg(n)));
    if (n < 3) click(w, "Command1_0");
  }
}

}  // namespace
}  // namespace gallopex
