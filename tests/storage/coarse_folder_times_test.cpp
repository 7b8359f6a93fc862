#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "storage/file_scope.h"
#include "storage/program_folder.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace std::chrono_literals;

// While alive, folder change times are seen in steps of a grain, as a
// file system of coarse times keeps them.
struct CoarseFolderTimes {
  explicit CoarseFolderTimes(std::chrono::nanoseconds grain) { ProgramFolder::keepFolderTimesInStepsOf(grain); }
  ~CoarseFolderTimes() { ProgramFolder::keepFolderTimesInStepsOf(0ns); }
  CoarseFolderTimes(const CoarseFolderTimes&) = delete;
  CoarseFolderTimes& operator=(const CoarseFolderTimes&) = delete;
};

// Waits, when needed, until at least room is left before the next step of
// grain, so that what follows shares one change time.
void leaveRoomInStep(std::chrono::nanoseconds grain, std::chrono::nanoseconds room) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto intoStep = now % grain;
  if (grain - intoStep < room) std::this_thread::sleep_for(grain - intoStep + 1ms);
}

// A folder changes; a name is looked for there so long after that the
// folder's listing is read (and the name is not in it); then a file of
// that name appears, made by the program or by another one in another
// spelling, all within one step of the folder's coarse change time. The
// next scope finds the file: the unchanged change time proves nothing of
// what was added within its step.
TEST(ProgramFolder, CoarseFolderTimesNeverHideAFileMadeAfterItsListing) {
  struct Case {
    const char* what;
    std::chrono::nanoseconds grain;
    const char* written;  // by another program, or nullptr: created as a record file
  };
  const Case cases[] = {
      {"whole seconds, created as a record file", 1s, nullptr},
      {"two seconds, created as a record file", 2s, nullptr},
      {"whole seconds, written by another program in another spelling", 1s, "0420200112.DBF"},
  };
  const std::string relative = "database\\odds_data\\0420200112.dbf";
  for (const Case& c : cases) {
    ProgramFolder folder(testing::freshDirectory("coarse"));
    folder.createFolderTree();
    const auto odds = folder.root() / "DataBase" / "Odds_data";
    const CoarseFolderTimes coarse(c.grain);
    leaveRoomInStep(c.grain, 600ms);
    testing::writeFile(odds / "other.dbf", "x");
    // Past a folder being written to: the listing is read.
    std::this_thread::sleep_for(150ms);
    {
      const FileScope scope;
      const auto path = folder.resolve(relative);
      EXPECT_FALSE(fileExists(path)) << c.what;
      if (!c.written) RecordFile::openForWriting(path, 1).write(1, "y");
    }
    if (c.written) testing::writeFile(odds / c.written, "y");
    const std::string made = c.written ? c.written : "0420200112.dbf";
    for (int scopes = 0; scopes < 2; ++scopes) {
      const FileScope scope;
      const auto path = folder.resolve(relative);
      EXPECT_EQ(path, odds / made) << c.what;
      EXPECT_TRUE(fileExists(path)) << c.what;
    }
  }
}

}  // namespace
}  // namespace gallopex
