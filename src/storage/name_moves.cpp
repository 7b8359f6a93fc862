#include "storage/name_moves.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

#include "storage/journal_io.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"

namespace gallopex {

namespace fs = std::filesystem;

std::vector<journal::NameStep> journal::stepsOf(const std::vector<NameMove>& moves, std::uint32_t& asideCount) {
  std::vector<NameStep> steps;
  std::set<fs::path> gone;
  std::set<fs::path> come;
  const auto there = [&](const fs::path& p) { return come.contains(p) || (!gone.contains(p) && isThere(p)); };
  const auto step = [&](char type, const fs::path& from, const fs::path& to) {
    steps.push_back({type, from, to});
    come.erase(from);
    gone.insert(from);
    gone.erase(to);
    come.insert(to);
  };
  for (const NameMove& move : moves) {
    const fs::path& replaced = move.to.empty() ? move.from : move.to;
    if (there(replaced)) {
      fs::path aside;
      do {
        aside = replaced.parent_path() / (replaced.filename().string() + ".jnl-" + std::to_string(++asideCount));
      } while (there(aside));
      step(kAsideEntry, replaced, aside);
    }
    if (!move.to.empty()) step(kRenameEntry, move.from, move.to);
  }
  return steps;
}

namespace {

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
  RollbackJournal* journal = RollbackJournal::active();
  if (journal) {
    journal->setAside(to);
    journal->beforeCreate(to);
  }
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (!ec) return;
  // A copy cut short is not left behind; within a transaction its undoing
  // removes it.
  if (!journal) {
    std::error_code ignored;
    fs::remove(to, ignored);
  }
  raiseFileError(ec, to);
}

}  // namespace gallopex
