#pragma once
// The journal's page cache: the 4 KB pages of the record files it keeps,
// the ranges of a file changed or saved, the clean pages kept between the
// transactions of a run, the pages its committed transactions leave for
// the checkpoint, and the blocks a transaction keeps its old bytes in.
//
// Invariants: a page holds the file's bytes as the cache that holds it
// sees them (bytes past the file's end are zeros); a page a transaction
// takes to change leaves the cache it came from; the counts of pages
// follow the pages held and bound the memory. Nothing here touches the
// journal file.

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/cache_page.h"
#include "storage/journal_file_id.h"

namespace gallopex::journal {

using FileId = RollbackJournalFileId;

constexpr std::int64_t kPageBytes = CachePage::kBytes;
// Cached pages of a file: page number -> its kPageBytes bytes.
using Pages = std::unordered_map<std::int64_t, CachePage>;
// Ranges of a file: start -> end.
using Ranges = std::map<std::int64_t, std::int64_t>;

// Puts a page in pages, in place of the one there. True when the page is
// new there.
inline bool putPage(Pages& pages, std::int64_t number, CachePage&& bytes) {
  if (const auto at = pages.find(number); at != pages.end()) {
    at->second = std::move(bytes);
    return false;
  }
  pages.emplace(number, std::move(bytes));
  return true;
}

// Takes page number out of pages, if there, counting it off count.
inline std::optional<CachePage> takePage(Pages& pages, std::int64_t number, std::size_t& count) {
  const auto at = pages.find(number);
  if (at == pages.end()) return std::nullopt;
  CachePage bytes = std::move(at->second);
  pages.erase(at);
  --count;
  return bytes;
}

// Reads page number of fd into a page, as far as the file goes (diskSize);
// the rest of the page is zeros.
CachePage readFromDisk(int fd, const std::filesystem::path& path, std::int64_t diskSize, std::int64_t number);

// Adds [from, to) to ranges, joining the ranges it meets.
inline void joinRange(Ranges& ranges, std::int64_t from, std::int64_t to) {
  // Mostly the range is covered already, or it grows the range before it
  // without reaching the next one.
  if (const auto next = ranges.upper_bound(from); next != ranges.begin()) {
    const auto before = std::prev(next);
    if (before->second >= to) return;
    if (before->second >= from && (next == ranges.end() || next->first > to)) {
      before->second = to;
      return;
    }
  }
  auto first = ranges.lower_bound(from);
  if (first != ranges.begin() && std::prev(first)->second >= from) --first;
  std::int64_t lo = from;
  std::int64_t hi = to;
  auto last = first;
  for (; last != ranges.end() && last->first <= to; ++last) {
    lo = std::min(lo, last->first);
    hi = std::max(hi, last->second);
  }
  ranges.erase(first, last);
  ranges.emplace(lo, hi);
}

// Visits the parts of [from, to) that ranges do not cover, in order:
// visit(start, end).
template <class Visit>
void eachMissingPart(const Ranges& ranges, std::int64_t from, std::int64_t to, Visit visit) {
  std::int64_t at = from;
  auto range = ranges.upper_bound(from);
  if (range != ranges.begin() && std::prev(range)->second > from) at = std::prev(range)->second;
  for (; at < to; ++range) {
    const std::int64_t next = range == ranges.end() ? to : std::min(to, range->first);
    if (next > at) visit(at, next);
    if (range == ranges.end()) break;
    at = std::max(at, range->second);
  }
}

// Writes the changed ranges of a file from its pages, neighbouring ranges
// in one write (the bytes between them taken from the pages when they are
// there); the pages only read for their old bytes do not go out. Returns
// where the last range ends (0 when none).
std::int64_t writeRanges(int fd, const std::filesystem::path& path, const Pages& pages, const Ranges& changed);

// Pages read and not changed, and pages written back, of the files the
// journal keeps (their writes all go through it), with each file's size;
// within a run they pass from one committed transaction to the next. Past
// a cap the pages start again (the sizes stay).
class CleanPages {
 public:
  struct File {
    std::int64_t size = -1;  // -1: not known yet
    Pages pages;
  };

  File& of(const FileId& id) { return files_[id]; }
  const File* find(const FileId& id) const {
    const auto at = files_.find(id);
    return at == files_.end() ? nullptr : &at->second;
  }
  // A page read from the file into the cache.
  const CachePage& add(File& file, std::int64_t number, CachePage&& bytes) {
    if (count_ >= kMaxPages) dropPages();
    ++count_;
    return file.pages.emplace(number, std::move(bytes)).first->second;
  }
  // Takes the page out of the cache, if there, to be changed.
  std::optional<CachePage> take(File& file, std::int64_t number) { return takePage(file.pages, number, count_); }
  // The pages now hold what the file holds, whose size is size: they
  // become its clean pages. pages is left empty.
  void adoptWritten(const FileId& id, std::int64_t size, Pages& pages);
  // Forgets a file (its number may come again with another file).
  void forget(const FileId& id);
  void clear() {
    files_.clear();
    count_ = 0;
  }

 private:
  // Clean pages kept at most, 32 MB.
  static constexpr std::size_t kMaxPages = 8192;
  void dropPages();
  std::map<FileId, File> files_;
  std::size_t count_ = 0;
};

// The changes of a run's committed transactions not in the files yet.
class CommittedPages {
 public:
  struct File {
    std::int64_t size = 0;      // with the changes
    std::int64_t diskSize = 0;  // what the file itself holds
    Pages pages;
    Ranges changed;
  };

  File* find(const FileId& id) {
    if (files_.empty()) return nullptr;
    const auto at = files_.find(id);
    return at == files_.end() ? nullptr : &at->second;
  }
  File& of(const FileId& id) { return files_[id]; }
  void put(File& file, std::int64_t number, CachePage&& bytes) {
    if (putPage(file.pages, number, std::move(bytes))) ++count_;
  }
  // Takes the page out, if there, to be changed in place.
  std::optional<CachePage> take(File& file, std::int64_t number) { return takePage(file.pages, number, count_); }
  std::size_t pageCount() const { return count_; }
  std::map<FileId, File>& files() { return files_; }
  void clear() {
    files_.clear();
    count_ = 0;
  }

 private:
  std::map<FileId, File> files_;
  std::size_t count_ = 0;
};

// The blocks a transaction keeps its own old bytes in: each block never
// moves, so the bytes kept are viewed where they lie.
class OldBytesBlocks {
 public:
  OldBytesBlocks() = default;
  OldBytesBlocks(OldBytesBlocks&&) = default;
  OldBytesBlocks& operator=(OldBytesBlocks&&) = default;
  ~OldBytesBlocks() { release(); }
  // Room for length more bytes, in the last block or a new one.
  std::string& roomFor(std::size_t length);
  // Gives the blocks back to the spare blocks.
  void release();

 private:
  std::vector<std::string> blocks_;
};

// Lets the spare blocks and the cache pages' blocks go (the journal or the
// run ends).
void releaseSpareBlocks();

}  // namespace gallopex::journal
