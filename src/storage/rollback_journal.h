#pragma once
// The rollback journal of a registration: everything the registration of
// one archive changes below the database folders (record files, files it
// creates, renames or removes), the archive's own move out of ReName/ and
// the settings it stores ("EndDay", "Place-1".."Place-6") is one
// transaction, stored whole or not at all.
//
// While the journal is open, a write to a record file of the database
// goes into a cache of 4 KB pages instead of the file, and the first
// change of bytes that the file already held puts their old bytes into the
// journal; a file created, renamed or removed (set aside under a free name
// until the end) is entered before it happens, the journal being made
// durable first; the settings wait in the store (SettingsStore::hold).
// commit() makes the journal durable (one sync), writes the changed pages
// into their files, syncs them, saves the settings, deletes the journal
// and the files set aside.
//
// A journal found later (the program was killed, the machine lost power,
// the registration failed) is played back: each file gets back the bytes
// it had at the start, renames and removals are undone in reverse order, a
// file created is removed, and the settings take their values of then. A
// playback that is cut short notes how far it came in the journal, and the
// next playback goes on from there.
//
// The journal file (database\umaw_data\statistics.jnl) holds a header with
// the "EndDay" of the start, then entries, each with its length and a
// checksum; a torn last entry ends the journal there (what it covers had
// not happened yet).
//
// Within a JournalRun (the registration phase of the data button) the
// transactions of the archives follow one another in one journal file,
// each from a header of its own: a commit hands the changed pages to the
// run, where the next transactions read them, and leaves what need not
// be seen before the run's end for its checkpoint: the settings (held by
// the run from the start of its journal) and the moves of files nothing
// reads again (an archive filed once registered). The checkpoint makes
// those moves, makes the journal durable, writes the pages into the files
// (each page once, however many transactions changed it, and none of a
// file set aside), syncs the files, saves the settings and deletes the
// journal. The journal then needs the old bytes of the run's start alone,
// each once; a transaction keeps its own old bytes in memory, and
// rollBack() undoes it alone from them. A playback undoes the whole run,
// the last transaction first, and gives the settings the values of the
// run's start. So the journal is synced once a checkpoint and before each
// rename or removal made at once (those made together, once), and a run
// syncs each file it changed once; a power cut before the checkpoint
// undoes the run, whose archives then wait in ReName/ for the next press.
//
//   RollbackJournal journal(folder, settings);   // before the first file is opened
//   ... record file writes and reads as usual, removeFile, renameFile ...
//   journal.commit(lastDate);                     // or rollBack(), or nothing: the journal stays

#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/cache_page.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"

namespace gallopex {

struct RollbackJournalFileId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const RollbackJournalFileId&) const = default;
};

class JournalRun;

// A change of a file's name: from is renamed to to, or removed (set aside
// until the end) when to is empty.
struct NameMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

class RollbackJournal {
 public:
  static constexpr std::int64_t kPageBytes = 4096;
  // Cached pages of a file: page number -> its kPageBytes bytes.
  using Pages = std::unordered_map<std::int64_t, CachePage>;

  // database\umaw_data\statistics.jnl.
  static std::filesystem::path pathIn(const ProgramFolder& folder);
  // Plays back a journal left by a registration that did not end,
  // restoring the files and the settings, then deletes it. True when there
  // was one to play back. A file error is a runtime error (see
  // storage_errors.h); the journal then stays.
  static bool playBack(const ProgramFolder& folder, SettingsStore& settings);

  // Plays back a journal left behind, then starts a new one with the
  // settings as they are now, holds the settings' writes, and makes it the
  // journal of every record file until commit() or its end.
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

  // Makes the journal durable and writes the changed pages into their
  // files (within a run, those its committed transactions left first).
  void flush();
  // Ends the transaction: flushes, syncs the files, stores endDay as
  // "EndDay" when given with the other settings written meanwhile, and
  // deletes the journal and the files set aside (within a run: makes the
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
  // aside undone). A storage failure is noted by the storage itself.
  enum class Failure { None, Storage, Other };
  void fail(Failure failure);
  Failure failure() const { return failure_; }

