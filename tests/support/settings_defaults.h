/*
 * Checks, through gtest expectations, the values each option holds after start-up reads an empty
 * settings store.
 */
#pragma once
// The option settings start-up takes from an empty settings store.

#include <gtest/gtest.h>

#include "context/settings_globals.h"

namespace gallopex::testing {

inline void expectStartUpDefaults(const SettingsGlobals& g) {
  EXPECT_EQ(g.folder, 1);
  EXPECT_EQ(g.handi, 1);
  EXPECT_EQ(g.kg, 0);
  EXPECT_EQ(g.ninki, 1);
  EXPECT_EQ(g.zep, 1);
  EXPECT_EQ(g.kyakusitu, -10);
  EXPECT_EQ(g.nakashuu, 30);
  EXPECT_EQ(g.odds, 1);
  EXPECT_EQ(g.oddsInput, 3);
  EXPECT_EQ(g.patVer, 2);
  // The five options are checked as one sum, so a failure does not say which of them is off.
  EXPECT_EQ(g.umaFukushou + g.kishuFukushou + g.yosouFukushou + g.ninkiFukushou + g.yoncIti, 0);
  EXPECT_TRUE(g.copy.empty() && g.patWin.empty() && g.etc1.empty() && g.etc2.empty());
}

}  // namespace gallopex::testing
