/*
 * Checks how the main window's placement is read from and saved to a settings store. The stored
 * values are in twips, and the tests show the conversion as 15 twips per pixel. The stored state
 * decides between maximised and normal, a frame key decides whether left and top refer to the
 * client area, and clampToScreen moves or shrinks a rectangle to fit a screen. A final test
 * injects disk faults at every write and sync of a save and expects either a complete save or none
 * of its keys.
 */
#include "racecard/window_placement.h"

#include <gtest/gtest.h>

#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "support/disk_faults.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

TEST(WindowPlacement, FirstStartOpensNormalAtTheTopLeftInTheDesignedSize) {
  MemorySettingsStore s;
  // An empty store gives the default: not maximised and a 640 by 480 window at the origin.
  const WindowPlacement p = readWindowPlacement(s);
  EXPECT_FALSE(p.maximised);
  ASSERT_TRUE(p.normal);
  EXPECT_EQ(*p.normal, (PixelRect{0, 0, 640, 480}));
}

TEST(WindowPlacement, TheStoredStateDecides) {
  struct Case {
    const char* state;
    bool maximised;
    bool placed;
  };
  // States "0" and "1" give a normal placement; "2" gives only maximised; "3" and text that is not
  // a number give neither.
  for (const Case& c : {Case{"0", false, true}, Case{"1", false, true}, Case{"2", true, false}, Case{"3", false, false},
                        Case{"x", false, false}}) {
    MemorySettingsStore s;
    s.write("Main State", c.state);
    s.write("Main Left", "1500");
    s.write("Main Top", "abc");  // no number: its default
    s.write("Main Width", "12000");
    s.write("Main Height", "9000.4");
    const WindowPlacement p = readWindowPlacement(s);
    EXPECT_EQ(p.maximised, c.maximised) << c.state;
    EXPECT_EQ(p.normal.has_value(), c.placed) << c.state;
    if (p.normal) {
      // 1500 twips give 100 pixels, the unreadable top falls back to 0, 12000 gives 800 and 9000.4
      // gives 600.
      EXPECT_EQ(*p.normal, (PixelRect{100, 0, 800, 600})) << c.state;
    }
  }
}

TEST(WindowPlacement, ClosingStoresTheNormalPlacementOrOnlyTheMaximisedState) {
  MemorySettingsStore s;
  // Saving a normal window multiplies by 15, so left 10 is stored as "150", width 700 as "10500",
  // and the frame mark "1" is written.
  saveWindowPlacement(s, false, {10, 20, 700, 500});
  EXPECT_EQ(s.read("Main State"), "0");
  EXPECT_EQ(s.read("Main Left"), "150");
  EXPECT_EQ(s.read("Main Top"), "300");
  EXPECT_EQ(s.read("Main Width"), "10500");
  EXPECT_EQ(s.read("Main Height"), "7500");
  EXPECT_EQ(s.read("Main Frame"), "1");
  EXPECT_FALSE(readWindowPlacement(s).clientOrigin);
  // A maximised save writes only the state "2" and keeps the earlier normal size, so restoring
  // state "0" gives back the 10, 20, 700, 500 rectangle.
  saveWindowPlacement(s, true, {0, 0, 1, 1});
  EXPECT_EQ(s.read("Main State"), "2");
  EXPECT_EQ(s.read("Main Width"), "10500");
  s.write("Main State", "0");
  EXPECT_EQ(*readWindowPlacement(s).normal, (PixelRect{10, 20, 700, 500}));
}

TEST(WindowPlacement, LeftAndTopStoredWithoutTheFrameMarkAreTheClientArea) {
  struct Case {
    const char* left;  // nullptr: not stored
    const char* frame;
    bool clientOrigin;
  };
  // Left and top without a frame mark, or with mark "0", are read as client-area coordinates; if
  // left is missing or the mark is "1", they are not.
  for (const Case& c : {Case{nullptr, nullptr, false}, Case{"1500", nullptr, true}, Case{"1500", "1", false},
                        Case{"1500", "0", true}}) {
    MemorySettingsStore s;
    if (c.left) s.write("Main Left", c.left);
    if (c.frame) s.write("Main Frame", c.frame);
    EXPECT_EQ(readWindowPlacement(s).clientOrigin, c.clientOrigin) << (c.left ? c.left : "-") << (c.frame ? c.frame : "-");
  }
}

TEST(WindowPlacement, AStoredPlacementIsKeptOnTheScreen) {
  const PixelRect screen{0, 0, 1024, 768};
  EXPECT_EQ(clampToScreen({100, 50, 640, 480}, screen), (PixelRect{100, 50, 640, 480}));
  EXPECT_EQ(clampToScreen({-2000, -2000, 640, 480}, screen), (PixelRect{0, 0, 640, 480}));
  // A window that extends past the bottom-right corner is moved back by its size: 1024 - 640 = 384
  // and 768 - 480 = 288.
  EXPECT_EQ(clampToScreen({900, 700, 640, 480}, screen), (PixelRect{384, 288, 640, 480}));
  // A window larger than the screen is shrunk to the screen and placed at its origin.
  EXPECT_EQ(clampToScreen({50, 50, 3000, 2000}, screen), (PixelRect{0, 0, 1024, 768}));
  // Clamping works relative to the screen's own origin, so a second screen at x 1920 keeps the
  // window there.
  EXPECT_EQ(clampToScreen({0, 0, 640, 480}, {1920, 0, 1280, 1024}), (PixelRect{1920, 0, 640, 480}));
}

// The placement of a window that closes goes into the settings file in
// one save: a disk that fails at any write or sync of it leaves the file
// without any of its keys.
TEST(WindowPlacement, ClosingSavesThePlacementInOneSaveOrNotAtAll) {
  const PixelRect normal{10, 20, 300, 200};
  const char* const keys[] = {"Main State", "Main Left", "Main Top", "Main Height", "Main Width", "Main Frame"};
  // A fault-free save comes first, to count how many write and sync steps one save takes.
  injectStorageFault(std::nullopt);
  {
    const auto store = openSettingsFile(testing::freshDirectory("ini") / "Gallopex.ini");
    saveWindowPlacement(*store, false, normal);
    EXPECT_EQ(store->read("Main Left"), "150");
  }
  const int writes = storageStepsSeen(StorageStep::Write);
  const int syncs = storageStepsSeen(StorageStep::Sync);
  for (const testing::DiskFault& fault : testing::kDiskFaults) {
    const int steps = fault.step == StorageStep::Write ? writes : syncs;
    // A fault is injected at each counted step in turn, with a new file each time so that no
    // earlier attempt leaves keys behind.
    for (int at = 1; at <= steps; ++at) {
      const std::string where = std::string(fault.number) + " at step " + std::to_string(at);
      const std::filesystem::path file = testing::freshDirectory("ini") / "Gallopex.ini";
      const auto store = openSettingsFile(file);
      injectStorageFault(StorageFault{fault.step, at, fault.systemError});
      EXPECT_THROW(saveWindowPlacement(*store, false, normal), vb::Error) << where;
      injectStorageFault(std::nullopt);
      // The file is reread after the fault is lifted, so both the in-memory store and the disk
      // must have no placement keys.
      const auto reread = openSettingsFile(file);
      for (const char* key : keys) {
        EXPECT_FALSE(store->contains(key)) << where << ": " << key;
        EXPECT_FALSE(reread->contains(key)) << where << ": " << key;
      }
    }
  }
}

}  // namespace
}  // namespace gallopex
