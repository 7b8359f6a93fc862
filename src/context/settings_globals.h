#pragma once
// The option settings as the program uses them, one member per option key,
// loaded from the settings store at start-up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/settings_store.h"

namespace gallopex {

struct SettingsGlobals {
  std::string downLoad;          // "DownLoad"
  std::string copy;              // "Copy"
  std::string patWin;            // "PAT WIN"
  std::string etc1;              // "Etc-1"
  std::string etc2;              // "Etc-2"
  std::int16_t folder = 1;       // "Folder"
  std::int16_t handi = 1;        // "Handi"
  std::int16_t kg = 0;           // "Kg"
  std::int16_t umaFukushou = 0;  // "uma_fukushou"
  std::int16_t kishuFukushou = 0;  // "kishu_fukushou"
  std::int16_t yosouFukushou = 0;  // "yosou_fukushou"
  std::int16_t ninkiFukushou = 0;  // "ninki_fukushou"
  std::int16_t yoncIti = 0;      // "yonc_iti"
  std::int16_t ninki = 1;        // "ninki"
  std::int16_t zep = 1;          // "zep"
  std::int16_t kyakusitu = -10;  // "kyakusitu"
  std::int16_t nakashuu = 30;    // "nakashuu"
  std::int16_t odds = 1;         // "odds"
  std::int16_t oddsInput = 3;    // "Odds Input"
  std::int16_t patVer = 2;       // "PAT Ver"

  // Loads every key in start-up order with the start-up defaults.
  static SettingsGlobals load(const SettingsStore& store);
};

// The 16-bit integer of a stored option text, rounded half to even; empty
// when the text is no number or does not fit 16 bits.
std::optional<std::int16_t> optionInt(std::string_view text);
// An integer option as a reader sees it: the key's number, or def when the
// key is absent or its text is not a 16-bit number.
std::int16_t readIntOption(const SettingsStore& store, std::string_view key, std::int16_t def);

}  // namespace gallopex
