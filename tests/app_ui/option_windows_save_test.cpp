// The settings dialog and the setup wizard on the settings file: a save
// that fails on the disk saves none of the window's values.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/ui/settings_dialog.h"
#include "app/ui/setup_wizard.h"
#include "context/option_keys.h"
#include "dialog_test_support.h"
#include "storage/storage_errors.h"
#include "support/disk_faults.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using testing::click;

// A window that saves the store: it opens on ctx, saves, and tells whether
// it is still open.
struct OptionWindow {
  const char* name;
  std::function<bool(AppContext&)> save;
};

const OptionWindow kWindows[] = {
    {"settings dialog",
     [](AppContext& ctx) {
       SettingsDialog d(ctx);
       d.show();
       click(d, "Command2_0");  // OK
       return d.isVisible();
     }},
    {"setup wizard",
     [](AppContext& ctx) {
       SetupWizard w(ctx);
       w.show();
       for (int n = 0; n < 4; ++n) click(w, "Command1_0");  // Next x3, Finish
       return w.isVisible();
     }},
};

// The file before the save: a key neither window edits, and two that both
// show and save as they are; every other key of theirs is new.
const std::map<std::string, std::string> kOldValues = {{"EndDay", "2020/01/04"}, {"Handi", "0"}, {"PAT Ver", "1"}};

fs::path oldSettingsFile(const fs::path& dir) {
  const fs::path file = dir / "Gallopex.ini";
  const auto store = openSettingsFile(file);
  store->hold();
  for (const auto& [key, value] : kOldValues) store->write(key, value);
  store->release(true);
  return file;
}

std::vector<std::string> windowKeys() {
  std::vector<std::string> keys{"Kg", "kyakusitu", "nakashuu", "odds", "Odds Input", "PAT Ver", "EndDay"};
  for (const PathRow& row : kPathRows) keys.emplace_back(row.key);
  for (const CheckOption& check : kCheckOptions) keys.emplace_back(check.key);
  return keys;
}

TEST(OptionWindowsSave, ASaveThatFailsOnTheDiskSavesNoneOfTheWindowsValues) {
  for (const OptionWindow& window : kWindows) {
    // The writes and syncs of a save that succeeds.
    injectStorageFault(std::nullopt);
    {
      testing::ProgramFixture f;
      auto store = openSettingsFile(oldSettingsFile(testing::freshDirectory("ini")));
      AppContext ctx(f.ctx.folder, *store, f.ui);
      injectStorageFault(std::nullopt);
      EXPECT_FALSE(window.save(ctx)) << window.name;
      EXPECT_EQ(store->read("Kg"), "0") << window.name;
    }
    const int writes = storageStepsSeen(StorageStep::Write);
    const int syncs = storageStepsSeen(StorageStep::Sync);
    ASSERT_GE(writes, 1) << window.name;
    ASSERT_GE(syncs, 1) << window.name;

    for (const testing::DiskFault& fault : testing::kDiskFaults) {
      const int steps = fault.step == StorageStep::Write ? writes : syncs;
      for (int at = 1; at <= steps; ++at) {
        const std::string where = std::string(window.name) + ", " + fault.number + " at step " + std::to_string(at);
        testing::ProgramFixture f;
        const fs::path file = oldSettingsFile(testing::freshDirectory("ini"));
        const std::string oldBytes = testing::readFile(file);
        auto store = openSettingsFile(file);
        AppContext ctx(f.ctx.folder, *store, f.ui);
        injectStorageFault(StorageFault{fault.step, at, fault.systemError});
        const bool open = window.save(ctx);
        injectStorageFault(std::nullopt);
        EXPECT_TRUE(open) << where;
        ASSERT_EQ(f.ui.titles(), std::vector<std::string>{"エラー"}) << where;
        EXPECT_EQ(f.ui.shown[0].text.substr(0, 3), std::string(fault.number) + "\r") << where;
        EXPECT_EQ(testing::readFile(file), oldBytes) << where;
        for (const std::string& key : windowKeys()) {
          const auto old = kOldValues.find(key);
          EXPECT_EQ(store->read(key, "(none)"), old == kOldValues.end() ? "(none)" : old->second) << where << ": " << key;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gallopex
