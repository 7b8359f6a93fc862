#include "storage/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "storage/record_file.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

namespace fs = std::filesystem;

RollbackJournal* g_active = nullptr;

// The first bytes of a journal in force; zeros once its pass is stored.
constexpr std::string_view kMagic = "GXJRNL01";

constexpr char kHeaderEntry = 'H';  // whether "EndDay" was set, and its value
constexpr char kFileEntry = 'F';    // entry number, size at the start (-1: created), path
constexpr char kBytesEntry = 'B';   // file entry number, offset, old bytes

[[noreturn]] void raiseFromErrno(const fs::path& path) {
  const int err = errno;
  vb::raise(err == ENOSPC ? vb::kDiskFull : vb::kPathFileAccess, path.string() + ": " + std::strerror(err));
}

// A checksum of an entry, eight bytes at a time.
std::uint32_t checksum(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

template <class T>
void putValue(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

template <class T>
bool takeValue(std::string_view& in, T& v) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&v, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

void writeAll(int fd, std::string_view bytes, std::int64_t at, const fs::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    done += static_cast<std::size_t>(w);
  }
}

bool g_syncToDisk = true;

void syncData(int fd, const fs::path& path) {
  if (g_syncToDisk && ::fdatasync(fd) != 0) raiseFromErrno(path);
}

std::string readWhole(int fd, const fs::path& path) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    if (r == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(r));
  }
  return bytes;
}

struct FileRecord {
  fs::path path;
  std::int64_t originalSize = 0;
};
struct OldBytes {
  std::uint32_t file = 0;
  std::int64_t offset = 0;
  std::string_view bytes;
};

}  // namespace

fs::path RollbackJournal::pathIn(const ProgramFolder& folder) {
  return folder / "database\\umaw_data\\statistics.jnl";
}

RollbackJournal* RollbackJournal::active() { return g_active; }

void RollbackJournal::setSyncToDisk(bool on) { g_syncToDisk = on; }

bool RollbackJournal::playBack(const ProgramFolder& folder, SettingsStore& settings) {
  const fs::path path = pathIn(folder);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    raiseFromErrno(path);
  }
  std::string bytes;
  try {
    bytes = readWhole(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);

  // The entries up to the first one that is not whole.
  std::string_view in(bytes);
  bool valid = in.substr(0, kMagic.size()) == kMagic;
  if (valid) in.remove_prefix(kMagic.size());
  std::optional<std::string> endDay;
  bool header = false;
  std::map<std::uint32_t, FileRecord> files;
  std::vector<OldBytes> olds;
  while (valid) {
    std::uint32_t length = 0;
    std::string_view rest = in;
    if (!takeValue(rest, length) || rest.size() < std::size_t{length} + 4) break;
    const std::string_view body = rest.substr(0, length);
    rest.remove_prefix(length);
    std::uint32_t sum = 0;
    takeValue(rest, sum);
    if (length == 0 || sum != checksum(body)) break;
    in = rest;
    const char type = body[0];
    std::string_view p = body.substr(1);
    if (!header) {
      // Everything else counts only after a whole header.
      if (type != kHeaderEntry || p.empty()) break;
      if (p[0] == '1') endDay = std::string(p.substr(1));
      header = true;
    } else if (type == kFileEntry) {
      std::uint32_t number = 0;
      std::int64_t size = 0;
      if (!takeValue(p, number) || !takeValue(p, size)) break;
      const fs::path rel(std::string{p});
      files[number] = {rel.is_absolute() ? rel : folder.root() / rel, size};
    } else if (type == kBytesEntry) {
      OldBytes old;
      if (!takeValue(p, old.file) || !takeValue(p, old.offset) || old.offset < 0) break;
      old.bytes = p;
      olds.push_back(old);
    } else {
      break;
    }
  }

  if (header) {
    // The old bytes back in place, then each file back to its old length;
    // a file the pass created goes, and a file that is gone stays gone.
    std::map<std::uint32_t, int> open;
    const auto closeAll = [&] {
      for (auto& [n, f] : open) ::close(f);
    };
    try {
      for (const OldBytes& old : olds) {
        const auto file = files.find(old.file);
        if (file == files.end() || file->second.originalSize < 0) continue;
        auto at = open.find(old.file);
        if (at == open.end()) {
          const int f = ::open(file->second.path.c_str(), O_RDWR | O_CLOEXEC);
          if (f < 0 && errno != ENOENT) raiseFromErrno(file->second.path);
          at = open.emplace(old.file, f).first;
        }
        if (at->second >= 0) writeAll(at->second, old.bytes, old.offset, file->second.path);
      }
      for (const auto& [number, file] : files) {
        std::error_code ec;
        if (file.originalSize < 0) {
          fs::remove(file.path, ec);
          continue;
        }
        auto at = open.find(number);
        if (at == open.end()) {
          const int f = ::open(file.path.c_str(), O_RDWR | O_CLOEXEC);
          if (f < 0 && errno != ENOENT) raiseFromErrno(file.path);
          at = open.emplace(number, f).first;
        }
        if (at->second < 0) continue;
        struct stat st {};
        if (::fstat(at->second, &st) != 0) raiseFromErrno(file.path);
        if (st.st_size > file.originalSize && ::ftruncate(at->second, file.originalSize) != 0)
          raiseFromErrno(file.path);
        syncData(at->second, file.path);
      }
    } catch (...) {
      closeAll();
      throw;
    }
    closeAll();
    if (endDay) settings.write("EndDay", *endDay);
    else settings.remove("EndDay");
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path);
  return header;
}

