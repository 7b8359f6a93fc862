#include "storage/journal_pages.h"

#include <algorithm>
#include <cstring>

#include "storage/journal_io.h"
#include "storage/record_file.h"

namespace gallopex::journal {

namespace fs = std::filesystem;

CachePage readFromDisk(int fd, const fs::path& path, std::int64_t diskSize, std::int64_t number) {
  CachePage bytes;
  // A page past the end of the file holds nothing to read.
  const std::int64_t start = number * kPageBytes;
  const std::size_t got = start < diskSize ? readAt(fd, bytes.data(), bytes.size(), start, path) : 0;
  std::memset(bytes.data() + got, 0, bytes.size() - got);
  return bytes;
}

namespace {
// Changed ranges this close together go out in one write, the bytes
// between them taken from the cached pages.
constexpr std::int64_t kWriteGapBytes = 1024;
}  // namespace

std::int64_t writeRanges(int fd, const fs::path& path, const Pages& pages, const Ranges& changed) {
  const auto cached = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t p = from / kPageBytes; p * kPageBytes < to; ++p)
      if (!pages.contains(p)) return false;
    return true;
  };
  std::int64_t last = 0;
  std::vector<iovec> pieces;
  for (auto range = changed.begin(); range != changed.end();) {
    const std::int64_t from = range->first;
    std::int64_t to = range->second;
    for (++range; range != changed.end() && range->first - to <= kWriteGapBytes && cached(to, range->first); ++range)
      to = range->second;
    // Written straight from the pages.
    pieces.clear();
    for (std::int64_t p = from / kPageBytes; p * kPageBytes < to; ++p) {
      const CachePage& bytes = pages.at(p);
      const std::int64_t lo = std::max(from, p * kPageBytes);
      const std::int64_t hi = std::min(to, (p + 1) * kPageBytes);
      pieces.push_back({const_cast<char*>(bytes.data()) + (lo - p * kPageBytes), static_cast<std::size_t>(hi - lo)});
    }
    detail::beforeRecordWrite();
    writeAllPieces(fd, pieces, from, path);
    last = to;
  }
  return last;
}

// ---- CleanPages ----

void CleanPages::dropPages() {
  for (auto& [id, file] : files_) file.pages.clear();
  count_ = 0;
}

void CleanPages::adoptWritten(const FileId& id, std::int64_t size, Pages& pages) {
  File& file = files_[id];
  file.size = size;
  if (count_ + pages.size() > kMaxPages) dropPages();
  for (auto& [number, bytes] : pages)
    if (putPage(file.pages, number, std::move(bytes))) ++count_;
  pages.clear();
}

void CleanPages::forget(const FileId& id) {
  if (const auto cached = files_.find(id); cached != files_.end()) {
    count_ -= cached->second.pages.size();
    files_.erase(cached);
  }
}

// ---- the blocks of old bytes ----

namespace {

// Blocks of transactions ended are taken again: memory given back to the
// system would cost a fault a page when taken again. They go, with the
// cache's pages, when the journal or the run ends.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxSpareBlocks = 16;

std::vector<std::string>& spareBlocks() {
  static std::vector<std::string> blocks;
  return blocks;
}

std::string newBlock(std::size_t length) {
  std::string block;
  if (length <= kBlockBytes && !spareBlocks().empty()) {
    block = std::move(spareBlocks().back());
    spareBlocks().pop_back();
  } else {
    block.reserve(std::max(length, kBlockBytes));
  }
  return block;
}

}  // namespace

std::string& OldBytesBlocks::roomFor(std::size_t length) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < length)
    blocks_.push_back(newBlock(length));
  return blocks_.back();
}

void OldBytesBlocks::release() {
  for (std::string& block : blocks_) {
    if (spareBlocks().size() >= kMaxSpareBlocks || block.capacity() != kBlockBytes) continue;
    block.clear();
    spareBlocks().push_back(std::move(block));
  }
  blocks_.clear();
}

void releaseSpareBlocks() {
  std::vector<std::string>().swap(spareBlocks());
  CachePage::releaseBlocks();
}

}  // namespace gallopex::journal
