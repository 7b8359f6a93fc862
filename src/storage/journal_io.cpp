/*
 * Wraps pwrite, pwritev, pread and fdatasync so that an interrupted call is retried, a short
 * transfer goes on from where it stopped, and a failure is raised with the file's path through
 * raiseFileError. Writes and syncs first meet any error the tests inject. g_syncToDisk is one
 * switch for the whole process.
 */
#include "storage/journal_io.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/storage_errors.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

namespace {
bool g_syncToDisk = true;
}  // namespace

void raiseFromErrno(const fs::path& path) { raiseFileError(errno, path); }

void writeAll(int fd, std::string_view bytes, std::int64_t at, const fs::path& path) {
  // The injected error is checked once, before any byte is written.
  if (const int err = injectedStorageError(StorageStep::Write)) raiseFileError(err, path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    done += static_cast<std::size_t>(w);
  }
}

void writeAllPieces(int fd, std::vector<iovec>& pieces, std::int64_t at, const fs::path& path) {
  if (const int err = injectedStorageError(StorageStep::Write)) raiseFileError(err, path);
  std::size_t first = 0;
  while (first < pieces.size()) {
    // pwritev takes at most IOV_MAX pieces a call, so longer lists go out in turns.
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t w = ::pwritev(fd, pieces.data() + first, count, static_cast<off_t>(at));
    if (w < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    at += w;
    // Past the pieces written whole; a piece written in part goes on from there.
    for (std::size_t left = static_cast<std::size_t>(w); left > 0 && first < pieces.size();) {
      iovec& piece = pieces[first];
      const std::size_t take = std::min(left, piece.iov_len);
      piece.iov_base = static_cast<char*>(piece.iov_base) + take;
      piece.iov_len -= take;
      left -= take;
      if (piece.iov_len == 0) ++first;
    }
    while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
  }
}

std::size_t readAt(int fd, char* into, std::size_t n, std::int64_t at, const fs::path& path) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, into + got, n - got, static_cast<off_t>(at + static_cast<std::int64_t>(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    // Zero means the file's end: 4096 bytes asked of a file with 100 bytes left gives 100.
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

void setSyncToDisk(bool on) { g_syncToDisk = on; }

bool syncToDisk() { return g_syncToDisk; }

void syncData(int fd, const fs::path& path) {
  if (const int err = injectedStorageError(StorageStep::Sync)) raiseFileError(err, path);
  // With syncs off, an injected sync error is still raised.
  if (g_syncToDisk && ::fdatasync(fd) != 0) raiseFromErrno(path);
}

bool isThere(const fs::path& path) {
  std::error_code ec;
  // symlink_status counts a dangling link as there, and a failure to stat the path counts as
  // nothing there.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace gallopex::journal