  // ---- used by removeFile, renameFile and copyFile ----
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
  // Whether a move waiting for the checkpoint takes the file at path
  // away, or brings a file to path.
  static bool leaving(const std::filesystem::path& path);
  static bool arriving(const std::filesystem::path& path);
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
  struct Tracked {
    std::uint32_t entry = 0;          // number of its file entry
    std::filesystem::path path;
    int fd = -1;                      // the journal's own descriptor
    std::int64_t originalSize = 0;    // -1: created in the transaction
    std::int64_t size = 0;            // with the cached changes
    std::int64_t diskSize = 0;        // what the file itself holds
    Pages dirty;
    std::map<std::int64_t, std::int64_t> saved;       // ranges whose old bytes are in the journal: start -> end
    std::map<std::int64_t, std::int64_t> changed;     // ranges the writes changed: start -> end
    // Within a run: the old bytes of what this transaction changed (offset
    // and bytes, kept in blocks), the file's size when the run found it
    // (-1: created in the run), and the ranges whose old bytes of the run's
    // start are in the journal.
    std::vector<std::pair<std::int64_t, std::string_view>> undo;
    std::vector<std::string> undoBytes;
    // The pages it took from the run's committed pages to change in place:
    // its old bytes turn them back into the run's should it be undone.
    std::vector<std::int64_t> borrowed;
    std::int64_t runOriginalSize = 0;
    std::map<std::int64_t, std::int64_t>* runSaved = nullptr;
  };

  bool keeps(const std::filesystem::path& path) const;
  // Where the journal holds a file's bytes, found once for each read or write.
  struct Held;
  Held heldOf(const FileId& id);
  // The file's size with its cached changes, and what the file itself holds.
  std::pair<std::int64_t, std::int64_t> sizesOf(const Held& held, int fd, const std::filesystem::path& path);
  // Visits the bytes [offset, end) of the file as it is now, a page's piece
  // at a time: visit(place in the range, bytes, length), until it says false.
  template <class Visit>
  bool eachPiece(const Held& held, int fd, const std::filesystem::path& path, std::int64_t diskSize,
                 std::int64_t offset, std::int64_t end, Visit visit);
  // Whether the file holds these bytes at offset already (its cached
  // changes included).
  bool holdsAlready(const Held& held, int fd, const std::filesystem::path& path, std::int64_t offset,
                    std::string_view bytes);
  // Makes the entries written so far durable (before a step on disk that
  // they must cover).
  void makeDurable();
  Tracked& track(const FileId& id, int fd, const std::filesystem::path& path);
  std::uint32_t addFileEntry(const std::filesystem::path& path, std::int64_t originalSize);
  void saveOldBytes(Tracked& t, const Held& held, std::int64_t from, std::int64_t to);
  CachePage& page(Tracked& t, const Held& held, std::int64_t number);
  // Page number of the file as it is now (changes included), from the
  // cache or read into it; bytes beyond diskSize are zeros.
  const CachePage& readPage(const Held& held, int fd, const std::filesystem::path& path, std::int64_t diskSize,
                              std::int64_t number);
  void dropCleanPages();
  // Puts the pages taken from the run back as the run committed them.
  void giveBackBorrowed();
  // Makes pages clean pages of the file, whose size is size (past the cap
  // the clean pages start again); pages is left empty.
  struct CleanFile;
  static void keepClean(std::map<FileId, CleanFile>& clean, std::size_t& cleanPages, const FileId& id,
                        std::int64_t size, Pages& pages);
  // Files created, renamed or removed in this folder.
  void namesChangeIn(const std::filesystem::path& folder);
  void append(char type, std::string_view payload);
  // Writes the entries gathered since the last write at the journal's end.
  void writePending();
  std::string relativePath(const std::filesystem::path& path) const;
  void close();

