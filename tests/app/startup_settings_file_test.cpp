// Start-up on the settings file: a line of it that its format does not
// know (a hand edit) never stops the program, nor does a full disk when
// the file holds what start-up stores already.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/startup.h"
#include "storage/settings_store.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

TEST(StartUp, ASettingsFileWithALineItsFormatDoesNotKnowStartsWithTheKeysAroundIt) {
  const std::pair<const char*, std::string> cases[] = {
      {"a line without =", "[Gallopex]\nDownLoad=/dl/\nhand edit\nEndDay=2020/01/04\nHandi=0\n"},
      {"a raw CR inside a value", "[Gallopex]\nDownLoad=/dl/\nEndDay=2020/01/04\rx\nHandi=0\n"}};
  for (const auto& [name, text] : cases) {
    const fs::path file = testing::freshDirectory("config") / "Gallopex.ini";
    testing::writeFile(file, text);
    const auto settings = openSettingsFile(file);
    testing::ScriptedUi ui;
    AppContext ctx(ProgramFolder(testing::freshDirectory("start") / "Gallopex"), *settings, ui);
    InstanceLock lock;
    ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready) << name;
    EXPECT_EQ(ctx.globals.downLoad, "/dl/") << name;
    EXPECT_EQ(ctx.globals.handi, 0) << name;
    EXPECT_EQ(ctx.start.lastResultsLabel, "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2020/01/04") << name;
    EXPECT_EQ(openSettingsFile(file)->read("Gallopex Path"), ctx.folder.root().string() + "/") << name;
    EXPECT_TRUE(ui.shown.empty()) << name;
  }
}

// A start that changes no setting saves nothing: with every write of the
// file failing, the second start goes as the first, and the file stays.
TEST(StartUp, AStartThatChangesNoSettingSavesNothing) {
  const fs::path file = testing::freshDirectory("config") / "Gallopex.ini";
  const fs::path root = testing::freshDirectory("start") / "Gallopex";
  const auto start = [&] {
    const auto settings = openSettingsFile(file);
    testing::ScriptedUi ui;
    AppContext ctx{ProgramFolder(root), *settings, ui};
    InstanceLock lock;
    try {
      return startUpProgram(ctx, lock) == StartUpResult::Ready ? 0 : -1;
    } catch (const vb::Error& e) {
      return e.number();
    }
  };
  ASSERT_EQ(start(), 0);
  const std::string saved = testing::readFile(file);
  ASSERT_NE(saved.find("Gallopex%20Path="), std::string::npos);
  injectStorageFault(StorageFault{StorageStep::Write, 1, ENOSPC});
  const int second = start();
  injectStorageFault(std::nullopt);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(testing::readFile(file), saved);
}

}  // namespace
}  // namespace gallopex
