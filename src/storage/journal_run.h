#pragma once
// The run of the data button's registration phase: the transactions of
// its archives share one journal file, and what need not be seen before
// the run's end waits for its checkpoint: the changed pages (each written
// once, however many transactions changed it), the settings (held from
// the start of its journal), the moves of files nothing reads again, and
// the sync of every file changed. The checkpoint makes the moves, makes
// the journal durable, writes the pages, syncs the files and folders,
// saves the settings and deletes the journal, then the files set aside.
//
// Invariants: the journal is durable before any page reaches a file; the
// journal holds the old bytes of the run's start, each once; a run whose
// checkpoint failed, or whose transaction could not be undone, is never
// checkpointed: it is played back at once or at the next press or start.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "storage/journal_file.h"
#include "storage/journal_pages.h"
#include "storage/name_moves.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"

namespace gallopex {

class JournalRun {
 public:
  using FileId = RollbackJournalFileId;

  JournalRun(const ProgramFolder& folder, SettingsStore& settings);
  ~JournalRun();
  JournalRun(const JournalRun&) = delete;
  JournalRun& operator=(const JournalRun&) = delete;

  static JournalRun* active();
  // How many files waiting for their sync make a commit checkpoint the
  // run (0: as the program does, 128; tests take 1, a checkpoint per
  // archive). A commit also checkpoints the run when the journal has
  // grown to 16 MB or the committed pages to 64 MB.
  static void setCheckpointFiles(std::size_t files);
  // Syncs every file and folder the run's transactions changed, deletes
  // the journal and then the files set aside. When that fails, the run's
  // transactions are played back at once (or, when that fails too, left
  // for the next press) and the error is raised. A run taken back so (or
  // left to the playback by a roll-back that failed) is never
  // checkpointed: the error is raised again.
  void checkpoint();

  // ---- for the run's transactions (RollbackJournal) ----
  // The journal file they share; closed until a transaction starts it.
  journal::JournalFile& journal() { return journal_; }
  bool journalOpen() const { return journal_.fd >= 0; }
  // The settings wait from the start of the journal to the checkpoint.
  void holdSettings();
  // The clean pages passed from one committed transaction to the next.
  journal::CleanPages& cleanPages() { return clean_; }
  // The changes of the committed transactions not in the files yet.
  journal::CommittedPages& committedPages() { return committed_; }
  // A file a transaction changes: its size when the run found it (-1:
  // created in the run) and the ranges whose old bytes of the run's start
  // the journal holds.
  struct File {
    std::int64_t originalSize = 0;
    journal::Ranges saved;
  };
  File& found(const FileId& id, std::int64_t originalSize);
  // A commit hands over the files it changed (their descriptors), the
  // folders whose names changed, the files it set aside and the moves it
  // leaves for the checkpoint; the run checkpoints when it holds much.
  void committed(std::map<FileId, std::pair<int, std::filesystem::path>> files,
                 const std::set<std::filesystem::path>& folders, std::vector<std::filesystem::path> asides,
                 std::vector<NameMove> moves);
  // Writes the committed changes into their files, but for the files set
  // aside given; their pages become clean pages.
  void writeCommitted(const std::set<FileId>& setAside);
  // The moves the committed transactions left for the checkpoint.
  const std::vector<NameMove>& movesWaiting() const { return moves_; }
  // Drops what the run holds (its settings, moves and pages) and leaves
  // its journal for the playback; why is raised by a checkpoint.
  void leaveForPlayback(std::exception_ptr why);

 private:
  bool full() const;
  // The files the run's transactions set aside, deleted by its checkpoint.
  std::set<FileId> setAsideFiles() const;
  // Makes the moves waiting, as one transaction of the run.
  void makeMoves();
  void undo();
  void releaseSettings(bool save);
  void closeFiles();

  ProgramFolder folder_;
  SettingsStore& settings_;
  journal::JournalFile journal_;
  bool heldSettings_ = false;
  std::vector<NameMove> moves_;
  bool checkpointing_ = false;
  std::exception_ptr takenBack_;
  // The files changed, waiting for their sync: descriptor and path.
  std::map<FileId, std::pair<int, std::filesystem::path>> toSync_;
  std::map<FileId, File> files_;
  journal::CommittedPages committed_;
  journal::CleanPages clean_;
  std::set<std::filesystem::path> folders_;
  std::vector<std::filesystem::path> asides_;
};

}  // namespace gallopex
