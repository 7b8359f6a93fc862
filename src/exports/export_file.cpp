#include "exports/export_file.h"

#include <algorithm>
#include <string>

#include "context/message_boxes.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

ExportFile::ExportFile(const ProgramFolder& folder, std::string_view name)
    : file_(folder / ("Csv&Trov\\" + std::string(name))) {}

void ExportFile::writeLine(std::string_view utf8) {
  std::string line = text::utf8ToSjis(utf8);
  // A cell's line break reaches the file as the carriage return alone, so
  // that a line feed only ever ends a line.
  std::replace(line.begin(), line.end(), '\n', '\r');
  line += "\r\n";
  file_.write(line);
}

void ExportFile::finish() { file_.finish(); }

bool runExport(AppContext& ctx, const std::function<void()>& body, const std::function<void()>& after) {
  struct Busy {
    UserInterface& ui;
    explicit Busy(UserInterface& u) : ui(u) { ui.setBusy(true); }
    ~Busy() { ui.setBusy(false); }
  } busy(ctx.ui);
  bool done = false;
  try {
    done = runWithErrorBox(ctx.ui, body);
  } catch (const ReportedFailure&) {
  }
  if (after) after();
  return done;
}

}  // namespace gallopex
