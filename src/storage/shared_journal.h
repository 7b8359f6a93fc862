#pragma once
// The run of the data button as its transactions see it: the journal file
// they share, the pages they pass on, what the run has found of each file,
// and the hand-over of a commit. JournalRun (journal_run.h) is the run; a
// transaction (rollback_journal.h) knows it only through this face, which
// lets the run make a transaction of its own (its moves at the checkpoint)
// without the two including each other.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "storage/journal_file.h"
#include "storage/journal_pages.h"
#include "storage/name_steps.h"

namespace gallopex {

class SharedJournal {
 public:
  using FileId = RollbackJournalFileId;

  // The run in force, if any.
  static SharedJournal* inForce();

  // The journal file the transactions share; closed until a transaction
  // starts it.
  virtual journal::JournalFile& journal() = 0;
  // The settings wait from the start of the journal to the checkpoint.
  virtual void holdSettings() = 0;
  // The clean pages passed from one committed transaction to the next.
  virtual journal::CleanPages& cleanPages() = 0;
  // The changes of the committed transactions not in the files yet.
  virtual journal::CommittedPages& committedPages() = 0;
  // A file a transaction changes: its size when the run found it (-1:
  // created in the run) and the ranges whose old bytes of the run's start
  // the journal holds.
  struct File {
    std::int64_t originalSize = 0;
    journal::Ranges saved;
  };
  virtual File& found(const FileId& id, std::int64_t originalSize) = 0;
  // A commit hands over the files it changed (their descriptors), the
  // folders whose names changed, the files it set aside and the moves it
  // leaves for the checkpoint; the run checkpoints when it holds much.
  virtual void committed(std::map<FileId, std::pair<int, std::filesystem::path>> files,
                         const std::set<std::filesystem::path>& folders, std::vector<std::filesystem::path> asides,
                         std::vector<NameMove> moves) = 0;
  // Writes the committed changes into their files, but for the files set
  // aside given; their pages become clean pages.
  virtual void writeCommitted(const std::set<FileId>& setAside) = 0;
  // Drops what the run holds (its settings, moves and pages) and leaves
  // its journal for the playback; why is raised by a checkpoint.
  virtual void leaveForPlayback(std::exception_ptr why) = 0;

 protected:
  SharedJournal() = default;
  ~SharedJournal() = default;
  // The run in force from now (nullptr: none).
  static void setInForce(SharedJournal* run);
};

}  // namespace gallopex
