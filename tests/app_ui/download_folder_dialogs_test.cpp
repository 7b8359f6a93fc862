// The settings dialog and the setup wizard do not store a download folder
// among the program's own folders.

#include <gtest/gtest.h>

#include <QLabel>

#include "app/ui/settings_dialog.h"
#include "app/ui/setup_wizard.h"
#include "dialog_test_support.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::click;
using testing::control;

// Refused case: the store already holds /data/zep/, and the label is set to the fixture's Work
// folder. OK must leave the dialog open with exactly one box naming that folder, keep the old
// DownLoad value and write no Copy key.
TEST(DownloadFolderDialogs, TheSettingsDialogKeepsAFolderOfTheProgramOut) {
  testing::ProgramFixture f;
  f.settings.write("DownLoad", "/data/zep/");
  SettingsDialog d(f.ctx);
  d.show();
  const std::string work = (f / "Work").string() + "/";
  control<QLabel>(d, "Label2_0")->setText(QString::fromStdString(work));
  click(d, "Command2_0");
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});
  EXPECT_NE(f.ui.shown[0].text.find(work), std::string::npos);
  EXPECT_EQ(f.settings.read("DownLoad"), "/data/zep/");
  EXPECT_FALSE(f.settings.contains("Copy"));

  // Another folder is stored.
  const std::string zep = testing::freshDirectory("zep").string() + "/";
  // The same dialog then accepts a fresh directory outside the fixture. OK closes it, and the
  // path, trailing slash included, reaches both the store and ctx.globals.downLoad.
  control<QLabel>(d, "Label2_0")->setText(QString::fromStdString(zep));
  click(d, "Command2_0");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(f.settings.read("DownLoad"), zep);
  EXPECT_EQ(f.ctx.globals.downLoad, zep);
}

// The wizard saves after four clicks of Command1_0. With the fixture root itself as the download
// folder, it stays open, shows one box naming the root and writes nothing at all.
TEST(DownloadFolderDialogs, TheWizardKeepsTheProgramFolderOut) {
  testing::ProgramFixture f;
  SetupWizard w(f.ctx);
  w.show();
  const std::string root = f.root().string() + "/";
  control<QLabel>(w, "Label4_0")->setText(QString::fromStdString(root));
  for (int n = 0; n < 4; ++n) click(w, "Command1_0");
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});
  EXPECT_NE(f.ui.shown[0].text.find(root), std::string::npos);
  EXPECT_TRUE(f.settings.values().empty());
  EXPECT_TRUE(f.ctx.globals.downLoad.empty());
}

}  // namespace
}  // namespace gallopex
