#pragma once
// The rollback journal of a statistics pass. The pass changes the
// statistics and horse-work files (database\seiw_data\ and
// database\umaw_data\: the course and odds statistics, the horse-work file
// and its indexes) only through it. While the journal is open, a write to
// one of those files goes into a cache of 4 KB pages instead of the file,
// and the first change of bytes that the file already held puts their old
// bytes into the journal. flush() first makes the journal durable (written
// and synced) and only then writes the changed pages into their files, so
// that nothing on disk changes before its old bytes are safe. commit()
// syncs the files, stores "EndDay", and deletes the journal.
//
// A journal found later (the program was killed, the machine lost power,
// the pass failed) is played back: each file gets back the bytes it had
// when the pass began, a file the pass created is removed, and "EndDay"
// takes its value of then. The pass is then as if it had never run.
//
// The journal file (database\umaw_data\statistics.jnl) holds a header with
// the "EndDay" of the start of the pass, then entries, each with its
// length and a checksum; a torn last entry ends the journal there (what it
// covers had not been written yet).
//
//   RollbackJournal journal(folder, settings);   // before the pass opens its files
//   ... record file writes and reads as usual ...
//   journal.commit(lastDate);                     // or nothing: the journal stays

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "storage/program_folder.h"
#include "storage/settings_store.h"

namespace gallopex {

struct RollbackJournalFileId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const RollbackJournalFileId&) const = default;
};

class RollbackJournal {
 public:
  static constexpr std::int64_t kPageBytes = 4096;

  // database\umaw_data\statistics.jnl.
  static std::filesystem::path pathIn(const ProgramFolder& folder);
  // Plays back a journal left by a pass that did not end, restoring the
  // files and "EndDay", then deletes it. True when there was one to play
  // back. A file error is vb error 75 (the journal then stays).
  static bool playBack(const ProgramFolder& folder, SettingsStore& settings);

  // Starts the journal of a pass, with the "EndDay" the settings hold now,
  // and makes it the journal of every record file until commit() or its end.
  RollbackJournal(const ProgramFolder& folder, SettingsStore& settings);
  // Without commit(), nothing more is written: the changes still in the
  // cache are dropped and the journal stays to be played back.
  ~RollbackJournal();
  RollbackJournal(const RollbackJournal&) = delete;
  RollbackJournal& operator=(const RollbackJournal&) = delete;

  // The journal in force, if any.
  static RollbackJournal* active();
  // Whether the journal and the files are synced to the disk at the points
  // that make a pass safe from a power cut (on unless turned off, as the
  // tests do: a killed program needs no sync, only the order of writes).
  static void setSyncToDisk(bool on);

  // Makes the journal durable and writes the changed pages into their files.
  void flush();
  // Ends the pass: flushes, syncs the files, stores endDay as "EndDay" when
  // given, and deletes the journal.
  void commit(const std::optional<std::string>& endDay);
  // Ends the pass undone: drops the cache and plays the journal back.
  void rollBack();

  // ---- used by RecordFile ----
  using FileId = RollbackJournalFileId;
  // Before a record file is opened for writing: a file of the journal's
  // folders that does not exist yet is entered as created by the pass.
  void beforeOpenForWriting(const std::filesystem::path& path);
  // A write of bytes at offset into the file (fd is the writer's
  // descriptor); false when the file is not one the journal keeps, and the
  // writer writes it itself.
  bool write(const FileId& id, int fd, const std::filesystem::path& path, std::int64_t offset, std::string_view bytes);
  // Lays the cached pages over bytes read from offset (got of them came
  // from the file) and returns how many the file now holds there.
  std::size_t overlay(const FileId& id, std::int64_t offset, std::string& bytes, std::size_t got) const;
  // The file's size with its cached changes, when the journal keeps it.
  std::optional<std::int64_t> size(const FileId& id) const;

 private:
  struct Tracked {
    std::uint32_t entry = 0;          // number of its file entry
    std::filesystem::path path;
    int fd = -1;                      // the journal's own descriptor
    std::int64_t originalSize = 0;    // -1: created by the pass
    std::int64_t size = 0;            // with the cached changes
    std::map<std::int64_t, std::string> dirty;        // page number -> page bytes
    std::map<std::int64_t, std::int64_t> saved;       // ranges whose old bytes are in the journal: start -> end
  };

  bool keeps(const std::filesystem::path& path) const;
  Tracked& track(const FileId& id, int fd, const std::filesystem::path& path);
  std::uint32_t addFileEntry(const std::filesystem::path& path, std::int64_t originalSize);
  void saveOldBytes(Tracked& t, std::int64_t from, std::int64_t to);
  std::string& page(Tracked& t, std::int64_t number);
  void append(char type, std::string_view payload);
  std::string relativePath(const std::filesystem::path& path) const;
  void close();

  ProgramFolder folder_;
  SettingsStore& settings_;
  std::filesystem::path path_;
  std::set<std::filesystem::path> folders_;  // the folders whose files it keeps
  int fd_ = -1;
  std::int64_t end_ = 0;  // where the next entry goes
  std::uint32_t fileEntries_ = 0;
  bool unsynced_ = false;  // entries written since the last sync
  bool durable_ = false;   // synced at least once
  std::map<FileId, Tracked> files_;
  std::set<FileId> passedOn_;                     // files it does not keep
  std::map<std::string, std::uint32_t> created_;  // relative path -> file entry
};

}  // namespace gallopex