RollbackJournal::RollbackJournal(const ProgramFolder& folder, SettingsStore& settings)
    : folder_(folder),
      settings_(settings),
      path_(pathIn(folder)),
      folders_{folder.resolve("database\\seiw_data"), folder.resolve("database\\umaw_data")} {
  if (g_active) vb::raise(vb::kInvalidCall, "a statistics pass is already under way");
  // What a pass left undone is undone before another starts.
  playBack(folder_, settings_);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) raiseFromErrno(path_);
  const bool hasEndDay = settings_.contains("EndDay");
  std::string header(1, hasEndDay ? '1' : '0');
  if (hasEndDay) header += settings_.read("EndDay");
  try {
    writeAll(fd_, kMagic, 0, path_);
    end_ = static_cast<std::int64_t>(kMagic.size());
    append(kHeaderEntry, header);
  } catch (...) {
    close();
    throw;
  }
  g_active = this;
}

RollbackJournal::~RollbackJournal() { close(); }

void RollbackJournal::close() {
  for (auto& [id, t] : files_)
    if (t.fd >= 0) ::close(t.fd);
  files_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (g_active == this) g_active = nullptr;
}

std::string RollbackJournal::relativePath(const fs::path& path) const {
  const fs::path rel = path.lexically_relative(folder_.root());
  if (rel.empty() || *rel.begin() == "..") return path.string();
  return rel.string();
}

void RollbackJournal::append(char type, std::string_view payload) {
  std::string entry;
  const std::uint32_t length = static_cast<std::uint32_t>(payload.size() + 1);
  putValue(entry, length);
  const std::size_t bodyAt = entry.size();
  entry += type;
  entry += payload;
  putValue(entry, checksum(std::string_view(entry).substr(bodyAt)));
  // Written at once, so that a program that is killed leaves it behind;
  // made durable by the next flush, before any page it covers is written.
  writeAll(fd_, entry, end_, path_);
  end_ += static_cast<std::int64_t>(entry.size());
  unsynced_ = true;
}

std::uint32_t RollbackJournal::addFileEntry(const fs::path& path, std::int64_t originalSize) {
  const std::uint32_t number = ++fileEntries_;
  std::string payload;
  putValue(payload, number);
  putValue(payload, originalSize);
  payload += relativePath(path);
  append(kFileEntry, payload);
  return number;
}

bool RollbackJournal::keeps(const fs::path& path) const { return folders_.contains(path.parent_path()); }

void RollbackJournal::beforeOpenForWriting(const fs::path& path) {
  if (!keeps(path)) return;
  std::error_code ec;
  if (fs::exists(path, ec)) return;
  const std::string rel = relativePath(path);
  if (!created_.contains(rel)) created_[rel] = addFileEntry(path, -1);
}

RollbackJournal::Tracked& RollbackJournal::track(const FileId& id, int fd, const fs::path& path) {
  if (const auto at = files_.find(id); at != files_.end()) return at->second;
  Tracked t;
  t.path = path;
  t.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (t.fd < 0) raiseFromErrno(path);
  struct stat st {};
  if (::fstat(t.fd, &st) != 0) {
    ::close(t.fd);
    raiseFromErrno(path);
  }
  t.size = st.st_size;
  try {
    if (const auto created = created_.find(relativePath(path)); created != created_.end()) {
      t.entry = created->second;
      t.originalSize = -1;
    } else {
      t.entry = addFileEntry(path, st.st_size);
      t.originalSize = st.st_size;
    }
  } catch (...) {
    ::close(t.fd);
    throw;
  }
  return files_.emplace(id, std::move(t)).first->second;
}

