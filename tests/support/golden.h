#pragma once
// Reviewed files kept beside the tests (tests/<folder>/golden/<name>): a
// whole export file, printed page or card as it was last reviewed. With
// GALLOPEX_UPDATE_GOLDEN set, a comparison first writes what it was given
// to the golden file; review its diff before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "build_paths.h"

#include "support/temp_folder.h"

namespace gallopex::testing {

inline std::filesystem::path goldenPath(std::string_view folder, std::string_view name) {
  return std::filesystem::path(GALLOPEX_TESTS_DIR) / folder / "golden" / name;
}

// The bytes given against the golden file name of the test folder.
inline void expectGolden(std::string_view bytes, std::string_view folder, std::string_view name) {
  const auto path = goldenPath(folder, name);
  if (std::getenv("GALLOPEX_UPDATE_GOLDEN")) writeFile(path, bytes);
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(bytes, readFile(path)) << "differs from " << path << " (GALLOPEX_UPDATE_GOLDEN=1 rewrites it)";
}

// A file the test produced against the golden file name of the test folder.
inline void expectGoldenFile(const std::filesystem::path& produced, std::string_view folder, std::string_view name) {
  ASSERT_TRUE(std::filesystem::exists(produced)) << produced;
  expectGolden(readFile(produced), folder, name);
}

}  // namespace gallopex::testing
