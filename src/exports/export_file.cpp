#include "exports/export_file.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return vb::kDiskFull;
    default: return vb::kDeviceIo;
  }
}
}  // namespace

ExportFile::ExportFile(const ProgramFolder& folder, std::string_view name)
    : path_(folder / ("Csv&Trov\\" + std::string(name))), partPath_(path_.string() + ".part") {
  file_ = std::fopen(partPath_.c_str(), "wb");
  if (!file_) vb::raise(errorOfErrno(errno), path_.string());
}

ExportFile::~ExportFile() {
  if (file_) std::fclose(file_);
  if (!finished_) {
    std::error_code ignored;
    std::filesystem::remove(partPath_, ignored);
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
  int error = 0;
  if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0) error = errno;
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(partPath_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) vb::raise(errorOfErrno(error), path_.string());
  finished_ = true;
  // The new name on the disk too; the export is complete whatever this gives.
  const int dir = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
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