std::string& RollbackJournal::page(Tracked& t, std::int64_t number) {
  auto at = t.dirty.find(number);
  if (at != t.dirty.end()) return at->second;
  std::string bytes(static_cast<std::size_t>(kPageBytes), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t r =
        ::pread(t.fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(number * kPageBytes + got));
    if (r < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(t.path);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return t.dirty.emplace(number, std::move(bytes)).first->second;
}

void RollbackJournal::saveOldBytes(Tracked& t, std::int64_t from, std::int64_t to) {
  to = std::min(to, t.originalSize);
  if (from >= to) return;
  // The parts of [from, to) not saved yet; they still hold their old bytes.
  std::vector<std::pair<std::int64_t, std::int64_t>> parts;
  std::int64_t at = from;
  auto range = t.saved.upper_bound(from);
  if (range != t.saved.begin() && std::prev(range)->second > from) at = std::prev(range)->second;
  for (; at < to; ++range) {
    const std::int64_t next = range == t.saved.end() ? to : std::min(to, range->first);
    if (next > at) parts.emplace_back(at, next);
    if (range == t.saved.end()) break;
    at = std::max(at, range->second);
  }
  for (const auto& [a, b] : parts) {
    std::string payload;
    putValue(payload, t.entry);
    putValue(payload, a);
    for (std::int64_t p = a / kPageBytes; p * kPageBytes < b; ++p) {
      const std::string& bytes = page(t, p);
      const std::int64_t lo = std::max(a, p * kPageBytes);
      const std::int64_t hi = std::min(b, (p + 1) * kPageBytes);
      payload.append(bytes, static_cast<std::size_t>(lo - p * kPageBytes), static_cast<std::size_t>(hi - lo));
    }
    append(kBytesEntry, payload);
  }
  // The saved ranges, joined where they meet.
  auto first = t.saved.lower_bound(from);
  if (first != t.saved.begin() && std::prev(first)->second >= from) --first;
  std::int64_t lo = from;
  std::int64_t hi = to;
  auto last = first;
  for (; last != t.saved.end() && last->first <= to; ++last) {
    lo = std::min(lo, last->first);
    hi = std::max(hi, last->second);
  }
  t.saved.erase(first, last);
  t.saved.emplace(lo, hi);
}

bool RollbackJournal::write(const FileId& id, int fd, const fs::path& path, std::int64_t offset,
                            std::string_view bytes) {
  if (passedOn_.contains(id)) return false;
  if (!files_.contains(id) && !keeps(path)) {
    passedOn_.insert(id);
    return false;
  }
  Tracked& t = track(id, fd, path);
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  saveOldBytes(t, offset, end);
  for (std::int64_t p = offset / kPageBytes; p * kPageBytes < end; ++p) {
    std::string& cached = page(t, p);
    const std::int64_t from = std::max(offset, p * kPageBytes);
    const std::int64_t to = std::min(end, (p + 1) * kPageBytes);
    std::memcpy(cached.data() + (from - p * kPageBytes), bytes.data() + (from - offset),
                static_cast<std::size_t>(to - from));
  }
  t.size = std::max(t.size, end);
  return true;
}

std::size_t RollbackJournal::overlay(const FileId& id, std::int64_t offset, std::string& bytes,
                                     std::size_t got) const {
  const auto at = files_.find(id);
  if (at == files_.end()) return got;
  const Tracked& t = at->second;
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  for (auto page = t.dirty.lower_bound(offset / kPageBytes);
       page != t.dirty.end() && page->first * kPageBytes < end; ++page) {
    const std::int64_t pageStart = page->first * kPageBytes;
    const std::int64_t from = std::max(offset, pageStart);
    const std::int64_t to = std::min(end, pageStart + kPageBytes);
    std::memcpy(bytes.data() + (from - offset), page->second.data() + (from - pageStart),
                static_cast<std::size_t>(to - from));
  }
  return static_cast<std::size_t>(std::clamp<std::int64_t>(t.size - offset, 0, end - offset));
}

std::optional<std::int64_t> RollbackJournal::size(const FileId& id) const {
  const auto at = files_.find(id);
  if (at == files_.end()) return std::nullopt;
  return at->second.size;
}

void RollbackJournal::flush() {
  bool any = false;
  for (const auto& [id, t] : files_) any = any || !t.dirty.empty();
  if (!any) return;
  // The old bytes are safe before anything they cover is written.
  if (unsynced_) {
    syncData(fd_, path_);
    unsynced_ = false;
    durable_ = true;
  }
  std::string run;
  for (auto& [id, t] : files_) {
    // Neighbouring pages go out in one write, the last one cut at the size.
    for (auto page = t.dirty.begin(); page != t.dirty.end();) {
      const std::int64_t first = page->first;
      run.clear();
      std::int64_t next = first;
      for (; page != t.dirty.end() && page->first == next; ++page, ++next) run += page->second;
      const std::int64_t stop = std::min<std::int64_t>(next * kPageBytes, t.size);
      if (stop <= first * kPageBytes) continue;  // read, never written: beyond the file
      run.resize(static_cast<std::size_t>(stop - first * kPageBytes));
      detail::beforeRecordWrite();
      writeAll(t.fd, run, first * kPageBytes, t.path);
    }
    t.dirty.clear();
  }
}

void RollbackJournal::commit(const std::optional<std::string>& endDay) {
  flush();
  for (const auto& [id, t] : files_) syncData(t.fd, t.path);
  if (endDay) settings_.write("EndDay", *endDay);
  // The journal is void from here on, even if its deletion were lost.
  if (durable_) {
    writeAll(fd_, std::string(kMagic.size(), '\0'), 0, path_);
    syncData(fd_, path_);
  }
  close();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path_);
}

void RollbackJournal::rollBack() {
  close();
  playBack(folder_, settings_);
}

}  // namespace gallopex
