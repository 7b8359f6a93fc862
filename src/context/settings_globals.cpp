/*
 * Turns stored option texts into 16-bit numbers and loads each option key into SettingsGlobals. An
 * integer key that is absent or not numeric falls back to its start-up default.
 */
#include "context/settings_globals.h"

#include "storage/vb_runtime.h"

namespace gallopex {

std::optional<std::int16_t> optionInt(std::string_view text) {
  if (!vb::isNumeric(text)) return std::nullopt;
  // Rounding is half to even and comes before the range check: "2.5" gives 2, "3.5" gives 4, and
  // "32767.5" rounds to 32768 and is rejected.
  const double r = vb::roundHalfEven(vb::number(text));
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::int16_t readIntOption(const SettingsStore& store, std::string_view key, std::int16_t def) {
  // An absent key gives def without a read, and a present but unusable text also gives def.
  if (!store.contains(key)) return def;
  return optionInt(store.read(key)).value_or(def);
}

SettingsGlobals SettingsGlobals::load(const SettingsStore& s) {
  SettingsGlobals g;
  g.downLoad = s.read("DownLoad", "");
  g.copy = s.read("Copy", "");
  g.patWin = s.read("PAT WIN", "");
  g.etc1 = s.read("Etc-1", "");
  g.etc2 = s.read("Etc-2", "");
  g.folder = readIntOption(s, "Folder", 1);
  g.handi = readIntOption(s, "Handi", 1);
  g.kg = readIntOption(s, "Kg", 0);
  g.umaFukushou = readIntOption(s, "uma_fukushou", 0);
  g.kishuFukushou = readIntOption(s, "kishu_fukushou", 0);
  g.yosouFukushou = readIntOption(s, "yosou_fukushou", 0);
  g.ninkiFukushou = readIntOption(s, "ninki_fukushou", 0);
  g.yoncIti = readIntOption(s, "yonc_iti", 0);
  g.ninki = readIntOption(s, "ninki", 1);
  g.zep = readIntOption(s, "zep", 1);
  g.kyakusitu = readIntOption(s, "kyakusitu", -10);
  g.nakashuu = readIntOption(s, "nakashuu", 30);
  g.odds = readIntOption(s, "odds", 1);
  g.oddsInput = readIntOption(s, "Odds Input", 3);
  g.patVer = readIntOption(s, "PAT Ver", 2);
  return g;
}

}  // namespace gallopex
