#include "registration/registration_frame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "context/message_boxes.h"
#include "storage/name_moves.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace {

// Buffers that held the lines of files read before, each to be taken
// again: a fresh mapping of a file's pages costs a fault for each page
// the lines touch, and giving the mapping back a flush of every core's
// address cache. A buffer is never made smaller; one bigger than any
// day's input is let go.
std::vector<std::string>& spareBuffers() {
  static std::vector<std::string> buffers;
  return buffers;
}
constexpr std::size_t kMaxSpareBuffers = 4;
constexpr std::size_t kMaxSpareBufferBytes = std::size_t{32} << 20;

// The whole file, read into a buffer of at least its size.
std::string readWhole(const std::filesystem::path& path, std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) vb::raise(vb::kFileNotFound, path.string());
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) raiseFileError(errno, path);
  size = static_cast<std::size_t>(st.st_size);
  std::string buffer;
  if (!spareBuffers().empty()) {
    buffer = std::move(spareBuffers().back());
    spareBuffers().pop_back();
  }
  if (buffer.size() < size) buffer.resize(size);
  for (std::size_t got = 0; got < size;) {
    const ssize_t n = ::pread(fd, buffer.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raiseFileError(errno, path);
    // The file is shorter than it was: what is there is what it holds.
    if (n == 0) {
      size = got;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  return buffer;
}

// The first CR or LF from at, or npos.
std::size_t lineEnd(std::string_view bytes, std::size_t at) {
  const char* begin = bytes.data() + at;
  const std::size_t n = bytes.size() - at;
  const void* cr = std::memchr(begin, '\r', n);
  const std::size_t crAt = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : n;
  const void* lf = std::memchr(begin, '\n', crAt);
  const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : crAt;
  return end == n ? std::string::npos : at + end;
}

}  // namespace

void copyThenDelete(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The move of an archive out of ReName/ is part of its registration's
  // journal: both stay below the program folder, on one file system.
  if (RollbackJournal::active()) {
    renameFile(from, to);
    return;
  }
  std::error_code ec;
  // On one file system a rename does both at once.
  std::filesystem::rename(from, to, ec);
  if (!ec) return;
  copyFile(from, to);
  removeFile(from);
}

// ---- InputLines ----

InputLines::InputLines(const std::filesystem::path& path, int lineBytes) : lineBytes_(lineBytes) {
  std::size_t size = 0;
  buffer_ = readWhole(path, size);
  bytes_ = std::string_view(buffer_.data(), size);
}

InputLines::InputLines(InputLines&& other) noexcept
    : buffer_(std::move(other.buffer_)), bytes_(other.bytes_), at_(other.at_), lineBytes_(other.lineBytes_),
      read_(other.read_) {
  other.bytes_ = {};
}

InputLines::~InputLines() {
  std::vector<std::string>& spares = spareBuffers();
  if (buffer_.empty() || buffer_.size() > kMaxSpareBufferBytes || spares.size() >= kMaxSpareBuffers) return;
  try {
    spares.push_back(std::move(buffer_));
  } catch (const std::bad_alloc&) {
    // Not kept: the next file gets a buffer of its own.
  }
}

bool InputLines::wholeLines() const { return bytes_.size() % static_cast<std::size_t>(lineBytes_ + 2) == 0; }

int InputLines::lineCount() const { return static_cast<int>(bytes_.size() / static_cast<std::size_t>(lineBytes_ + 2)); }

std::optional<std::string_view> InputLines::next() {
  if (at_ >= bytes_.size()) return std::nullopt;
  // A line ends at CR (a following LF belongs to it) or LF, as line input reads it.
  const std::size_t end = lineEnd(bytes_, at_);
  const std::size_t stop = end == std::string::npos ? bytes_.size() : end;
  std::string_view line(bytes_.data() + at_, stop - at_);
  at_ = stop;
  if (at_ < bytes_.size() && bytes_[at_] == '\r') ++at_;
  if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
  ++read_;
  if (static_cast<int>(line.size()) != lineBytes_) throw DataError{std::string(kReasonLayout)};
  return line;
}

// ---- RegistrationFrame ----

RegistrationFrame::RegistrationFrame(AppContext& ctx, RegistrationKind kind, std::filesystem::path archive)
    : ctx_(ctx), kind_(std::move(kind)), archive_(std::move(archive)) {}

void RegistrationFrame::addWorkFile(std::string_view name) { workFiles_.emplace_back(name); }

std::filesystem::path RegistrationFrame::workPath(std::string_view name) const { return workFilePath(ctx_, name); }

std::filesystem::path workFilePath(const AppContext& ctx, std::string_view name) {
  return ctx.folder / ("work\\" + std::string(name));
}

bool inWork(const AppContext& ctx, std::string_view name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(workFilePath(ctx, name), ec);
}

InputLines RegistrationFrame::open(std::string_view workFile) {
  InputLines input(workPath(workFile), kind_.lineBytes);
  ctx_.start.progress = 0;
  ctx_.setProgressMax(input.lineCount());
  ctx_.setCaption(kind_.caption);
  if (!input.wholeLines()) throw DataError{std::string(kReasonIncomplete)};
  return input;
}

std::optional<std::string_view> RegistrationFrame::nextLine(InputLines& input) {
  auto line = input.next();
  if (line) {
    // The bar counts every line; the window is painted at most every 50 ms.
    ctx_.start.progress = input.linesRead();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint_ >= std::chrono::milliseconds(50)) {
      lastPaint_ = now;
      ctx_.ui.repaint();
    }
  }
  return line;
}

