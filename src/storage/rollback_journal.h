#pragma once
// The transaction of a registration: everything the registration of one
// archive changes below the database folders (record files, files it
// creates, renames or removes), the archive's own move out of ReName/ and
// the settings it stores ("EndDay", "Place-1".."Place-6") is stored whole
// or not at all. ARCHITECTURE.md maps the journal's rooms and the order of
// writes that makes a transaction, a run and a checkpoint safe.
//
// While the transaction is open, a write to a record file of the database
// goes into the page cache (journal_pages.h) instead of the file, and the
// first change of bytes the file already held puts their old bytes into
// the journal file (journal_file.h; within a run those of the run's start,
// the transaction keeping its own in memory); a file created, renamed or removed
// (name_moves.h) is entered before it happens, the journal being made
// durable first; the settings wait in the store (SettingsStore::hold).
// Invariant: no byte reaches a file before the entry that undoes it is
// durable.
//
//   RollbackJournal journal(folder, settings);   // before the first file is opened
//   ... record file writes and reads as usual, removeFile, renameFile ...
//   journal.commit(lastDate);                     // or rollBack(), or nothing: the journal stays

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/journal_file.h"
#include "storage/journal_pages.h"
#include "storage/name_steps.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "storage/shared_journal.h"

namespace gallopex {

class RollbackJournal {
 public:
  // database\umaw_data\statistics.jnl.
  static std::filesystem::path pathIn(const ProgramFolder& folder) { return journal::pathIn(folder); }
  // Plays back a journal left by a registration that did not end
  // (journal_playback.h), restoring the files and the settings (each step
  // on the disk before it is noted undone), then deletes it and syncs its
  // folder. True when there was one to play back. A file error is a
  // runtime error (see storage_errors.h); the journal then stays.
  static bool playBack(const ProgramFolder& folder, SettingsStore& settings);
  // Deletes the files set aside that no journal names any more: those a
  // commit or a checkpoint kept when its journal's removal did not reach the
  // disk (its folder's sync failed), those whose deletion failed, and those
  // left when the program was killed between that removal and their deletion.
  // They are found by one listing of each folder where a registration removes
  // or replaces files: the database folders, and ReName/ (an archive no
  // backup folder takes). They go only while no journal is on the disk (a
  // journal in force is there too), once a sync of the journal's folder has
  // made its absence durable; else they stay, for a playback or the next try.
  static void deleteSetAsideLeftBehind(const ProgramFolder& folder);

  // Plays back a journal left behind, then starts a new one with the
  // settings as they are now (within a run: goes on with the run's
  // journal), holds the settings' writes, and makes it the journal of
  // every record file until commit() or its end.
  RollbackJournal(const ProgramFolder& folder, SettingsStore& settings);
  // Without commit(), nothing more is written: the changes still in the
  // cache are dropped and the journal stays to be played back.
  ~RollbackJournal();
  RollbackJournal(const RollbackJournal&) = delete;
  RollbackJournal& operator=(const RollbackJournal&) = delete;

  // The journal in force, if any.
  static RollbackJournal* active();
  // Whether the journal and the files are synced to the disk at the points
  // that make a registration safe from a power cut (on unless turned off, as the
  // tests do: a killed program needs no sync, only the order of writes).
  static void setSyncToDisk(bool on);

  // How many pages a transaction gathers before it writes them into their
  // files by itself (0: as the program does, 16384 pages, 64 MB, so that
  // an archive of any size keeps its memory bounded; tests take a few).
  static void setFlushPages(std::size_t pages);
  // Makes the journal durable and writes the changed pages into their
  // files (within a run, those its committed transactions left first);
  // a transaction undone later puts back the old bytes it kept.
  void flush();
  // Ends the transaction: flushes, syncs the files, stores endDay as
  // "EndDay" when given with the other settings written meanwhile, and
  // deletes the journal and, once its removal is on the disk, the files
  // set aside (within a run: makes the
  // journal durable, stores the settings and hands the changed pages to
  // the run's checkpoint). A failure leaves the journal to be played back.
  void commit(const std::optional<std::string>& endDay);
  // Ends the transaction undone: drops the cache and plays it back (within
  // a run the earlier transactions of the run stay). Within a run, a step
  // on disk that fails (a disk still full) leaves the whole run to the
  // playback of the next press or start: the transaction is undone in
  // memory all the same, the run's settings are dropped, and the error is
  // raised.
  void rollBack();

