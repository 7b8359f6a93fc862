#include "exports/export_file.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "context/message_boxes.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {
int errorOfErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return vb::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return vb::kPermissionDenied;
    case ENOSPC: return vb::kDiskFull;
    default: return vb::kDeviceIo;
  }
}
}  // namespace

ExportFile::ExportFile(const ProgramFolder& folder, std::string_view name)
    : path_(folder / ("Csv&Trov\\" + std::string(name))) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) vb::raise(errorOfErrno(errno), path_.string());
}

ExportFile::~ExportFile() {
  if (file_) std::fclose(file_);
  if (!finished_) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
}

void ExportFile::writeLine(std::string_view utf8) {
  std::string line = text::utf8ToSjis(utf8);
  // A cell's line break reaches the file as the carriage return alone, so
  // that a line feed only ever ends a line.
  std::replace(line.begin(), line.end(), '\n', '\r');
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) vb::raise(errorOfErrno(errno), path_.string());
}

void ExportFile::finish() {
  std::FILE* f = file_;
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  const int flushErrno = errno;
  if (std::fclose(f) != 0 || !flushed) vb::raise(errorOfErrno(flushed ? errno : flushErrno), path_.string());
  finished_ = true;
}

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
