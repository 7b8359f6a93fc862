#include "storage/rollback_journal.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "storage/record_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

namespace fs = std::filesystem;

RollbackJournal* g_active = nullptr;

// The first bytes of a journal in force (a journal of old was voided by zeros).
constexpr std::string_view kMagic = "GXJRNL01";

constexpr char kHeaderEntry = 'H';  // whether "EndDay" was set, and its value
constexpr char kFileEntry = 'F';    // entry number, size at the start (-1: created), path
constexpr char kBytesEntry = 'B';   // file entry number, offset, old bytes
constexpr char kKeyEntry = 'K';     // a setting of the start: whether set, name, NUL, value
constexpr char kAsideEntry = 'D';   // a file removed: path, where it was set aside
constexpr char kRenameEntry = 'N';  // a file renamed: from, to
constexpr char kPlayedEntry = 'P';  // playback: old bytes back, and how many steps undone

// The settings a registration stores besides "EndDay".
constexpr const char* kKeptKeys[] = {"Place-1", "Place-2", "Place-3", "Place-4", "Place-5", "Place-6"};

[[noreturn]] void raiseFromErrno(const fs::path& path) { raiseFileError(errno, path); }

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
  if (const int err = injectedStorageError(StorageStep::Write)) raiseFileError(err, path);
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

