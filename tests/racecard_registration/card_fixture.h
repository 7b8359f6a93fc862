#pragma once
// The fixture of the race-card registration tests: a program folder whose
// last results are dated 2001/10/21 and the archive of a 2001/10/28 delivery.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/card_lines.h"
#include "racecard_registration/register_racehorses.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

struct CardFixture : ::testing::Test {
  ProgramFixture fx;
  std::filesystem::path archive = fx / "ReName\\20011028DD.lzh";

  CardFixture() { fx.settings.write("EndDay", "2001/10/21"); }

  // Registers the racehorses (all of them in the racehorse index) without race cards.
  void horses(const std::vector<std::string>& ids) {
    std::vector<std::string> lines;
    for (const auto& id : ids) lines.push_back(horseLine({.horseId = id}));
    writeFile(fx / "ReName\\.Lzh", "horses");
    writeFile(fx / "Work\\zep_uma.zd2", joinLines(lines));
    registerRacehorses(fx.ctx, fx / "ReName\\.Lzh");
    std::filesystem::remove(fx / "ReName\\.Lzh");
  }
};

}  // namespace gallopex::testing
