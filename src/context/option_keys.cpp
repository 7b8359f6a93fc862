/*
 * Maps stored option texts to what the settings dialog and the setup wizard show, and back again.
 * load reads each key through readIntOption and then narrows it to what a control can show. save
 * writes the window's keys inside one saveTogether call, and refresh copies the values into
 * SettingsGlobals. The two windows use the same keys with different defaults and subsets; the
 * wizard reads and writes only the check boxes marked inWizard. pickerResultOf and folderSetting
 * serve the folder picker.
 */
#include "context/option_keys.h"

namespace gallopex {

namespace {

// A check box shows 0 or 1; anything else keeps the window's default.
bool readCheck(const SettingsStore& store, std::string_view key, std::int16_t def) {
  const std::int16_t v = readIntOption(store, key, def);
  // For example, a stored 2 with default 1 shows checked, because only 0 and 1 are taken from the
  // store.
  return (v == 0 || v == 1) ? v == 1 : def == 1;
}

// An option group: a stored number among its choices picks that choice,
// anything else leaves the design choice.
std::int16_t readChoice(const SettingsStore& store, std::string_view key, std::int16_t def,
                        std::initializer_list<std::int16_t> choices, std::int16_t designChoice) {
  const std::int16_t v = readIntOption(store, key, def);
  // Example: "Odds Input" stored as 2 with choices {1, 3} gives designChoice 3, not the reader
  // default.
  for (const std::int16_t c : choices)
    if (v == c) return v;
  return designChoice;
}

std::string text(std::int16_t v) { return std::to_string(v); }
std::string text(bool v) { return v ? "1" : "0"; }
std::int16_t flag(bool v) { return v ? 1 : 0; }

}  // namespace

SettingsDialogValues SettingsDialogValues::load(const SettingsStore& s) {
  SettingsDialogValues v;
  // Row 3 has no entry in kPathRows, so paths[3] stays empty.
  for (const PathRow& row : kPathRows) v.paths[row.row] = s.read(row.key, "");
  for (std::size_t k = 0; k < kCheckOptions.size(); ++k)
    v.checks[k] = readCheck(s, kCheckOptions[k].key, kCheckOptions[k].dialogDefault);
  v.kg = readChoice(s, "Kg", 0, {0, 1}, 0);
  // The thresholds are not clamped here; a stored -150 shows as -150.
  v.kyakusitu = readIntOption(s, "kyakusitu", -10);
  v.nakashuu = readIntOption(s, "nakashuu", 30);
  v.odds = readCheck(s, "odds", 1);
  v.oddsInput = readChoice(s, "Odds Input", 3, {0, 1, 2, 3}, 3);
  v.patVer = readChoice(s, "PAT Ver", 2, {0, 1, 2}, 2);
  return v;
}

void SettingsDialogValues::save(SettingsStore& s) const {
  s.saveTogether([&] {
    for (const PathRow& row : kPathRows) s.write(row.key, paths[row.row]);
    // "Handi" is written before "Kg" and the other check keys after it, which is why the loop
    // below starts at index 1.
    s.write("Handi", text(checks[0]));
    s.write("Kg", text(kg));
    for (std::size_t k = 1; k < kCheckOptions.size(); ++k) s.write(kCheckOptions[k].key, text(checks[k]));
    s.write("kyakusitu", text(kyakusitu));
    s.write("nakashuu", text(nakashuu));
    s.write("odds", text(odds));
    s.write("Odds Input", text(oddsInput));
    s.write("PAT Ver", text(patVer));
  });
}

// Path cell 3 is not copied, and the globals' folder member is left as it was.
void SettingsDialogValues::refresh(SettingsGlobals& g) const {
  g.downLoad = paths[0];
  g.copy = paths[1];
  g.patWin = paths[2];
  g.etc1 = paths[4];
  g.etc2 = paths[5];
  g.handi = flag(checks[0]);
  g.kg = kg;
  g.umaFukushou = flag(checks[1]);
  g.kishuFukushou = flag(checks[2]);
  g.yosouFukushou = flag(checks[3]);
  g.ninkiFukushou = flag(checks[4]);
  g.yoncIti = flag(checks[5]);
  g.ninki = flag(checks[6]);
  g.zep = flag(checks[7]);
  g.kyakusitu = kyakusitu;
  g.nakashuu = nakashuu;
  g.odds = flag(odds);
  g.oddsInput = oddsInput;
  g.patVer = patVer;
}

SetupWizardValues SetupWizardValues::load(const SettingsStore& s) {
  SetupWizardValues v;
  v.downLoad = s.read("DownLoad", "");
  v.patWin = s.read("PAT WIN", "");
  // The wizard offers only choices 1 and 3 of "Odds Input", so a stored 0 or 2 shows as 3 and is
  // written back as 3 on the next save unless changed.
  v.oddsInput = readChoice(s, "Odds Input", 3, {1, 3}, 3);
  v.patVer = readChoice(s, "PAT Ver", 2, {0, 1, 2}, 2);
  for (std::size_t k = 0; k < kCheckOptions.size(); ++k)
    if (kCheckOptions[k].inWizard) v.checks[k] = readCheck(s, kCheckOptions[k].key, 0);
  v.kg = readChoice(s, "Kg", 0, {0, 1}, 0);
  v.kyakusitu = readIntOption(s, "kyakusitu", -10);
  v.nakashuu = readIntOption(s, "nakashuu", 30);
  return v;
}

void SetupWizardValues::save(SettingsStore& s) const {
  s.saveTogether([&] {
    s.write("DownLoad", downLoad);
    s.write("PAT WIN", patWin);
    s.write("Handi", text(checks[0]));
    s.write("Kg", text(kg));
    for (std::size_t k = 1; k < kCheckOptions.size(); ++k)
      if (kCheckOptions[k].inWizard) s.write(kCheckOptions[k].key, text(checks[k]));
    s.write("kyakusitu", text(kyakusitu));
    s.write("nakashuu", text(nakashuu));
    s.write("Odds Input", text(oddsInput));
    s.write("PAT Ver", text(patVer));
  });
}

void SetupWizardValues::refresh(SettingsGlobals& g) const {
  g.downLoad = downLoad;
  g.patWin = patWin;
  g.handi = flag(checks[0]);
  g.kg = kg;
  g.umaFukushou = flag(checks[1]);
  g.kishuFukushou = flag(checks[2]);
  g.oddsInput = oddsInput;
  g.patVer = patVer;
}

std::optional<PickerResult> pickerResultOf(std::string_view callerKey) {
  static constexpr std::array<std::pair<std::string_view, PickerResult>, 7> kCallers{{
      {"Down Load", PickerResult::Folder},
      {"Copy", PickerResult::Folder},
      {"PAT WIN", PickerResult::Folder},
      {"Etc-1", PickerResult::FolderAndFile},
      {"Etc-2", PickerResult::FolderAndFile},
      {"Step 1-D", PickerResult::Folder},
      {"Step 1-P", PickerResult::Folder},
  }};
  // A linear search over the seven caller keys; an unknown key gives no result.
  for (const auto& [key, result] : kCallers)
    if (key == callerKey) return result;
  return std::nullopt;
}

std::string folderSetting(std::string_view folder) {
  std::string s(folder);
  // An empty folder becomes "/"; "C:/data" becomes "C:/data/", and "C:/data/" is kept unchanged.
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

}  // namespace gallopex