  // How a registration inside the journal failed: not at all, by a full or
  // failing disk (the run stops there), or otherwise (the archive is set
  // aside undone). A storage failure raised while the transaction is open
  // (storage_errors.h) counts as one without being noted here.
  enum class Failure { None, Storage, Other };
  void fail(Failure failure);
  Failure failure() const;

  // ---- used by the name moves (name_moves.h) ----
  // Moves an existing file aside under a free name, to be deleted with the
  // commit or put back by the playback.
  void setAside(const std::filesystem::path& path);
  // Renames from to to, setting a file of that name aside first.
  void rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // The moves in order, each as rename() or setAside() makes it, their
  // entries made durable with one sync.
  void moveAll(const std::vector<NameMove>& moves);
  // Within a run: the move is made by the run's checkpoint, with the
  // other moves waiting there, unless this transaction is undone; until
  // then the file stays where it is. Outside a run: moveAll() at once.
  void moveAtCheckpoint(NameMove move);
  // The moves this transaction leaves for the run's checkpoint.
  const std::vector<NameMove>& movesAtCheckpoint() const { return atCheckpoint_; }
  // Enters a file about to be created (removed by the playback).
  void beforeCreate(const std::filesystem::path& path);

  // ---- used by RecordFile ----
  using FileId = RollbackJournalFileId;
  // Before a record file is opened for writing: a file of the journal's
  // folders that does not exist yet is entered as created.
  void beforeOpenForWriting(const std::filesystem::path& path);
  // A write of bytes at offset into the file (fd is the writer's
  // descriptor); false when the file is not one the journal keeps, and the
  // writer writes it itself.
  bool write(const FileId& id, int fd, const std::filesystem::path& path, std::int64_t offset, std::string_view bytes);
  // Reads bytes.size() bytes at offset of a file the journal keeps, with
  // its cached changes, through the journal's pages (a page read once is
  // not read again in the transaction), and returns how many the file
  // holds there; nothing when the file is not one it keeps, and the reader
  // reads it itself.
  std::optional<std::size_t> read(const FileId& id, int fd, const std::filesystem::path& path, std::int64_t offset,
                                  std::string& bytes);
  // The file's size with its cached changes, when the journal keeps it.
  std::optional<std::int64_t> size(const FileId& id) const;

 private:
  // A file this transaction changed.
  struct Tracked {
    std::uint32_t entry = 0;          // number of its file entry
    std::filesystem::path path;
    int fd = -1;                      // the journal's own descriptor
    std::int64_t originalSize = 0;    // -1: created in the transaction
    std::int64_t size = 0;            // with the cached changes
    std::int64_t diskSize = 0;        // what the file itself holds
    journal::Pages dirty;
    journal::Ranges saved;            // ranges whose old bytes it took
    journal::Ranges changed;          // ranges the writes changed
    // Within a run: the old bytes of what this transaction changed (offset
    // and bytes, kept in blocks), the file's size when the run found it
    // (-1: created in the run), and the ranges whose old bytes of the run's
    // start are in the journal.
    std::vector<std::pair<std::int64_t, std::string_view>> undo;
    journal::OldBytesBlocks undoBytes;
    // The pages it took from the run's committed pages to change in place:
    // its old bytes turn them back into the run's should it be undone.
    std::vector<std::int64_t> borrowed;
    std::int64_t runOriginalSize = 0;
    journal::Ranges* runSaved = nullptr;
  };
  // The caches that may hold pages of a file, found once for each read or
  // write: this transaction's, the run's committed pages and the clean
  // pages (nullptr when none).
  struct FileCaches {
    Tracked* tracked = nullptr;
    journal::CommittedPages::File* committed = nullptr;
    journal::CleanPages::File* clean = nullptr;
  };

