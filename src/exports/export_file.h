#pragma once
// An export file of the folder Csv&Trov\ below the program folder: lines of
// text written in Shift-JIS, each followed by CR LF. A file that is not
// finished (an export that stopped at an error) is removed, so that no
// partial export is left behind.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "context/app_context.h"

namespace gallopex {

class ExportFile {
 public:
  // Creates the file, or empties the file of that name. A missing export
  // folder is error 76, a file that cannot be written error 70.
  ExportFile(const ProgramFolder& folder, std::string_view name);
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;
  // Removes the file unless finish() succeeded.
  ~ExportFile();

  // Writes UTF-8 text as Shift-JIS, then CR LF; a line feed inside the
  // text (a cell's line break) is written as CR.
  void writeLine(std::string_view utf8);
  // Closes the file; a write that failed (disk full) is raised here.
  void finish();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool finished_ = false;
};

// Thrown inside an export when the race-card session stopped at an error
// that it has already shown: the export ends without a second box.
struct ReportedFailure {};

// Runs an export with the hourglass pointer: a run-time error ends it with
// the error box (a ReportedFailure without one); then `after` runs, in
// every case, and the pointer is restored. True when the body ran to its end.
bool runExport(AppContext& ctx, const std::function<void()>& body, const std::function<void()>& after = {});

}  // namespace gallopex
