#include "storage/journal_playback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <system_error>

#include "storage/folder_sync.h"
#include "storage/journal_io.h"
#include "storage/record_file.h"
#include "storage/storage_errors.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

void undoNameStep(const NameStep& step) {
  detail::beforeRecordWrite();
  std::error_code ec;
  if (step.type == kFileEntry) {
    fs::remove(step.from, ec);
    if (ec) raiseFileError(ec, step.from);
  } else if (isThere(step.to) && !isThere(step.from)) {
    fs::rename(step.to, step.from, ec);
    if (ec) raiseFileError(ec, step.to);
  }
  // On the disk before it is noted undone: a step that a power cut took
  // back, noted as undone, would stay done (and a file it set aside would
  // outlive the journal).
  syncFolder(step.from.parent_path());
  if (step.type != kFileEntry && step.to.parent_path() != step.from.parent_path()) syncFolder(step.to.parent_path());
}

void restoreSettings(SettingsStore& settings, const std::optional<std::string>& endDay,
                     const StartKeys& keys) {
  settings.saveTogether([&] {
    if (endDay) settings.write("EndDay", *endDay);
    else settings.remove("EndDay");
    for (const auto& [key, value] : keys) {
      if (value) settings.write(key, *value);
      else settings.remove(key);
    }
  });
}

namespace {

// Undoes one segment as far as the journal's notes say it is not undone
// yet, noting each step at end (which moves on).
void undoSegment(const Segment& seg, int fd, const fs::path& path, std::int64_t& end) {
  const auto note = [&](std::uint32_t undone, bool bytesBack) {
    notePlayback(fd, path, end, seg.start, undone, bytesBack);
  };
  // Steps undone before the old bytes went back were undone by the
  // transaction itself (within a run): what it left of them is undone
  // first, and its files are then where they were at its start.
  const bool stepsFirst = seg.stepsUndone > 0 && !seg.bytesBack;
  // The steps of the namespace undone, last first; each one on the disk
  // and noted, so that a playback cut short does none of them twice.
  const auto undoSteps = [&] {
    for (std::uint32_t k = seg.stepsUndone; k < seg.steps.size(); ++k) {
      undoNameStep(seg.steps[seg.steps.size() - 1 - k]);
      note(k + 1, !stepsFirst);
    }
  };
  if (stepsFirst) undoSteps();

  if (!seg.bytesBack) {
    // The old bytes back in place, then each file back to its old length,
    // wherever the renames took it.
    std::map<std::uint32_t, int> open;
    const auto closeAll = [&] {
      for (auto& [n, f] : open)
        if (f >= 0) ::close(f);
    };
    const auto openFile = [&](std::uint32_t number, const FileRecord& file) {
      auto at = open.find(number);
      if (at == open.end()) {
        const fs::path& where = stepsFirst ? file.path : file.finalPath;
        const int f = ::open(where.c_str(), O_RDWR | O_CLOEXEC);
        if (f < 0 && errno != ENOENT) raiseFromErrno(where);
        at = open.emplace(number, f).first;
      }
      return at->second;
    };
    try {
      for (const OldBytes& old : seg.olds) {
        const auto file = seg.files.find(old.file);
        if (file == seg.files.end() || file->second.originalSize < 0) continue;
        if (const int f = openFile(old.file, file->second); f >= 0) {
          detail::beforeRecordWrite();
          writeAll(f, old.bytes, old.offset, file->second.finalPath);
        }
      }
      for (const auto& [number, file] : seg.files) {
        if (file.originalSize < 0) continue;
        const int f = openFile(number, file);
        if (f < 0) continue;
        struct stat st {};
        if (::fstat(f, &st) != 0) raiseFromErrno(file.finalPath);
        if (st.st_size > file.originalSize && ::ftruncate(f, file.originalSize) != 0)
          raiseFromErrno(file.finalPath);
        syncData(f, file.finalPath);
      }
    } catch (...) {
      closeAll();
      throw;
    }
    closeAll();
    note(0, true);
  }
  if (!stepsFirst) undoSteps();
}

}  // namespace

bool playBackJournal(int fd, const fs::path& path, const fs::path& root, SettingsStore& settings) {
  std::string bytes;
  {
    struct stat st {};
    if (::fstat(fd, &st) != 0) raiseFromErrno(path);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    bytes.resize(readAt(fd, bytes.data(), bytes.size(), 0, path));
  }
  std::vector<Segment> segments;
  std::int64_t end = parseSegments(bytes, root, segments);
  if (segments.empty()) return false;
  // What this playback does is noted at the end of the whole entries.
  if (::ftruncate(fd, end) != 0) raiseFromErrno(path);
  for (auto seg = segments.rbegin(); seg != segments.rend(); ++seg)
    if (!seg->undone()) undoSegment(*seg, fd, path, end);
  // The settings take their values of the first transaction's start once
  // every transaction is undone: a later one's start may hold values of
  // a run that never reached the store.
  const Segment& first = segments.front();
  restoreSettings(settings, first.endDay, first.keys);
  return true;
}

}  // namespace gallopex::journal
