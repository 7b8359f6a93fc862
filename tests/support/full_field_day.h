#pragma once
// A race day with a full field, registered through the data button as the
// window tests open it: 2020/02/09, one meeting at 東京 (0420200106) with
// race 11 of 18 runners (horses gh00001..gh00018; brackets 1-6 of two,
// 7 and 8 of three), run over turf 1600 m. Every horse ran in all five
// earlier races 11 at 東京 (0420200101..05, turf 1600 m, 18 runners),
// whose results are registered, so that each runner has five past runs
// with their figures; jockeys and trainers are registered masters.
// Each test gets a copy of the program folder registered once.

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace gallopex::testing {

inline constexpr const char* kFullFieldDay = "20200209";

void registerFullFieldDay(ProgramFixture& p);

struct FullFieldDayFixture : ::testing::Test {
  ProgramFixture p;
  FullFieldDayFixture() { registerFullFieldDay(p); }
};

}  // namespace gallopex::testing
