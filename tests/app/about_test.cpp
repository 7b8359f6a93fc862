/*
 * Checks how the about box shows the base-time table's version. The version is stored as
 * hundredths and printed in its shortest decimal form. The version line is read from time.dbf at
 * each call, and the unknown marker is shown when the table is absent or too short.
 */
#include "app/about.h"

#include <gtest/gtest.h>

#include "storage/base_time_record.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

TEST(About, TableVersionIsTheShortestDecimalText) {
  const std::vector<std::pair<int, std::string>> cases = {
      {113, "1.13"}, {120, "1.2"}, {100, "1"}, {0, "0"}, {5, "0.05"}, {250, "2.5"},
      {1001, "10.01"}, {32767, "327.67"}, {-5, "-0.05"}, {-120, "-1.2"}};
  // Trailing zeros and a bare decimal point are dropped, so 120 gives "1.2" and 100 gives "1"; a
  // negative value keeps its sign before the leading zero.
  for (const auto& [v, text] : cases) EXPECT_EQ(tableVersionText(static_cast<std::int16_t>(v)), text) << v;
}

TEST(About, VersionLineIsReadFreshFromTimeDbf) {
  testing::ProgramFixture p;
  EXPECT_EQ(baseTimeVersionLine(p.ctx.folder), "ﾀｲﾑﾃﾞｰﾀ　Ver. 1.13");  // the shipped table

  BaseTimeRecord r;
  r.set(BaseTimeLayout::tableVersion, std::int16_t{120});
  // Overwriting record 1 with version 120 changes the next line read, so the version is not kept
  // from the first call.
  RecordFile::openForWriting(p / "time.dbf", BaseTimeRecord::kSize).write(1, r);
  EXPECT_EQ(baseTimeVersionLine(p.ctx.folder), "ﾀｲﾑﾃﾞｰﾀ　Ver. 1.2");
}

TEST(About, MissingOrShortTableShowsTheVersionAsUnknown) {
  testing::ProgramFixture p(false);
  EXPECT_EQ(baseTimeVersionLine(p.ctx.folder), "ﾀｲﾑﾃﾞｰﾀ　Ver. 不明");
  EXPECT_FALSE(std::filesystem::exists(p / "time.dbf"));  // never created

  testing::writeFile(p / "time.dbf", std::string(3800, '\0') + "\x71");
  EXPECT_EQ(baseTimeVersionLine(p.ctx.folder), "ﾀｲﾑﾃﾞｰﾀ　Ver. 不明");
  // Reading the short file leaves its size at 3801 bytes, so building the version line neither
  // pads nor rewrites it.
  EXPECT_EQ(std::filesystem::file_size(p / "time.dbf"), 3801u);
}

}  // namespace
}  // namespace gallopex