// Writes the pieces one after another from at, as few calls as they allow.
void writeAllPieces(int fd, std::vector<iovec>& pieces, std::int64_t at, const fs::path& path) {
  if (const int err = injectedStorageError(StorageStep::Write)) raiseFileError(err, path);
  std::size_t first = 0;
  while (first < pieces.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t w = ::pwritev(fd, pieces.data() + first, count, static_cast<off_t>(at));
    if (w < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    at += w;
    // Past the pieces written whole; a piece written in part goes on from there.
    for (std::size_t left = static_cast<std::size_t>(w); left > 0 && first < pieces.size();) {
      iovec& piece = pieces[first];
      const std::size_t take = std::min(left, piece.iov_len);
      piece.iov_base = static_cast<char*>(piece.iov_base) + take;
      piece.iov_len -= take;
      left -= take;
      if (piece.iov_len == 0) ++first;
    }
    while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
  }
}

// Reads up to n bytes at at into into, as far as the file goes; returns
// how many it read.
std::size_t readAt(int fd, char* into, std::size_t n, std::int64_t at, const fs::path& path) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, into + got, n - got, static_cast<off_t>(at + static_cast<std::int64_t>(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      raiseFromErrno(path);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

bool g_syncToDisk = true;

void syncData(int fd, const fs::path& path) {
  if (const int err = injectedStorageError(StorageStep::Sync)) raiseFileError(err, path);
  if (g_syncToDisk && ::fdatasync(fd) != 0) raiseFromErrno(path);
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) raiseFromErrno(folder);
  const int err = injectedStorageError(StorageStep::Sync);
  const bool failed = err != 0 || (g_syncToDisk && ::fsync(fd) != 0);
  const int why = err != 0 ? err : errno;
  ::close(fd);
  if (failed) raiseFileError(why, folder);
}

void putPaths(std::string& out, const std::string& a, const std::string& b) {
  putValue(out, static_cast<std::uint32_t>(a.size()));
  out += a;
  out += b;
}

bool takePaths(std::string_view p, std::string& a, std::string& b) {
  std::uint32_t n = 0;
  if (!takeValue(p, n) || p.size() < n) return false;
  a = std::string(p.substr(0, n));
  b = std::string(p.substr(n));
  return !a.empty() && !b.empty();
}

bool isThere(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

struct FileRecord {
  fs::path path;        // where it was when entered
  fs::path finalPath;   // where the renames after that took it
  std::int64_t originalSize = 0;
};
// A step of the namespace, undone in reverse order: a file created (from
// alone), renamed (from -> to) or set aside (from -> to).
struct NameStep {
  char type = 0;
  fs::path from;
  fs::path to;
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

namespace {

// Notes at end of the journal how far a playback has undone the
// transaction that starts at start: its steps undone, and whether its old
// bytes went back.
void notePlayback(int fd, const fs::path& path, std::int64_t& end, std::int64_t start, std::uint32_t undone,
                  bool bytesBack) {
  std::string body(1, kPlayedEntry);
  putValue(body, start);
  putValue(body, undone);
  body += bytesBack ? '1' : '0';
  std::string entry;
  putValue(entry, static_cast<std::uint32_t>(body.size()));
  entry += body;
  putValue(entry, checksum(body));
  writeAll(fd, entry, end, path);
  end += static_cast<std::int64_t>(entry.size());
  syncData(fd, path);
}

// Undoes a step of the namespace: a file created is removed, a file
// renamed or set aside (from -> to) goes back unless that was done.
void undoNameStep(char type, const fs::path& from, const fs::path& to) {
  detail::beforeRecordWrite();
  std::error_code ec;
  if (type == kFileEntry) {
    fs::remove(from, ec);
    if (ec) raiseFileError(ec, from);
  } else if (isThere(to) && !isThere(from)) {
    fs::rename(to, from, ec);
    if (ec) raiseFileError(ec, to);
  }
}

void restoreSettings(SettingsStore& settings, const std::optional<std::string>& endDay,
                     const std::vector<std::pair<std::string, std::optional<std::string>>>& keys) {
  if (endDay) settings.write("EndDay", *endDay);
  else settings.remove("EndDay");
  for (const auto& [key, value] : keys) {
    if (value) settings.write(key, *value);
    else settings.remove(key);
  }
}

// One transaction of the journal: its header, the settings of its start,
// what it changed, and how far playbacks have undone it.
struct Segment {
  std::int64_t start = 0;  // where its header entry stands in the journal
  std::optional<std::string> endDay;
  std::map<std::uint32_t, FileRecord> files;
  std::vector<OldBytes> olds;
  std::vector<NameStep> steps;
  std::vector<std::pair<std::string, std::optional<std::string>>> keys;
  bool bytesBack = false;
  std::uint32_t stepsUndone = 0;
  bool undone() const { return bytesBack && stepsUndone >= steps.size(); }
};

// Reads the whole entries of a journal into segments; returns where the
// whole entries end.
std::int64_t parseSegments(std::string_view bytes, const fs::path& root, std::vector<Segment>& segments) {
  const auto absolute = [&](std::string_view p) {
    const fs::path rel{std::string(p)};
    return rel.is_absolute() ? rel : root / rel;
  };
  std::string_view in(bytes);
  const bool valid = in.substr(0, kMagic.size()) == kMagic;
  if (valid) in.remove_prefix(kMagic.size());
  while (valid) {
    const std::int64_t at = static_cast<std::int64_t>(bytes.size() - in.size());
    std::uint32_t length = 0;
    std::string_view rest = in;
    if (!takeValue(rest, length) || rest.size() < std::size_t{length} + 4) break;
    const std::string_view body = rest.substr(0, length);
    rest.remove_prefix(length);
    std::uint32_t sum = 0;
    takeValue(rest, sum);
    if (length == 0 || sum != checksum(body)) break;
    const char type = body[0];
    std::string_view p = body.substr(1);
    if (type == kHeaderEntry) {
      if (p.empty()) break;
      Segment segment;
      segment.start = at;
      if (p[0] == '1') segment.endDay = std::string(p.substr(1));
      segments.push_back(std::move(segment));
      in = rest;
      continue;
    }
    // Everything else counts only after a whole header.
    if (segments.empty()) break;
    Segment& seg = segments.back();
    if (type == kFileEntry) {
      std::uint32_t number = 0;
      std::int64_t size = 0;
      if (!takeValue(p, number) || !takeValue(p, size)) break;
      const fs::path path = absolute(p);
      seg.files[number] = {path, path, size};
      if (size < 0) seg.steps.push_back({kFileEntry, path, {}});
    } else if (type == kBytesEntry) {
      OldBytes old;
      if (!takeValue(p, old.file) || !takeValue(p, old.offset) || old.offset < 0) break;
      old.bytes = p;
      seg.olds.push_back(old);
    } else if (type == kKeyEntry) {
      const auto nul = p.find('\0');
      if (p.empty() || nul == std::string_view::npos) break;
      std::string key(p.substr(1, nul - 1));
      if (p[0] == '1') seg.keys.emplace_back(std::move(key), std::string(p.substr(nul + 1)));
      else seg.keys.emplace_back(std::move(key), std::nullopt);
    } else if (type == kAsideEntry || type == kRenameEntry) {
      std::string from, to;
      if (!takePaths(p, from, to)) break;
      seg.steps.push_back({type, absolute(from), absolute(to)});
      // Where the renames so far have taken the files entered so far.
      for (auto& [n, f] : seg.files)
        if (f.finalPath == seg.steps.back().from) f.finalPath = seg.steps.back().to;
    } else if (type == kPlayedEntry) {
      // A playback's note: the segment (by where it starts), how many of
      // its steps are undone, and whether its old bytes went back.
      std::int64_t of = 0;
      std::uint32_t undone = 0;
      char bytesBack = 0;
      if (!takeValue(p, of) || !takeValue(p, undone) || !takeValue(p, bytesBack)) break;
      const auto noted = std::find_if(segments.begin(), segments.end(), [&](const Segment& s) { return s.start == of; });
      if (noted == segments.end()) break;
      if (bytesBack == '1') noted->bytesBack = true;
      noted->stepsUndone = std::max(noted->stepsUndone, undone);
    } else {
      break;
    }
    in = rest;
  }
  return static_cast<std::int64_t>(bytes.size() - in.size());
}

// Undoes one segment as far as the journal's notes say it is not undone
// yet, noting each step at end (which moves on).
void undoSegment(const Segment& seg, int fd, const fs::path& path, std::int64_t& end) {
  const auto note = [&](std::uint32_t undone) { notePlayback(fd, path, end, seg.start, undone, true); };
  // Steps undone before the old bytes went back were undone by the
  // transaction itself: its files are where they were at its start.
  const bool stepsFirst = seg.stepsUndone > 0 && !seg.bytesBack;

  if (!seg.bytesBack) {
    // The old bytes back in place, then each file back to its old length,
    // wherever the renames took it.
    std::map<std::uint32_t, int> open;
    const auto closeAll = [&] {
      for (auto& [n, f] : open)
        if (f >= 0) ::close(f);
    };
    const auto openFile = [&](std::uint32_t number, const FileRecord& file) {
      auto at = open.find(number);
      if (at == open.end()) {
        const fs::path& where = stepsFirst ? file.path : file.finalPath;
        const int f = ::open(where.c_str(), O_RDWR | O_CLOEXEC);
        if (f < 0 && errno != ENOENT) raiseFromErrno(where);
        at = open.emplace(number, f).first;
      }
      return at->second;
    };
    try {
      for (const OldBytes& old : seg.olds) {
        const auto file = seg.files.find(old.file);
        if (file == seg.files.end() || file->second.originalSize < 0) continue;
        if (const int f = openFile(old.file, file->second); f >= 0) {
          detail::beforeRecordWrite();
          writeAll(f, old.bytes, old.offset, file->second.finalPath);
        }
      }
      for (const auto& [number, file] : seg.files) {
        if (file.originalSize < 0) continue;
        const int f = openFile(number, file);
        if (f < 0) continue;
        struct stat st {};
        if (::fstat(f, &st) != 0) raiseFromErrno(file.finalPath);
        if (st.st_size > file.originalSize && ::ftruncate(f, file.originalSize) != 0)
          raiseFromErrno(file.finalPath);
        syncData(f, file.finalPath);
      }
    } catch (...) {
      closeAll();
      throw;
    }
    closeAll();
    note(0);
  }

  // The steps of the namespace undone, last first; each one noted, so
  // that a playback cut short does none of them twice.
  for (std::uint32_t k = seg.stepsUndone; k < seg.steps.size(); ++k) {
    const NameStep& step = seg.steps[seg.steps.size() - 1 - k];
    undoNameStep(step.type, step.from, step.to);
    note(k + 1);
  }
}

// Plays back the segments of the journal at fd, the last first; false
// when it holds no whole segment.
bool playBackSegments(int fd, const fs::path& path, const fs::path& root, SettingsStore& settings) {
  std::string bytes;
  {
    struct stat st {};
    if (::fstat(fd, &st) != 0) raiseFromErrno(path);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    bytes.resize(readAt(fd, bytes.data(), bytes.size(), 0, path));
  }
  std::vector<Segment> segments;
  std::int64_t end = parseSegments(bytes, root, segments);
  if (segments.empty()) return false;
  // What this playback does is noted at the end of the whole entries.
  if (::ftruncate(fd, end) != 0) raiseFromErrno(path);
  for (auto seg = segments.rbegin(); seg != segments.rend(); ++seg)
    if (!seg->undone()) undoSegment(*seg, fd, path, end);
  // The settings take their values of the first transaction's start once
  // every transaction is undone: a later one's start may hold values of
  // a run that never reached the store.
  const Segment& first = segments.front();
  restoreSettings(settings, first.endDay, first.keys);
  return true;
}

}  // namespace

bool RollbackJournal::playBack(const ProgramFolder& folder, SettingsStore& settings) {
  // The journal in force is no leftover: it is the transaction under way,
  // or the run whose transactions wait for their checkpoint.
  if (g_active) return false;
  if (const JournalRun* run = JournalRun::active(); run && run->fd_ >= 0) return false;
  const fs::path path = pathIn(folder);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    raiseFromErrno(path);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const bool any = playBackSegments(fd, path, folder.root(), settings);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path);
  return any;
}

namespace {

// The blocks a transaction keeps its own old bytes in. Those of
// transactions ended are taken again: memory given back to the system
// would cost a fault a page when taken again. They go, with the cache's
// pages, when the journal or the run ends.
constexpr std::size_t kUndoBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxSpareBlocks = 16;

std::vector<std::string>& spareBlocks() {
  static std::vector<std::string> blocks;
  return blocks;
}

void spareBlocksOf(std::vector<std::string>& blocks) {
  for (std::string& block : blocks) {
    if (spareBlocks().size() >= kMaxSpareBlocks || block.capacity() != kUndoBlockBytes) continue;
    block.clear();
    spareBlocks().push_back(std::move(block));
  }
  blocks.clear();
}

std::string newUndoBlock(std::size_t length) {
  std::string block;
  if (length <= kUndoBlockBytes && !spareBlocks().empty()) {
    block = std::move(spareBlocks().back());
    spareBlocks().pop_back();
  } else {
    block.reserve(std::max(length, kUndoBlockBytes));
  }
  return block;
}

void releaseSpares() {
  std::vector<std::string>().swap(spareBlocks());
  CachePage::releaseBlocks();
}

}  // namespace

RollbackJournal::RollbackJournal(const ProgramFolder& folder, SettingsStore& settings)
    : folder_(folder), settings_(settings), path_(pathIn(folder)) {
  if (g_active) vb::raise(vb::kInvalidCall, "a registration is already under way");
  for (std::string name : ProgramFolder::databaseFolders()) {
    while (!name.empty() && name.back() == '\\') name.pop_back();
    folders_.insert(folder.resolve(name));
  }
  run_ = JournalRun::active();
  if (run_ && run_->path_ != path_) run_ = nullptr;
  if (run_ && run_->fd_ >= 0) {
    // The run's journal goes on with this transaction.
    fd_ = run_->fd_;
    end_ = run_->end_;
    folderSynced_ = run_->folderSynced_;
    unsynced_ = run_->journalUnsynced_;
    fileEntries_ = run_->fileEntries_;
    asideCount_ = run_->asideCount_;
  } else {
    // What a registration left undone is undone before another starts.
    playBack(folder_, settings_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) raiseFromErrno(path_);
    pending_ = kMagic;
    if (run_) {
      run_->fd_ = fd_;
      // The run's settings wait for its checkpoint.
      run_->heldSettings_ = settings_.hold();
    }
  }
  if (run_) {
    clean_ = std::move(run_->clean_);
    cleanPages_ = run_->cleanPages_;
    run_->clean_.clear();
    run_->cleanPages_ = 0;
  }
  segmentStart_ = end_ + static_cast<std::int64_t>(pending_.size());
  const bool hasEndDay = settings_.contains("EndDay");
  std::string header(1, hasEndDay ? '1' : '0');
  if (hasEndDay) header += settings_.read("EndDay");
  if (hasEndDay) startEndDay_ = settings_.read("EndDay");
  try {
    append(kHeaderEntry, header);
    for (const char* key : kKeptKeys) {
      const bool has = settings_.contains(key);
      std::string payload(1, has ? '1' : '0');
      payload += key;
      payload += '\0';
      if (has) payload += settings_.read(key);
      append(kKeyEntry, payload);
      startKeys_.emplace_back(key, has ? std::optional<std::string>(settings_.read(key)) : std::nullopt);
    }
    writePending();
  } catch (...) {
    close();
    throw;
  }
  heldSettings_ = settings_.hold();
  g_active = this;
}

RollbackJournal::~RollbackJournal() { close(); }

void RollbackJournal::close() {
  if (run_) giveBackBorrowed();
  if (heldSettings_) settings_.release(false);
  heldSettings_ = false;
  for (auto& [id, t] : files_) {
    if (t.fd >= 0) ::close(t.fd);
    spareBlocksOf(t.undoBytes);
  }
  files_.clear();
  if (run_ && passCleanPages_) {
    run_->clean_ = std::move(clean_);
    run_->cleanPages_ = cleanPages_;
    passCleanPages_ = false;
  }
  dropCleanPages();
  if (run_) {
    // The journal stays open for the run's next transaction.
    if (fd_ >= 0) {
      run_->end_ = end_;
      run_->folderSynced_ = folderSynced_;
      run_->journalUnsynced_ = unsynced_;
      run_->fileEntries_ = fileEntries_;
      run_->asideCount_ = asideCount_;
    }
  } else {
    if (fd_ >= 0) ::close(fd_);
    releaseSpares();
  }
  fd_ = -1;
  pending_.clear();
  if (g_active == this) g_active = nullptr;
}

std::string RollbackJournal::relativePath(const fs::path& path) const {
  const fs::path rel = path.lexically_relative(folder_.root());
  if (rel.empty() || *rel.begin() == "..") return path.string();
  return rel.string();
}

void RollbackJournal::append(char type, std::string_view payload) {
  const std::uint32_t length = static_cast<std::uint32_t>(payload.size() + 1);
  putValue(pending_, length);
  const std::size_t bodyAt = pending_.size();
  pending_ += type;
  pending_ += payload;
  putValue(pending_, checksum(std::string_view(pending_).substr(bodyAt)));
  // Written at once, so that a program that is killed leaves it behind;
  // made durable by the next flush, before any page it covers is written.
  // Old bytes cover pages that wait in the cache until then: they are
  // gathered and go out with the next other entry or at the flush.
  if (type != kBytesEntry || pending_.size() >= kPendingBytes) writePending();
}

void RollbackJournal::writePending() {
  if (pending_.empty()) return;
  writeAll(fd_, pending_, end_, path_);
  end_ += static_cast<std::int64_t>(pending_.size());
  pending_.clear();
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
  if (keeps(path)) beforeCreate(path);
}

RollbackJournal::Tracked& RollbackJournal::track(const FileId& id, int fd, const fs::path& path) {
  if (const auto at = files_.find(id); at != files_.end()) return at->second;
  Tracked t;
  t.path = path;
  t.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (t.fd < 0) raiseFromErrno(path);
  // The file as the run's committed transactions left it, else as it is.
  if (const JournalRun::Committed* c = run_ ? run_->committedOf(id) : nullptr) {
    t.size = c->size;
    t.diskSize = c->diskSize;
  } else {
    struct stat st {};
    if (::fstat(t.fd, &st) != 0) {
      ::close(t.fd);
      raiseFromErrno(path);
    }
    t.size = st.st_size;
    t.diskSize = st.st_size;
  }
  try {
    if (const auto created = created_.find(relativePath(path)); created != created_.end()) {
      t.entry = created->second;
      t.originalSize = -1;
    } else {
      t.entry = addFileEntry(path, t.size);
      t.originalSize = t.size;
    }
  } catch (...) {
    ::close(t.fd);
    throw;
  }
  if (run_) {
    // The file as the run found it, and what of it the journal holds.
    const auto [at, added] = run_->files_.try_emplace(id);
    if (added) at->second.originalSize = t.originalSize;
    t.runOriginalSize = at->second.originalSize;
    t.runSaved = &at->second.saved;
  }
  return files_.emplace(id, std::move(t)).first->second;
}

namespace {

// Puts a page in pages, in place of the one there. True when the page is
// new there.
bool putPage(RollbackJournal::Pages& pages, std::int64_t number, CachePage&& bytes) {
  if (const auto at = pages.find(number); at != pages.end()) {
    at->second = std::move(bytes);
    return false;
  }
  pages.emplace(number, std::move(bytes));
  return true;
}

// Reads page number of fd into a page, as far as the file goes; the rest
// of the page is zeros.
CachePage readFromDisk(int fd, const fs::path& path, std::int64_t diskSize, std::int64_t number) {
  CachePage bytes;
  // A page past the end of the file holds nothing to read.
  const std::int64_t start = number * RollbackJournal::kPageBytes;
  const std::size_t got = start < diskSize ? readAt(fd, bytes.data(), bytes.size(), start, path) : 0;
  std::memset(bytes.data() + got, 0, bytes.size() - got);
  return bytes;
}

// Adds [from, to) to ranges (start -> end), joining the ranges it meets.
void joinRange(std::map<std::int64_t, std::int64_t>& ranges, std::int64_t from, std::int64_t to) {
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

// Visits the parts of [from, to) that ranges (start -> end) do not cover,
// in order: visit(start, end).
template <class Visit>
void eachMissingPart(const std::map<std::int64_t, std::int64_t>& ranges, std::int64_t from, std::int64_t to,
                     Visit visit) {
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

// Changed ranges this close together go out in one write, the bytes
// between them taken from the cached pages.
constexpr std::int64_t kWriteGapBytes = 1024;

// Clean pages kept at most, 32 MB; past that the cache starts again.
constexpr std::size_t kMaxCleanPages = 8192;

// Writes the changed ranges of a file from its pages, neighbouring ranges
// in one write (the bytes between them taken from the pages when they are
// there); the pages only read for their old bytes do not go out. Returns
// where the last range ends (0 when none).
std::int64_t writeRanges(int fd, const fs::path& path, const RollbackJournal::Pages& pages,
                         const std::map<std::int64_t, std::int64_t>& changed) {
  constexpr std::int64_t kPageBytes = RollbackJournal::kPageBytes;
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

}  // namespace

// Where the journal holds a file's bytes: the transaction's pages of it,
// the run's committed pages and its clean pages (nullptr when none).
struct RollbackJournal::Held {
  Tracked* tracked = nullptr;
  JournalRun::Committed* committed = nullptr;
  CleanFile* clean = nullptr;
};

RollbackJournal::Held RollbackJournal::heldOf(const FileId& id) {
  Held held;
  if (const auto t = files_.find(id); t != files_.end()) held.tracked = &t->second;
  if (run_) held.committed = run_->committedOf(id);
  held.clean = &clean_[id];
  return held;
}

CachePage& RollbackJournal::page(Tracked& t, const Held& held, std::int64_t number) {
  auto at = t.dirty.find(number);
  if (at != t.dirty.end()) return at->second;
  if (JournalRun::Committed* c = held.committed) {
    // Changed in place: every byte it changes has its old bytes kept first.
    if (const auto committed = c->pages.find(number); committed != c->pages.end()) {
      CachePage bytes = std::move(committed->second);
      c->pages.erase(committed);
      --run_->committedPages_;
      t.borrowed.push_back(number);
      return t.dirty.emplace(number, std::move(bytes)).first->second;
    }
  }
  if (const auto cached = held.clean->pages.find(number); cached != held.clean->pages.end()) {
    CachePage bytes = std::move(cached->second);
    held.clean->pages.erase(cached);
    --cleanPages_;
    return t.dirty.emplace(number, std::move(bytes)).first->second;
  }
  return t.dirty.emplace(number, readFromDisk(t.fd, t.path, t.diskSize, number)).first->second;
}

const CachePage& RollbackJournal::readPage(const Held& held, int fd, const fs::path& path, std::int64_t diskSize,
                                             std::int64_t number) {
  if (held.tracked)
    if (const auto at = held.tracked->dirty.find(number); at != held.tracked->dirty.end()) return at->second;
  if (held.committed)
    if (const auto at = held.committed->pages.find(number); at != held.committed->pages.end()) return at->second;
  CleanFile& file = *held.clean;
  if (const auto at = file.pages.find(number); at != file.pages.end()) return at->second;
  if (cleanPages_ >= kMaxCleanPages) {
    // The sizes stay; the pages start again.
    for (auto& [other, kept] : clean_) kept.pages.clear();
    cleanPages_ = 0;
  }
  ++cleanPages_;
  return file.pages.emplace(number, readFromDisk(fd, path, diskSize, number)).first->second;
}

void RollbackJournal::giveBackBorrowed() {
  for (auto& [id, t] : files_) {
    if (t.borrowed.empty()) continue;
    JournalRun::Committed* c = run_->committedOf(id);
    if (!c) vb::raise(vb::kInvalidCall, "pages taken from a run that has let them go");
    std::sort(t.borrowed.begin(), t.borrowed.end());
    const auto borrowed = [&](std::int64_t p) { return std::binary_search(t.borrowed.begin(), t.borrowed.end(), p); };
    // Its old bytes back; past the committed size a page held zeros.
    for (const auto& [at, bytes] : t.undo) {
      const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());
      for (std::int64_t p = at / kPageBytes; p * kPageBytes < end; ++p) {
        if (!borrowed(p)) continue;
        const std::int64_t from = std::max(at, p * kPageBytes);
        const std::int64_t to = std::min(end, (p + 1) * kPageBytes);
        std::memcpy(t.dirty.at(p).data() + (from - p * kPageBytes), bytes.data() + (from - at),
                    static_cast<std::size_t>(to - from));
      }
    }
    for (const std::int64_t p : t.borrowed) {
      const auto page = t.dirty.find(p);
      const std::int64_t zerosFrom = std::clamp<std::int64_t>(c->size - p * kPageBytes, 0, kPageBytes);
      std::memset(page->second.data() + zerosFrom, 0, static_cast<std::size_t>(kPageBytes - zerosFrom));
      if (putPage(c->pages, p, std::move(page->second))) ++run_->committedPages_;
      t.dirty.erase(page);
    }
    t.borrowed.clear();
  }
}

void RollbackJournal::dropCleanPages() {
  for (auto& [id, file] : clean_) file.pages.clear();
  clean_.clear();
  cleanPages_ = 0;
  readsPassedOn_.clear();
}

void RollbackJournal::saveOldBytes(Tracked& t, const Held& held, std::int64_t from, std::int64_t to) {
  to = std::min(to, t.originalSize);
  if (from >= to) return;
  std::string& payload = scratch_;
  const auto oldBytes = [&](std::int64_t a, std::int64_t b, std::string& out) {
    for (std::int64_t p = a / kPageBytes; p * kPageBytes < b; ++p) {
      const CachePage& bytes = page(t, held, p);
      const std::int64_t lo = std::max(a, p * kPageBytes);
      const std::int64_t hi = std::min(b, (p + 1) * kPageBytes);
      out.append(bytes.data() + (lo - p * kPageBytes), static_cast<std::size_t>(hi - lo));
    }
  };
  const auto journal = [&](std::int64_t a, std::string_view bytes) {
    payload.clear();
    putValue(payload, t.entry);
    putValue(payload, a);
    payload += bytes;
    append(kBytesEntry, payload);
  };
  // The parts of [from, to) not saved yet; they still hold their old bytes.
  eachMissingPart(t.saved, from, to, [&](std::int64_t a, std::int64_t b) {
    if (!run_) {
      std::string bytes;
      oldBytes(a, b, bytes);
      journal(a, bytes);
      return;
    }
    // Within a run this transaction keeps its old bytes to undo itself;
    // the journal needs those of the run's start alone, once each.
    // Kept in blocks that never move, each taking what fits.
    const std::size_t length = static_cast<std::size_t>(b - a);
    if (t.undoBytes.empty() || t.undoBytes.back().capacity() - t.undoBytes.back().size() < length) {
      t.undoBytes.push_back(newUndoBlock(length));
    }
    std::string& block = t.undoBytes.back();
    const std::size_t at = block.size();
    oldBytes(a, b, block);
    const std::string_view kept = std::string_view(block).substr(at, length);
    t.undo.push_back({a, kept});
    const std::int64_t end = std::min(b, t.runOriginalSize);
    if (a >= end) return;
    eachMissingPart(*t.runSaved, a, end, [&](std::int64_t c, std::int64_t d) {
      journal(c, kept.substr(static_cast<std::size_t>(c - a), static_cast<std::size_t>(d - c)));
    });
    joinRange(*t.runSaved, a, end);
  });
  joinRange(t.saved, from, to);
}

std::pair<std::int64_t, std::int64_t> RollbackJournal::sizesOf(const Held& held, int fd, const fs::path& path) {
  if (held.tracked) return {held.tracked->size, held.tracked->diskSize};
  if (held.committed) return {held.committed->size, held.committed->diskSize};
  CleanFile& file = *held.clean;
  if (file.size < 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) raiseFromErrno(path);
    file.size = st.st_size;
  }
  return {file.size, file.size};
}

template <class Visit>
bool RollbackJournal::eachPiece(const Held& held, int fd, const fs::path& path, std::int64_t diskSize,
                                std::int64_t offset, std::int64_t end, Visit visit) {
  for (std::int64_t p = offset / kPageBytes; p * kPageBytes < end; ++p) {
    const CachePage& cached = readPage(held, fd, path, diskSize, p);
    const std::int64_t pageStart = p * kPageBytes;
    const std::int64_t from = std::max(offset, pageStart);
    const std::int64_t to = std::min(end, pageStart + kPageBytes);
    if (!visit(static_cast<std::size_t>(from - offset), cached.data() + (from - pageStart),
               static_cast<std::size_t>(to - from)))
      return false;
  }
  return true;
}

bool RollbackJournal::holdsAlready(const Held& held, int fd, const fs::path& path, std::int64_t offset,
                                   std::string_view bytes) {
  const auto [size, diskSize] = sizesOf(held, fd, path);
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  if (end > size) return false;
  return eachPiece(held, fd, path, diskSize, offset, end, [&](std::size_t at, const char* held, std::size_t n) {
    return std::memcmp(bytes.data() + at, held, n) == 0;
  });
}

bool RollbackJournal::write(const FileId& id, int fd, const fs::path& path, std::int64_t offset,
                            std::string_view bytes) {
  if (passedOn_.contains(id)) return false;
  if (!files_.contains(id) && !keeps(path)) {
    passedOn_.insert(id);
    return false;
  }
  // A write of the bytes the file holds already changes nothing: the file
  // is neither journaled nor written back nor synced for it.
  Held held = heldOf(id);
  if (holdsAlready(held, fd, path, offset, bytes)) return true;
  Tracked& t = track(id, fd, path);
  held.tracked = &t;
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  saveOldBytes(t, held, offset, end);
  for (std::int64_t p = offset / kPageBytes; p * kPageBytes < end; ++p) {
    CachePage& cached = page(t, held, p);
    const std::int64_t from = std::max(offset, p * kPageBytes);
    const std::int64_t to = std::min(end, (p + 1) * kPageBytes);
    std::memcpy(cached.data() + (from - p * kPageBytes), bytes.data() + (from - offset),
                static_cast<std::size_t>(to - from));
  }
  joinRange(t.changed, offset, end);
  t.size = std::max(t.size, end);
  return true;
}

std::optional<std::size_t> RollbackJournal::read(const FileId& id, int fd, const fs::path& path,
                                                  std::int64_t offset, std::string& bytes) {
  if (!files_.contains(id)) {
    if (readsPassedOn_.contains(id)) return std::nullopt;
    if (const auto file = clean_.find(id); (file == clean_.end() || file->second.size < 0) && !keeps(path)) {
      readsPassedOn_.insert(id);
      return std::nullopt;
    }
  }
  const Held held = heldOf(id);
  const auto [size, diskSize] = sizesOf(held, fd, path);
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  eachPiece(held, fd, path, diskSize, offset, end, [&](std::size_t at, const char* held, std::size_t n) {
    std::memcpy(bytes.data() + at, held, n);
    return true;
  });
  return static_cast<std::size_t>(std::clamp<std::int64_t>(size - offset, 0, end - offset));
}

std::optional<std::int64_t> RollbackJournal::size(const FileId& id) const {
  if (const auto at = files_.find(id); at != files_.end()) return at->second.size;
  if (const JournalRun::Committed* c = run_ ? run_->committedOf(id) : nullptr) return c->size;
  return std::nullopt;
}

namespace {

// Makes what is written of the journal durable, its name included.
void syncJournal(int fd, const fs::path& path, bool& unsynced, bool& folderSynced) {
  if (unsynced) {
    syncData(fd, path);
    unsynced = false;
  }
  // The journal's own name is durable once its folder is synced.
  if (!folderSynced) {
    syncFolder(path.parent_path());
    folderSynced = true;
  }
}

}  // namespace

void RollbackJournal::makeDurable() {
  writePending();
  syncJournal(fd_, path_, unsynced_, folderSynced_);
}

void RollbackJournal::flush() {
  bool any = false;
  for (const auto& [id, t] : files_) any = any || !t.changed.empty();
  if (!any) return;
  // The old bytes are safe before anything they cover is written.
  makeDurable();
  if (run_) {
    // What the run's earlier transactions committed goes first: the files
    // then hold this one's start.
    for (auto& [id, t] : files_) {
      JournalRun::Committed* c = run_->committedOf(id);
      if (!c) continue;
      t.diskSize = std::max(t.diskSize, c->size);
      // The pages it took go out with its own changes, which follow at once.
      for (const std::int64_t p : t.borrowed) {
        CachePage bytes;
        std::memcpy(bytes.data(), t.dirty.at(p).data(), CachePage::kBytes);
        if (putPage(c->pages, p, std::move(bytes))) ++run_->committedPages_;
      }
      t.borrowed.clear();
    }
    run_->writeCommitted({}, clean_, cleanPages_);
  }
  for (auto& [id, t] : files_) {
    if (!t.changed.empty()) {
      flushed_ = true;
      t.diskSize = std::max(t.diskSize, writeRanges(t.fd, t.path, t.dirty, t.changed));
    }
    t.changed.clear();
    // The pages now hold what the file holds.
    keepClean(clean_, cleanPages_, id, t.size, t.dirty);
  }
}

void RollbackJournal::keepClean(std::map<FileId, CleanFile>& clean, std::size_t& cleanPages, const FileId& id,
                                std::int64_t size, Pages& pages) {
  CleanFile& file = clean[id];
  file.size = size;
  if (cleanPages + pages.size() > kMaxCleanPages) {
    for (auto& [other, kept] : clean) kept.pages.clear();
    cleanPages = 0;
  }
  for (auto& [number, bytes] : pages)
    if (putPage(file.pages, number, std::move(bytes))) ++cleanPages;
  pages.clear();
}

void RollbackJournal::commit(const std::optional<std::string>& endDay) {
  if (endDay) settings_.write("EndDay", *endDay);
  if (run_) {
    // The changes, the settings held by the run and the moves wait for
    // the checkpoint, which makes the journal durable before any of them.
    // Settings held by the transaction itself are saved now, after the
    // old bytes are durable.
    if (heldSettings_) makeDurable();
    else writePending();
    for (auto& [id, t] : files_) {
      if (t.changed.empty() && t.dirty.empty()) continue;
      JournalRun::Committed& c = run_->committed_[id];
      c.size = t.size;
      c.diskSize = t.diskSize;
      for (auto& [number, bytes] : t.dirty)
        if (putPage(c.pages, number, std::move(bytes))) ++run_->committedPages_;
      t.dirty.clear();
      t.borrowed.clear();
      for (const auto& [from, to] : t.changed) joinRange(c.changed, from, to);
      t.changed.clear();
    }
    if (heldSettings_) {
      heldSettings_ = false;
      settings_.release(true);
    }
    std::map<FileId, std::pair<int, fs::path>> changed;
    for (auto& [id, t] : files_) {
      changed.emplace(id, std::pair(t.fd, t.path));
      t.fd = -1;
    }
    JournalRun* run = run_;
    std::vector<fs::path> asides = std::move(asides_);
    std::vector<NameMove> moves = std::move(atCheckpoint_);
    passCleanPages_ = true;
    close();
    run->committed(std::move(changed), namedFolders_, std::move(asides), std::move(moves));
    return;
  }
  flush();
  for (const auto& [id, t] : files_) syncData(t.fd, t.path);
  // The names created, renamed and removed are durable before the journal goes.
  for (const fs::path& folder : namedFolders_) syncFolder(folder);
  // The settings are saved with the files; a failure leaves the journal.
  if (heldSettings_) {
    heldSettings_ = false;
    settings_.release(true);
  }
  close();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path_);
  for (const fs::path& aside : asides_) {
    std::error_code ec;
    fs::remove(aside, ec);
  }
  asides_.clear();
}

void RollbackJournal::rollBack() {
  if (!run_) {
    close();
    playBack(folder_, settings_);
    return;
  }
  // Ended already: a commit that failed in the run's checkpoint, which
  // took the run back.
  if (fd_ < 0) return;
  // This transaction alone, from what it kept; the run's journal stays.
  // A step on disk that fails ends the steps on disk: the journal covers
  // what was done, and its playback, at the next press or start, takes
  // the whole run back. What is in memory is undone all the same.
  std::exception_ptr failed;
  try {
    // The old bytes of the run's start it took go into the journal first:
    // the run counts them as there.
    writePending();
    if (flushed_) {
      for (auto& [id, t] : files_) {
        for (const auto& [at, bytes] : t.undo) {
          detail::beforeRecordWrite();
          writeAll(t.fd, bytes, at, t.path);
        }
        if (t.originalSize >= 0 && t.diskSize > t.originalSize && ::ftruncate(t.fd, t.originalSize) != 0)
          raiseFromErrno(t.path);
      }
    }
    for (auto step = changes_.rbegin(); step != changes_.rend(); ++step)
      undoNameStep(step->type, step->from, step->to);
    if (!changes_.empty()) {
      // A playback of the run leaves these steps alone and puts back the
      // old bytes of the run's start only.
      notePlayback(fd_, path_, end_, segmentStart_, static_cast<std::uint32_t>(changes_.size()), false);
    }
  } catch (const vb::Error&) {
    failed = std::current_exception();
  }
  JournalRun* run = run_;
  close();
  restoreSettings(settings_, startEndDay_, startKeys_);
  if (failed) {
    // The settings of the run wait for no checkpoint: they are dropped.
    run->leaveForPlayback(failed);
    std::rethrow_exception(failed);
  }
}

void RollbackJournal::namesChangeIn(const fs::path& folder) { namedFolders_.insert(folder); }

void RollbackJournal::fail(Failure failure) {
  if (failure == Failure::Storage || failure_ == Failure::None) failure_ = failure;
}

void RollbackJournal::setAside(const fs::path& path) { moveAll({{path, {}}}); }

void RollbackJournal::rename(const fs::path& from, const fs::path& to) { moveAll({{from, to}}); }

void RollbackJournal::moveAll(const std::vector<NameMove>& moves) {
  // The steps in order, each finding the names as the steps before it
  // leave them: a file in the way of a rename, or the file removed, is
  // set aside under a free name.
  std::vector<NameChange> steps;
  std::set<fs::path> gone;
  std::set<fs::path> come;
  const auto there = [&](const fs::path& p) { return come.contains(p) || (!gone.contains(p) && isThere(p)); };
  const auto step = [&](char type, const fs::path& from, const fs::path& to) {
    steps.push_back({type, from, to});
    come.erase(from);
    gone.insert(from);
    gone.erase(to);
    come.insert(to);
  };
  for (const NameMove& move : moves) {
    const fs::path& replaced = move.to.empty() ? move.from : move.to;
    if (there(replaced)) {
      fs::path aside;
      do {
        aside = replaced.parent_path() / (replaced.filename().string() + ".jnl-" + std::to_string(++asideCount_));
      } while (there(aside));
      step(kAsideEntry, replaced, aside);
    }
    if (!move.to.empty()) step(kRenameEntry, move.from, move.to);
  }
  if (steps.empty()) return;
  for (const NameChange& change : steps) {
    std::string payload;
    putPaths(payload, relativePath(change.from), relativePath(change.to));
    append(change.type, payload);
  }
  makeDurable();
  for (const NameChange& change : steps) {
    namesChangeIn(change.from.parent_path());
    namesChangeIn(change.to.parent_path());
    changes_.push_back(change);
    std::error_code ec;
    fs::rename(change.from, change.to, ec);
    if (ec) raiseFileError(ec, change.from);
    if (change.type == kAsideEntry) asides_.push_back(change.to);
  }
}

void RollbackJournal::moveAtCheckpoint(NameMove move) {
  if (!run_) {
    moveAll({std::move(move)});
    return;
  }
  atCheckpoint_.push_back(std::move(move));
}

namespace {

bool anyMove(const std::vector<NameMove>& moves, const fs::path& path, fs::path NameMove::*end) {
  return std::any_of(moves.begin(), moves.end(), [&](const NameMove& m) { return m.*end == path; });
}

}  // namespace

bool RollbackJournal::leaving(const fs::path& path) {
  const JournalRun* run = JournalRun::active();
  return (g_active && anyMove(g_active->atCheckpoint_, path, &NameMove::from)) ||
         (run && anyMove(run->moves_, path, &NameMove::from));
}

bool RollbackJournal::arriving(const fs::path& path) {
  const JournalRun* run = JournalRun::active();
  return (g_active && anyMove(g_active->atCheckpoint_, path, &NameMove::to)) ||
         (run && anyMove(run->moves_, path, &NameMove::to));
}

void RollbackJournal::beforeCreate(const fs::path& path) {
  if (isThere(path)) return;
  const std::string rel = relativePath(path);
  if (created_.contains(rel)) return;
  created_[rel] = addFileEntry(path, -1);
  namesChangeIn(path.parent_path());
  changes_.push_back({kFileEntry, path, {}});
}

// ---- JournalRun ----

namespace {
JournalRun* g_run = nullptr;
// A run checkpoints once its journal holds this much, this many files
// wait, or its committed pages take this many (64 MB).
constexpr std::int64_t kRunJournalBytes = std::int64_t{16} << 20;
constexpr std::size_t kRunFiles = 128;
constexpr std::size_t kRunPages = 16384;
std::size_t g_runFiles = kRunFiles;
}  // namespace

JournalRun::JournalRun(const ProgramFolder& folder, SettingsStore& settings)
    : folder_(folder), settings_(settings), path_(RollbackJournal::pathIn(folder)) {
  if (g_run || g_active) vb::raise(vb::kInvalidCall, "a registration is already under way");
  g_run = this;
}

JournalRun::~JournalRun() {
  releaseSettings(false);
  closeFiles();
  if (fd_ >= 0) ::close(fd_);
  // The pages go back before their blocks can.
  committed_.clear();
  clean_.clear();
  releaseSpares();
  if (g_run == this) g_run = nullptr;
}

JournalRun* JournalRun::active() { return g_run; }

void JournalRun::setCheckpointFiles(std::size_t files) { g_runFiles = files == 0 ? kRunFiles : files; }

void JournalRun::releaseSettings(bool save) {
  if (!heldSettings_) return;
  heldSettings_ = false;
  settings_.release(save);
}

void JournalRun::leaveForPlayback(std::exception_ptr why) {
  takenBack_ = why;
  // The playback gives the settings their values of the run's start.
  releaseSettings(false);
  moves_.clear();
  journalUnsynced_ = false;
  committed_.clear();
  committedPages_ = 0;
  closeFiles();
  folders_.clear();
  files_.clear();
  clean_.clear();
  cleanPages_ = 0;
  asides_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void JournalRun::undo() {
  leaveForPlayback(std::current_exception());
  try {
    RollbackJournal::playBack(folder_, settings_);
  } catch (const vb::Error&) {
    // The journal stays for the next press.
  }
}

void JournalRun::closeFiles() {
  for (auto& [id, file] : unsynced_) ::close(file.first);
  unsynced_.clear();
}

void JournalRun::committed(std::map<RollbackJournalFileId, std::pair<int, fs::path>> files,
                           const std::set<fs::path>& folders, std::vector<fs::path> asides,
                           std::vector<NameMove> moves) {
  for (auto& [id, file] : files) {
    const auto [at, added] = unsynced_.emplace(id, file);
    if (added) continue;
    // The same file again; or a file of a transaction undone whose
    // number a new file has taken.
    struct stat st {};
    if (::fstat(at->second.first, &st) == 0 && st.st_nlink == 0) std::swap(at->second, file);
    ::close(file.first);
  }
  folders_.insert(folders.begin(), folders.end());
  asides_.insert(asides_.end(), std::make_move_iterator(asides.begin()), std::make_move_iterator(asides.end()));
  moves_.insert(moves_.end(), std::make_move_iterator(moves.begin()), std::make_move_iterator(moves.end()));
  if (!checkpointing_ && full()) checkpoint();
}

bool JournalRun::full() const {
  return end_ >= kRunJournalBytes || unsynced_.size() >= g_runFiles || committedPages_ >= kRunPages;
}

JournalRun::Committed* JournalRun::committedOf(const RollbackJournalFileId& id) {
  if (committed_.empty()) return nullptr;
  const auto at = committed_.find(id);
  return at == committed_.end() ? nullptr : &at->second;
}

void JournalRun::writeCommitted(const std::set<RollbackJournalFileId>& setAside,
                                std::map<RollbackJournalFileId, RollbackJournal::CleanFile>& clean,
                                std::size_t& cleanPages) {
  for (auto& [id, c] : committed_) {
    if (setAside.contains(id)) continue;
    // Each file a transaction changed was handed over with its commit.
    const auto file = unsynced_.find(id);
    if (file == unsynced_.end()) vb::raise(vb::kInvalidCall, "committed pages of a file not handed over");
    writeRanges(file->second.first, file->second.second, c.pages, c.changed);
    // Their writing to the disk starts now; the checkpoint waits for it.
    if (g_syncToDisk) ::sync_file_range(file->second.first, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  // The pages now hold what the files hold.
  for (auto& [id, c] : committed_) {
    if (setAside.contains(id)) {
      c.pages.clear();
      continue;
    }
    RollbackJournal::keepClean(clean, cleanPages, id, c.size, c.pages);
  }
  committed_.clear();
  committedPages_ = 0;
}

std::set<RollbackJournalFileId> JournalRun::setAsideFiles() const {
  std::set<RollbackJournalFileId> ids;
  for (const fs::path& aside : asides_) {
    struct stat st {};
    if (::stat(aside.c_str(), &st) == 0) ids.insert({st.st_dev, st.st_ino});
  }
  return ids;
}

void JournalRun::makeMoves() {
  if (moves_.empty()) return;
  const std::vector<NameMove> moves = std::move(moves_);
  moves_.clear();
  checkpointing_ = true;
  struct Done {
    bool& checkpointing;
    ~Done() { checkpointing = false; }
  } done{checkpointing_};
  RollbackJournal last(folder_, settings_);
  last.moveAll(moves);
  last.commit(std::nullopt);
}

void JournalRun::checkpoint() {
  if (takenBack_) std::rethrow_exception(takenBack_);
  if (fd_ < 0) return;
  std::set<RollbackJournalFileId> setAside;
  try {
    // The moves waiting are made with one sync of the journal; the
    // journal, its name included, is durable before the changes go into
    // their files, but for the files set aside, which go unsynced.
    makeMoves();
    syncJournal(fd_, path_, journalUnsynced_, folderSynced_);
    setAside = setAsideFiles();
    writeCommitted(setAside, clean_, cleanPages_);
    for (const auto& [id, file] : unsynced_)
      if (!setAside.contains(id)) syncData(file.first, file.second);
    for (const fs::path& folder : folders_) syncFolder(folder);
    // The settings are saved with the files; a failure takes the run back.
    releaseSettings(true);
    // Should the removal not reach the disk, a playback of the journal
    // takes the run back and the next press registers its archives again.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) raiseFromErrno(path_);
  } catch (const vb::Error&) {
    undo();
    throw;
  }
  closeFiles();
  folders_.clear();
  files_.clear();
  ::close(fd_);
  fd_ = -1;
  end_ = 0;
  folderSynced_ = false;
  fileEntries_ = 0;
  // A file set aside goes; its number may come again with another file,
  // so its pages go too.
  for (const RollbackJournalFileId& id : setAside) {
    if (const auto cached = clean_.find(id); cached != clean_.end()) {
      cleanPages_ -= cached->second.pages.size();
      clean_.erase(cached);
    }
  }
  for (const fs::path& aside : asides_) {
    std::error_code ec;
    fs::remove(aside, ec);
  }
  asides_.clear();
}

void removeFile(const fs::path& path) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->setAside(path);
    return;
  }
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) raiseFileError(ec, path);
}

void renameFile(const fs::path& from, const fs::path& to) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->rename(from, to);
    return;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) raiseFileError(ec, from);
}

void moveFiles(const std::vector<NameMove>& moves) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->moveAll(moves);
    return;
  }
  for (const NameMove& move : moves) {
    if (move.to.empty()) removeFile(move.from);
    else renameFile(move.from, move.to);
  }
}

void moveWhenStored(const NameMove& move) {
  if (RollbackJournal* journal = RollbackJournal::active()) journal->moveAtCheckpoint(move);
  else moveFiles({move});
}

bool stillThere(const fs::path& path) { return isThere(path) && !RollbackJournal::leaving(path); }

bool nameTaken(const fs::path& path) { return isThere(path) || RollbackJournal::arriving(path); }

void copyFile(const fs::path& from, const fs::path& to) {
  if (RollbackJournal* journal = RollbackJournal::active()) {
    journal->setAside(to);
    journal->beforeCreate(to);
  }
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) raiseFileError(ec, to);
}

}  // namespace gallopex
