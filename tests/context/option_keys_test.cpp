/*
 * Tests for the option key helpers: how stepThreshold moves a value within a ThresholdRange, and
 * how the settings dialog and the wizard load the same MemorySettingsStore with their own
 * fallbacks. They also check number rounding, which picker callers pickerResultOf accepts, and the
 * trailing slash folderSetting adds.
 */
#include <gtest/gtest.h>

#include "context/option_keys.h"

namespace gallopex {
namespace {

TEST(ThresholdSteps, MoveBySingleStepsTowardsAndWithinTheRange) {
  struct Case {
    ThresholdRange range;
    int value;
    int down;
    int up;
  };
  // Inside a range a value moves one step either way, and a step that would leave the range keeps
  // the value: 0 up stays 0, and 8 down stays 8. A value outside moves one step toward the range
  // and stays put away from it: 5 in the kyakusitu range goes down to 4 but stays 5 going up.
  const Case cases[] = {
      {kKyakusituRange, -10, -11, -9}, {kKyakusituRange, 0, -1, 0},    {kKyakusituRange, -99, -99, -98},
      {kKyakusituRange, -98, -99, -97}, {kKyakusituRange, 5, 4, 5},     {kKyakusituRange, -120, -120, -119},
      {kNakashuuRange, 30, 29, 31},     {kNakashuuRange, 100, 99, 100}, {kNakashuuRange, 8, 8, 9},
      {kNakashuuRange, 5, 5, 6},        {kNakashuuRange, 150, 149, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(stepThreshold(c.value, c.range, false), c.down);
    EXPECT_EQ(stepThreshold(c.value, c.range, true), c.up);
  }
}

// For the same "yes" texts the dialog sets checks 0, 6 and 7 while the wizard leaves them clear.
// Both fall back to -10, 30 and 3 for the numbers they cannot read.
TEST(OptionKeys, EachWindowFallsBackToItsOwnDefaultForValuesItCannotShow) {
  MemorySettingsStore s;
  for (const char* key : {"Handi", "ninki", "zep", "odds", "uma_fukushou"}) s.write(key, "yes");
  s.write("Kg", "2");
  s.write("kyakusitu", "-1O");
  s.write("nakashuu", "99999");  // beyond 16 bits
  s.write("Odds Input", "");
  s.write("PAT Ver", "7");

  const SettingsDialogValues d = SettingsDialogValues::load(s);
  EXPECT_TRUE(d.checks[0]);
  EXPECT_FALSE(d.checks[1]);
  EXPECT_TRUE(d.checks[6]);
  EXPECT_TRUE(d.checks[7]);
  EXPECT_TRUE(d.odds);
  EXPECT_EQ(d.kg, 0);
  EXPECT_EQ(d.kyakusitu, -10);
  EXPECT_EQ(d.nakashuu, 30);
  EXPECT_EQ(d.oddsInput, 3);
  EXPECT_EQ(d.patVer, 2);

  const SetupWizardValues w = SetupWizardValues::load(s);
  EXPECT_FALSE(w.checks[0]);
  EXPECT_FALSE(w.checks[6]);
  EXPECT_FALSE(w.checks[7]);
  EXPECT_EQ(w.kyakusitu, -10);
  EXPECT_EQ(w.nakashuu, 30);
  EXPECT_EQ(w.oddsInput, 3);
}

// Surrounding blanks are ignored and halves round to even, so -12.5 gives -12 and 40.5 gives 40.
TEST(OptionKeys, StoredNumbersAreReadAsIntegersRoundedHalfToEven) {
  MemorySettingsStore s;
  s.write("kyakusitu", " -12.5 ");
  s.write("nakashuu", "40.5");
  s.write("Kg", "1");
  s.write("Handi", "0");
  const SettingsDialogValues d = SettingsDialogValues::load(s);
  EXPECT_EQ(d.kyakusitu, -12);
  EXPECT_EQ(d.nakashuu, 40);
  EXPECT_EQ(d.kg, 1);
  EXPECT_FALSE(d.checks[0]);
}

// Only "Down Load" and "Step 1-P" give Folder and "Etc-2" gives FolderAndFile; any other caller
// gives nullopt. folderSetting adds a slash unless the path already ends in one.
TEST(OptionKeys, PickerCallersAndFolderSettings) {
  EXPECT_EQ(pickerResultOf("Down Load"), PickerResult::Folder);
  EXPECT_EQ(pickerResultOf("Step 1-P"), PickerResult::Folder);
  EXPECT_EQ(pickerResultOf("Etc-2"), PickerResult::FolderAndFile);
  EXPECT_EQ(pickerResultOf("DownLoad"), std::nullopt);
  EXPECT_EQ(pickerResultOf("ﾌｫﾙﾀﾞ"), std::nullopt);
  EXPECT_EQ(folderSetting("/"), "/");
  EXPECT_EQ(folderSetting("/home/user/DownLoad"), "/home/user/DownLoad/");
  EXPECT_EQ(folderSetting("/home/user/DownLoad/"), "/home/user/DownLoad/");
}

}  // namespace
}  // namespace gallopex
