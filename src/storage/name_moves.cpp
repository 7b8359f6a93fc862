#include "storage/name_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "storage/journal_io.h"
#include "storage/journal_run.h"
#include "storage/replacing_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {

// A copy reads and writes this much at a time.
constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

// Closes a descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether a move waiting for the checkpoint, in the transaction under
// way or in the run, starts (end: &NameMove::from) or ends (&NameMove::to)
// at path.
bool waitingMove(const fs::path& path, fs::path NameMove::*end) {
  const auto any = [&](const std::vector<NameMove>& moves) {
    return std::any_of(moves.begin(), moves.end(), [&](const NameMove& m) { return m.*end == path; });
  };
  const RollbackJournal* transaction = RollbackJournal::active();
  const JournalRun* run = JournalRun::active();
  return (transaction && any(transaction->movesAtCheckpoint())) || (run && any(run->movesWaiting()));
}

}  // namespace

void removeFile(const fs::path& path) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->setAside(path);
    return;
  }
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) raiseFileError(ec, path);
}

void renameFile(const fs::path& from, const fs::path& to) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->rename(from, to);
    return;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) raiseFileError(ec, from);
}

void moveFiles(const std::vector<NameMove>& moves) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->moveAll(moves);
    return;
  }
  for (const NameMove& move : moves) {
    if (move.to.empty()) removeFile(move.from);
    else renameFile(move.from, move.to);
  }
}

void moveWhenStored(const NameMove& move) {
  if (RollbackJournal* journal = RollbackJournal::active()) journal->moveAtCheckpoint(move);
  else moveFiles({move});
}

bool stillThere(const fs::path& path) { return journal::isThere(path) && !waitingMove(path, &NameMove::from); }

bool nameTaken(const fs::path& path) { return journal::isThere(path) || waitingMove(path, &NameMove::to); }

void copyFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) journal::raiseFromErrno(from);
  const Descriptor source{in};
  struct stat st {};
  if (::fstat(in, &st) != 0) journal::raiseFromErrno(from);
  // A file copied over itself stays as it is.
  if (struct stat there {}; ::stat(to.c_str(), &there) == 0 && there.st_dev == st.st_dev && there.st_ino == st.st_ino)
    raiseFileError(EEXIST, to);
  // The copy replaces an earlier file of its name only once it is whole and
  // on the disk.
  ReplacingFile copy(to, st.st_mode & 0777);
  std::string block(kCopyBlock, '\0');
  for (std::int64_t at = 0;;) {
    const std::size_t got = journal::readAt(in, block.data(), block.size(), at, from);
    if (got == 0) break;
    copy.write(std::string_view(block.data(), got));
    at += static_cast<std::int64_t>(got);
  }
  copy.finish();
}

}  // namespace gallopex
