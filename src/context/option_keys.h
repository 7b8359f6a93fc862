#pragma once
// The option keys as the settings dialog and the setup wizard see them:
// what each window shows for a stored value (with its own defaults), the
// keys it saves, and the settings globals it refreshes. The
// windows only show these values; no widgets here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "context/settings_globals.h"
#include "storage/settings_store.h"

namespace gallopex {

// A threshold cell changes by single steps. A step goes only towards the
// range and never leaves it, so a stored value outside the range can only
// move back towards it.
struct ThresholdRange {
  std::int16_t lowest;
  std::int16_t highest;
};
inline constexpr ThresholdRange kKyakusituRange{-99, 0};  // "kyakusitu"
inline constexpr ThresholdRange kNakashuuRange{8, 100};   // "nakashuu"

constexpr bool canStepDown(int value, ThresholdRange r) { return value > r.lowest; }
constexpr bool canStepUp(int value, ThresholdRange r) { return value < r.highest; }
// The value after one step up or down (unchanged where the step is not allowed).
constexpr int stepThreshold(int value, ThresholdRange r, bool up) {
  if (up) return canStepUp(value, r) ? value + 1 : value;
  return canStepDown(value, r) ? value - 1 : value;
}

// The check boxes Check2(0)..Check2(7): key and the settings dialog's
// default. The wizard has boxes 0, 1, 2, 5, 6 and 7 only, all defaulting to 0.
struct CheckOption {
  std::string_view key;
  std::int16_t dialogDefault;
  bool inWizard;
};
inline constexpr std::array<CheckOption, 8> kCheckOptions{{
    {"Handi", 1, true},
    {"uma_fukushou", 0, true},
    {"kishu_fukushou", 0, true},
    {"yosou_fukushou", 0, false},
    {"ninki_fukushou", 0, false},
    {"yonc_iti", 0, true},
    {"ninki", 1, true},
    {"zep", 1, true},
}};

// The path rows of the settings dialog (row 3 is hidden and has no key).
struct PathRow {
  int row;
  std::string_view name;     // Label1(row)
  std::string_view tooltip;  // of the name
  std::string_view key;      // settings key
  std::string_view pickerKey;  // the folder picker's caller key
};
inline constexpr std::array<PathRow, 5> kPathRows{{
    {0, "Down Load", "ZEPデータを置く場所です。", "DownLoad", "Down Load"},
    {1, "Copy", "バックアップを置く場所です。", "Copy", "Copy"},
    {2, "PAT WIN", "PAT　WINの場所です。", "PAT WIN", "PAT WIN"},
    {4, "Etc-1", "起動したいアプリケーション。", "Etc-1", "Etc-1"},
    {5, "Etc-2", "起動したいアプリケーション。", "Etc-2", "Etc-2"},
}};

// What the settings dialog's controls hold.
struct SettingsDialogValues {
  std::array<std::string, 6> paths;  // path cells 0..5; cell 3 is not saved
  std::array<bool, 8> checks{};      // Check2(0..7)
  std::int16_t kg = 0;               // 0 "１ﾎﾟｲﾝﾄ", 1 "２ﾎﾟｲﾝﾄ"
  std::int16_t kyakusitu = -10;
  std::int16_t nakashuu = 30;
  bool odds = true;                  // Check1
  std::int16_t oddsInput = 3;        // Option1(0..3)
  std::int16_t patVer = 2;           // Option2(0..2)

  // The controls as the dialog fills them from the store. A value that is
  // no number, or that no control can show, leaves the dialog's default.
  static SettingsDialogValues load(const SettingsStore& store);
  // Saves every key but "Folder" in one save: all of them or, when the
  // save fails, none.
  void save(SettingsStore& store) const;
  // Every settings global but the filing one.
  void refresh(SettingsGlobals& globals) const;
};

// What the setup wizard's controls hold.
struct SetupWizardValues {
  std::string downLoad;          // Label4(0)
  std::string patWin;            // Label4(1)
  std::int16_t oddsInput = 3;    // Option1(1) or Option1(3)
  std::int16_t patVer = 2;       // Option2(0..2)
  std::array<bool, 8> checks{};  // Check2(0, 1, 2, 5, 6, 7); 3 and 4 unused
  std::int16_t kg = 0;           // Option3(0..1)
  std::int16_t kyakusitu = -10;  // Label4(3)
  std::int16_t nakashuu = 30;    // Label4(2)

  static SetupWizardValues load(const SettingsStore& store);
  // Saves its keys in one save, all or none; never "Copy", "Etc-1",
  // "Etc-2", "Folder", "yosou_fukushou", "ninki_fukushou" or "odds".
  void save(SettingsStore& store) const;
  // The globals that change at once; the pick options ("yonc_iti",
  // "ninki", "zep" and the thresholds) take effect at the next start.
  void refresh(SettingsGlobals& globals) const;
};

// The folder picker's callers, by the key the opener gives it.
enum class PickerResult { Folder, FolderAndFile };
std::optional<PickerResult> pickerResultOf(std::string_view callerKey);

// A folder as a folder setting holds it: ending in "/".
std::string folderSetting(std::string_view folder);

}  // namespace gallopex