  ProgramFolder folder_;
  SettingsStore& settings_;
  JournalRun* run_ = nullptr;  // the run this transaction belongs to
  std::filesystem::path path_;
  std::set<std::filesystem::path> namedFolders_;  // folders whose names changed
  // Within a run, what undoes this transaction without the journal: the
  // files created, set aside and renamed (type as in the journal, from,
  // to), whether pages reached the files, and the settings of its start.
  struct NameChange {
    char type = 0;
    std::filesystem::path from;
    std::filesystem::path to;
  };
  std::vector<NameChange> changes_;
  // The moves it hands to its run's checkpoint with its commit.
  std::vector<NameMove> atCheckpoint_;
  bool flushed_ = false;
  std::optional<std::string> startEndDay_;
  std::vector<std::pair<std::string, std::optional<std::string>>> startKeys_;
  std::set<std::filesystem::path> folders_;  // the folders whose files it keeps
  int fd_ = -1;
  std::int64_t end_ = 0;  // where the next entry goes
  std::int64_t segmentStart_ = 0;  // where this transaction's header stands
  std::string pending_;   // entries not written yet
  std::string scratch_;   // an entry's payload while it is made
  static constexpr std::size_t kPendingBytes = 1 << 20;
  std::uint32_t fileEntries_ = 0;
  bool unsynced_ = false;  // entries written since the last sync
  bool folderSynced_ = false;  // the journal's folder synced since it was created
  bool heldSettings_ = false;  // the settings wait for the commit
  Failure failure_ = Failure::None;
  std::uint32_t asideCount_ = 0;
  std::vector<std::filesystem::path> asides_;      // removed files, deleted with the commit
  std::map<FileId, Tracked> files_;
  std::set<FileId> passedOn_;                     // files it does not keep
  // Pages read and not changed, and pages written back, of files it keeps
  // (their writes all go through it): file -> size, page number -> bytes.
  // Within a run they pass from one committed transaction to the next.
  struct CleanFile {
    std::int64_t size = -1;
    Pages pages;
  };
  std::map<FileId, CleanFile> clean_;
  std::size_t cleanPages_ = 0;
  bool passCleanPages_ = false;  // a commit within a run hands them on
  std::set<FileId> readsPassedOn_;  // files read that it does not keep
  std::map<std::string, std::uint32_t> created_;  // relative path -> file entry

  friend class JournalRun;
};

// The registration phase of a run of the data button: the transactions of
// its archives share one journal, and the files they changed are synced
// once, by checkpoint() (also done by a commit when the journal has grown
// large or holds many files). Without a checkpoint the journal stays, to be
// played back by the next press or start.
class JournalRun {
 public:
  JournalRun(const ProgramFolder& folder, SettingsStore& settings);
  ~JournalRun();
  JournalRun(const JournalRun&) = delete;
  JournalRun& operator=(const JournalRun&) = delete;

  static JournalRun* active();
  // How many files waiting for their sync make a commit checkpoint the
  // run (0: as the program does; tests take 1, a checkpoint per archive).
  static void setCheckpointFiles(std::size_t files);
  // Syncs every file and folder the run's transactions changed, deletes
  // the journal and then the files set aside. When that fails, the run's
  // transactions are played back at once (or, when that fails too, left
  // for the next press) and the error is raised. A run taken back so (or
  // left to the playback by a roll-back that failed) is never
  // checkpointed: the error is raised again.
  void checkpoint();

