// Every test program runs with its own temporary home, so that no test
// touches the user's settings or program folder, and with a Qt application
// on the offscreen platform for the window tests, drawing in the suite's own
// font set (the IPA fonts, Noto CJK in their place where they are missing)
// unless FONTCONFIG_FILE names another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "storage/rollback_journal.h"

int main(int argc, char** argv) {
  const auto home = std::filesystem::temp_directory_path() /
                    ("gallopex-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("GALLOPEX_HOME", (home / "Gallopex").c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("FONTCONFIG_FILE")) ::setenv("FONTCONFIG_FILE", GALLOPEX_TEST_FONTCONFIG, 1);
  // Tests stop passes by throwing, not by cutting the power: the order of
  // the writes is what they check, and syncing would only slow them down.
  gallopex::RollbackJournal::setSyncToDisk(false);
  QApplication app(argc, argv);
  // A run in one Japanese face (GALLOPEX_FACE_RUN) where the machine lacks
  // that face has nothing to measure.
  if (std::getenv("GALLOPEX_FACE_RUN") && QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
    std::printf("No Japanese face in the font set %s: the run is skipped.\n", std::getenv("FONTCONFIG_FILE"));
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return rc;
}
