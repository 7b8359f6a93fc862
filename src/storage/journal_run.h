#pragma once
// The run of the data button's registration phase: the transactions of
// its archives share one journal file, and what need not be seen before
// the run's end waits for its checkpoint: the changed pages (each written
// once, however many transactions changed it), the settings (held from
// the start of its journal), the moves of files nothing reads again, and
// the sync of every file changed. The checkpoint makes the moves, makes
// the journal durable, writes the pages, syncs the files and folders,
// saves the settings and deletes the journal, then, its removal on the
// disk, the files set aside.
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
#include "storage/name_steps.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "storage/shared_journal.h"

namespace gallopex {

class JournalRun final : public SharedJournal {
 public:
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
  // the journal and then, once its removal is on the disk, the files set
  // aside. When that fails, the run's transactions are played back at
  // once (or, when that fails too, left for the next press) and the error
  // is raised. A run taken back so (or left to the playback by a roll-back
  // that failed) is never checkpointed: the error is raised again.
  void checkpoint();
  // The moves the committed transactions left for the checkpoint.
  const std::vector<NameMove>& movesWaiting() const { return moves_; }

  // ---- for the run's transactions (shared_journal.h) ----
  journal::JournalFile& journal() override { return journal_; }
  void holdSettings() override;
  journal::CleanPages& cleanPages() override { return clean_; }
  journal::CommittedPages& committedPages() override { return committed_; }
  File& found(const FileId& id, std::int64_t originalSize) override;
  void committed(std::map<FileId, std::pair<int, std::filesystem::path>> files,
                 const std::set<std::filesystem::path>& folders, std::vector<std::filesystem::path> asides,
                 std::vector<NameMove> moves) override;
  void writeCommitted(const std::set<FileId>& setAside) override;
  void leaveForPlayback(std::exception_ptr why) override;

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