void RegistrationFrame::succeed(std::string_view year) {
  if (!kind_.kindWord.empty())
    fileArchive(ctx_, archive_, kind_.kindWord, year, kind_.withoutBackup);
  deleteWorkFiles();
  clearProgress();
}

void RegistrationFrame::dataErrorExit(std::string_view reason) {
  showDataErrorBox(ctx_.ui, reason);
  stopExit();
}

void RegistrationFrame::stopExit() {
  if (stillThere(archive_)) moveToErrBackUp(ctx_, archive_);
  deleteWorkFiles();
  clearProgress();
}

void RegistrationFrame::errorExit(const vb::Error& error) {
  showErrorBox(ctx_.ui, error);
  clearProgress();
}

bool RegistrationFrame::run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const DataError& e) {
    try {
      dataErrorExit(e.reason);
    } catch (const vb::Error& inner) {
      errorExit(inner);
    }
  } catch (const vb::Error& e) {
    errorExit(e);
  } catch (const std::filesystem::filesystem_error& e) {
    errorExit(vb::Error(vb::kPathFileAccess, e.what()));
  } catch (const std::bad_alloc&) {
    errorExit(vb::Error(7));
  }
  return false;
}

void RegistrationFrame::clearProgress() {
  ctx_.start.caption.clear();
  ctx_.start.progress = 0;
  ctx_.ui.repaint();
}

void RegistrationFrame::deleteWorkFiles() {
  for (const auto& name : workFiles_) {
    std::error_code ec;
    std::filesystem::remove(workPath(name), ec);
  }
}

// ---- Filing ----

void fileArchive(AppContext& ctx, const std::filesystem::path& archive, std::string_view kindWord,
                 std::string_view year, WithoutBackup withoutBackup) {
  // One archive can hold results, racehorses and race cards: once the
  // results registration has filed it, the race-card registration has
  // nothing left to file.
  if (!stillThere(archive)) return;
  std::string folderName;
  if (ctx.globals.folder == 0) {
    folderName = std::string(kindWord);
  } else if (ctx.globals.folder == 1) {
    folderName = std::string(year) + std::string(kindWord);
  } else {
    if (withoutBackup == WithoutBackup::Delete) moveWhenStored({archive, {}});
    return;
  }
  const auto folder = ctx.folder / ("BackUp\\" + folderName);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) raiseFileError(ec, folder);
  }
  // A name taken by an earlier delivery keeps that archive: this one gets
  // a free name that sorts right after it. Nothing reads the archive
  // again: within a run of the data button it is filed with the run's
  // checkpoint.
  const auto target = freeName(folder, archive.filename().string());
  if (RollbackJournal::active()) moveWhenStored({archive, target});
  else copyThenDelete(archive, target);
}

std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& name) {
  if (!nameTaken(folder / name)) return folder / name;
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int k = 2;; ++k) {
    const auto candidate = folder / (stem + "_" + std::to_string(k) + ext);
    if (!nameTaken(candidate)) return candidate;
  }
}

std::filesystem::path moveToErrBackUp(AppContext& ctx, const std::filesystem::path& file) {
  const auto target = freeName(ctx.folder / "Err-BackUp", file.filename().string());
  copyThenDelete(file, target);
  return target;
}

}  // namespace gallopex
