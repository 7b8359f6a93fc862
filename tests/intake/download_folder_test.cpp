/*
 * Checks how the data button treats a download-folder setting that points at the program folder or
 * at one of its working folders. Such a setting is refused whatever its letter case, separators,
 * ".." parts or symbolic links. A refused setting stops the run with the settings error box before
 * any file is moved.
 */
#include <gtest/gtest.h>

#include "intake/download_folder.h"
#include "intake/intake_run.h"
#include "support/intake_lines.h"
#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;
namespace fs = std::filesystem;

TEST(DownloadFolder, TheProgramFolderAndItsWorkingFoldersAreRefused) {
  ProgramFixture p;
  const std::string root = p.root().string();
  const fs::path elsewhere = freshDirectory("zep");
  // A link from outside the program folder that leads to Lzh/ must be refused like Lzh/ itself.
  fs::create_directory_symlink(p / "Lzh", elsewhere / "link-to-lzh");
  struct Case {
    std::string setting;
    bool refused;
  };
  // Refusal compares whole folder names after resolving the path: "\\work\\" and "LZH" are
  // refused, while "Workshop", the parent of the program folder and an empty setting are not.
  for (const Case& c : {Case{root + "/", true},
                        Case{root, true},
                        Case{root + "/Work/", true},
                        Case{root + "\\work\\", true},
                        Case{root + "/LZH/", true},
                        Case{root + "/ReName/sub/", true},
                        Case{root + "/Temp/", true},
                        Case{root + "/BackUp/2001成績/", true},
                        Case{root + "/Err-BackUp/", true},
                        Case{root + "/database/sei_data/", true},
                        Case{root + "/Work/../Lzh/", true},
                        Case{(elsewhere / "link-to-lzh").string() + "/", true},
                        Case{root + "/DownLoad/", false},
                        Case{root + "/Csv&Trov/", false},
                        Case{root + "/Workshop/", false},
                        Case{(p.root().parent_path()).string() + "/", false},
                        Case{elsewhere.string() + "/", false},
                        Case{"", false}})
    EXPECT_EQ(isRefusedDownloadFolder(p.ctx.folder, c.setting), c.refused) << c.setting;
}

// Points the download folder at Work/, which already holds an archive, while Lzh/ holds a
// left-over file.
TEST(DownloadFolder, TheDataButtonStopsBeforeTouchingAFile) {
  ProgramFixture p;
  const std::string archive = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  writeFile(p / "Work\\a.lzh", archive);
  writeFile(p / "Lzh\\b.lzh", "left over");
  p.ctx.globals.downLoad = (p / "Work").string() + "/";
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});
  // The box quotes the setting between full-width spaces. The files in Work/ and Lzh/ keep their
  // bytes, and nothing reaches Err-BackUp/.
  EXPECT_NE(p.ui.shown[0].text.find("　" + p.ctx.globals.downLoad + "　"), std::string::npos);
  EXPECT_EQ(p.ui.shown[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(readFile(p / "Work\\a.lzh"), archive);
  EXPECT_EQ(readFile(p / "Lzh\\b.lzh"), "left over");
  EXPECT_TRUE(listFiles(p / "Err-BackUp").empty());
  EXPECT_FALSE(p.ui.busy);
}

}  // namespace
}  // namespace gallopex