  bool keeps(const std::filesystem::path& path) const;
  FileCaches cachesOf(const FileId& id);
  // The file's size with its cached changes, and what the file itself holds.
  std::pair<std::int64_t, std::int64_t> sizesOf(const FileCaches& caches, int fd, const std::filesystem::path& path);
  // Visits the bytes [offset, end) of the file as it is now, a page's piece
  // at a time: visit(place in the range, bytes, length), until it says false.
  template <class Visit>
  bool eachPiece(const FileCaches& caches, int fd, const std::filesystem::path& path, std::int64_t diskSize,
                 std::int64_t offset, std::int64_t end, Visit visit);
  // Whether the file holds these bytes at offset already (its cached
  // changes included).
  bool holdsAlready(const FileCaches& caches, int fd, const std::filesystem::path& path, std::int64_t offset,
                    std::string_view bytes);
  Tracked& track(const FileId& id, int fd, const std::filesystem::path& path);
  std::uint32_t addFileEntry(const std::filesystem::path& path, std::int64_t originalSize);
  void saveOldBytes(Tracked& t, const FileCaches& caches, std::int64_t from, std::int64_t to);
  // Page number of the file to change, taken into the transaction's pages.
  CachePage& page(Tracked& t, const FileCaches& caches, std::int64_t number);
  // Page number of the file as it is now (changes included), from the
  // cache or read into it; bytes beyond diskSize are zeros.
  const CachePage& readPage(const FileCaches& caches, int fd, const std::filesystem::path& path,
                            std::int64_t diskSize, std::int64_t number);
  // Puts the pages taken from the run back as the run committed them.
  void giveBackBorrowed();
  // Files created, renamed or removed in this folder.
  void namesChangeIn(const std::filesystem::path& folder);
  std::string relativePath(const std::filesystem::path& path) const;
  void close();

  ProgramFolder folder_;
  SettingsStore& settings_;
  SharedJournal* run_ = nullptr;  // the run this transaction belongs to
  journal::CommittedPages* runCommitted_ = nullptr;  // the run's committed pages
  std::filesystem::path path_;
  // The journal file: its own, or the run's.
  journal::JournalFile ownFile_;
  journal::JournalFile* file_ = &ownFile_;
  bool ended_ = false;  // committed, rolled back or closed
  std::set<std::filesystem::path> namedFolders_;  // folders whose names changed
  // Within a run, what undoes this transaction without the journal: the
  // files created, set aside and renamed (type as in the journal, from,
  // to), whether pages reached the files, and the settings of its start.
  std::vector<journal::NameStep> changes_;
  bool flushed_ = false;  // pages of it reached the files
  std::size_t gatheredPages_ = 0;  // pages taken into it since its last flush
  std::optional<std::string> startEndDay_;
  journal::StartKeys startKeys_;
  // The moves it hands to its run's checkpoint with its commit.
  std::vector<NameMove> atCheckpoint_;
  std::set<std::filesystem::path> folders_;  // the folders whose files it keeps
  std::int64_t segmentStart_ = 0;  // where this transaction's header stands
  std::string scratch_;   // an entry's payload while it is made
  bool heldSettings_ = false;  // the settings wait for the commit
  Failure failure_ = Failure::None;
  std::uint64_t storageFailuresAtStart_ = 0;  // storage failures raised before it
  std::vector<std::filesystem::path> asides_;      // removed files, deleted with the commit
  std::map<FileId, Tracked> files_;
  // The clean pages: its own, or the run's, which a commit hands on to
  // the run's next transaction (else they are dropped).
  journal::CleanPages ownClean_;
  journal::CleanPages* clean_ = &ownClean_;
  bool passCleanPages_ = false;
  // Files it does not keep, which their writers write and their readers
  // read themselves.
  std::set<FileId> writtenDirectly_;
  std::set<FileId> readDirectly_;
  std::map<std::string, std::uint32_t> created_;  // relative path -> file entry
};

}  // namespace gallopex