 private:
  friend class RollbackJournal;
  // A commit hands over the files it changed (their descriptors), the
  // folders whose names changed and the files it set aside.
  void committed(std::map<RollbackJournalFileId, std::pair<int, std::filesystem::path>> files,
                 const std::set<std::filesystem::path>& folders, std::vector<std::filesystem::path> asides,
                 std::vector<NameMove> moves);
  // Whether the run holds so much that it checkpoints now.
  bool full() const;
  // The files the run's transactions set aside, deleted by its checkpoint.
  std::set<RollbackJournalFileId> setAsideFiles() const;
  void undo();
  // Drops what the run holds (its settings, moves and pages) and leaves
  // its journal for the playback; why is raised by a checkpoint.
  void leaveForPlayback(std::exception_ptr why);
  std::exception_ptr takenBack_;
  void closeFiles();

  ProgramFolder folder_;
  SettingsStore& settings_;
  std::filesystem::path path_;
  int fd_ = -1;  // the journal, while it holds transactions
  std::int64_t end_ = 0;
  bool folderSynced_ = false;
  bool journalUnsynced_ = false;  // entries written since the journal's last sync
  std::uint32_t fileEntries_ = 0;
  std::uint32_t asideCount_ = 0;
  // The settings wait from the start of the journal to the checkpoint.
  bool heldSettings_ = false;
  // The moves its committed transactions left for the checkpoint.
  std::vector<NameMove> moves_;
  bool checkpointing_ = false;
  // Makes the moves waiting, as one transaction of the run.
  void makeMoves();
  void releaseSettings(bool save);
  std::map<RollbackJournalFileId, std::pair<int, std::filesystem::path>> unsynced_;
  // Each file the run's transactions changed: its size when the run found
  // it (-1: created) and the ranges whose old bytes the journal holds.
  struct RunFile {
    std::int64_t originalSize = 0;
    std::map<std::int64_t, std::int64_t> saved;
  };
  std::map<RollbackJournalFileId, RunFile> files_;
  // The changes of its committed transactions not in the files yet: the
  // checkpoint writes them, each page once however many archives changed
  // it, and none of a file set aside (deleted with the checkpoint).
  struct Committed {
    std::int64_t size = 0;      // with the changes
    std::int64_t diskSize = 0;  // what the file itself holds
    RollbackJournal::Pages pages;
    std::map<std::int64_t, std::int64_t> changed;  // start -> end
  };
  std::map<RollbackJournalFileId, Committed> committed_;
  std::size_t committedPages_ = 0;
  Committed* committedOf(const RollbackJournalFileId& id);
  // Writes the committed changes into their files, but for the files set
  // aside given; their pages become clean pages.
  void writeCommitted(const std::set<RollbackJournalFileId>& setAside,
                      std::map<RollbackJournalFileId, RollbackJournal::CleanFile>& clean, std::size_t& cleanPages);
  // The clean pages the last commit handed on.
  std::map<RollbackJournalFileId, RollbackJournal::CleanFile> clean_;
  std::size_t cleanPages_ = 0;
  std::set<std::filesystem::path> folders_;
  std::vector<std::filesystem::path> asides_;
};

// Removes a file; while a journal is in force it is set aside instead, to
// come back if the registration is undone. A missing file is no error.
void removeFile(const std::filesystem::path& path);
// Renames a file, replacing a file of the new name (set aside the same way).
void renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The moves in order, as renameFile() and removeFile() make them; while a
// journal is in force, one sync of it covers them all.
void moveFiles(const std::vector<NameMove>& moves);
// A move of a file that nothing reads again before the registration is
// stored for good: within a run of the data button it waits for the
// run's checkpoint (see RollbackJournal::moveAtCheckpoint), else it is
// made at once, as moveFiles() makes it.
void moveWhenStored(const NameMove& move);
// Whether the file at path is still there for the registration: there,
// and not waiting to be moved away at the checkpoint.
bool stillThere(const std::filesystem::path& path);
// Whether the name is taken: a file is there, or a move waiting for the
// checkpoint brings one.
bool nameTaken(const std::filesystem::path& path);
// Copies a file over any file of the new name, as part of the journal's
// transaction when one is in force.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace gallopex
