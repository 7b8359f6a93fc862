#pragma once
// A random-access file of fixed-length records numbered from 1. Each use
// opens the file, reads or writes what it needs and closes it again; within
// a FileScope a file opened for reading stays open for the scope. While
// the journal of a registration is open, writes go through it (see
// rollback_journal.h) and reads and sizes see them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "storage/journal_file_id.h"
#include "storage/record.h"

namespace gallopex {

class RecordFile {
 public:
  // Opens for reading only; a missing file is error 53 (it is never created).
  static RecordFile openForReading(const std::filesystem::path& path, int recordLength);
  // Opens for reading and writing; a missing file is created empty.
  static RecordFile openForWriting(const std::filesystem::path& path, int recordLength);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  int recordLength() const { return length_; }
  const std::filesystem::path& path() const { return path_; }
  std::int64_t sizeInBytes() const;
  // Whole records in the file.
  std::int32_t recordCount() const;
  // The number a new record is appended at: (bytes / record length,
  // rounded half to even) + 1.
  std::int32_t appendNumber() const;

  // Reads record n (from 1) into out (resized to the record length). A
  // record beyond the end is zero-filled; returns whether it was all there.
  bool read(std::int32_t n, std::string& out) const;
  // Writes record n; beyond the end the file grows (any gap is zero-filled).
  void write(std::int32_t n, std::string_view bytes);

  template <class Layout> bool read(std::int32_t n, Record<Layout>& r) const { return read(n, r.bytes()); }
  template <class Layout> void write(std::int32_t n, const Record<Layout>& r) { write(n, r.bytes()); }

  void close();

 private:
  RecordFile(std::filesystem::path path, int fd, int recordLength, bool ownsFd = true);
  // The file's identity for the journal of a registration (looked up once).
  const RollbackJournalFileId& journalId() const;
  std::filesystem::path path_;
  int fd_ = -1;
  int length_ = 0;
  bool ownsFd_ = true;  // false: a descriptor the FileScope in force closes
  mutable std::optional<RollbackJournalFileId> journalId_;
};

// Whether a record file exists and holds at least one whole record.
bool hasRecord(const std::filesystem::path& path, int recordLength);

// For tests that stop the program in the middle of its writes: hook is
// called before every write that reaches a record file (a record written
// at once, pages written back from the journal, old bytes or a rename
// played back from it) and may throw. An empty hook removes it.
void setRecordWriteHook(std::function<void()> hook);
// For benchmarks that measure the reads a step makes: hook is told of every
// record read (the file, the byte offset, the record length). An empty hook
// removes it.
void setRecordReadHook(std::function<void(const std::filesystem::path&, std::int64_t, int)> hook);

namespace detail {
void beforeRecordWrite();
}

}  // namespace gallopex
