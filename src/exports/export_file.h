#pragma once
// An export file of the folder Csv&Trov\ below the program folder: lines of
// text written in Shift-JIS, each followed by CR LF. The lines go into a
// file beside the target (a ReplacingFile), which replaces the target only
// once it is whole and on the disk. An export that stops at an error (a
// failed write, a full disk, bad data) removes that file and leaves an
// earlier export of the same name as it was.

#include <filesystem>
#include <functional>
#include <string_view>

#include "context/app_context.h"
#include "storage/replacing_file.h"

namespace gallopex {

class ExportFile {
 public:
  // Starts the file. A missing export folder or one that cannot be written
  // is raised as the storage errors name it (a folder that cannot be
  // written: error 70).
  ExportFile(const ProgramFolder& folder, std::string_view name);
  // The unfinished file is removed unless finish() succeeded.

  // Writes UTF-8 text as Shift-JIS, then CR LF; a line feed inside the
  // text (a cell's line break) is written as CR.
  void writeLine(std::string_view utf8);
  // Closes the file; a write that failed (disk full) is raised here.
  // Synced to the disk, the file then takes the target's place; after a
  // failed write or sync the target keeps its earlier contents.
  void finish();

  const std::filesystem::path& path() const { return file_.target(); }

 private:
  ReplacingFile file_;
};

// Thrown inside an export when the race-card session stopped at an error
// that it has already shown: the export ends without a second box.
struct ReportedFailure {};

// Runs an export with the hourglass pointer: a run-time error ends it with
// the error box (a ReportedFailure without one); then `after` runs, in
// every case, and the pointer is restored. True when the body ran to its end.
bool runExport(AppContext& ctx, const std::function<void()>& body, const std::function<void()>& after = {});

}  // namespace gallopex
