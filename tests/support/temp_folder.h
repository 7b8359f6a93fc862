#pragma once
// A fresh program folder per test, with the folder tree and time.dbf.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_context.h"
#include "support/scripted_ui.h"

namespace gallopex::testing {

// A new empty directory below the test program's temporary home.
std::filesystem::path freshDirectory(std::string_view name = "dir");

// Writes bytes to a file, creating its folder.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);
// The names of the files and folders in dir, sorted as listFiles sorts them.
std::vector<std::string> fileNames(const std::filesystem::path& dir);

// A program folder with its tree, time.dbf (when withTimeTable), a memory
// settings store and a scripted user. The folder goes with the fixture:
// what a test wrote there never waits on the disk for the end of the test
// program.
struct ProgramFixture {
  explicit ProgramFixture(bool withTimeTable = true);
  // A fixture on a program folder that another keeps: the folder stays.
  explicit ProgramFixture(const std::filesystem::path& kept);
  ~ProgramFixture();
  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;
  MemorySettingsStore settings;
  ScriptedUi ui;
  AppContext ctx;
  std::filesystem::path root() const { return ctx.folder.root(); }
  std::filesystem::path operator/(std::string_view rel) const { return ctx.folder / rel; }

 private:
  bool ownsFolder_ = true;
};

}  // namespace gallopex::testing
