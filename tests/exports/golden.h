#pragma once
// Reviewed export files kept beside the tests (tests/exports/golden/).
// With GALLOPEX_WRITE_GOLDEN set, a comparison writes the file it was given
// instead, for review.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace gallopex::testing {

inline std::filesystem::path goldenPath(std::string_view name) {
  return std::filesystem::path(GALLOPEX_TESTS_DIR) / "exports" / "golden" / name;
}

inline void expectGolden(const std::filesystem::path& produced, std::string_view golden) {
  ASSERT_TRUE(std::filesystem::exists(produced)) << produced;
  const std::string bytes = readFile(produced);
  if (std::getenv("GALLOPEX_WRITE_GOLDEN")) {
    writeFile(goldenPath(golden), bytes);
    return;
  }
  const auto path = goldenPath(golden);
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(bytes, readFile(path)) << "differs from " << path;
}

}  // namespace gallopex::testing
