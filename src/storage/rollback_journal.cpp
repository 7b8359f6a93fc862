#include "storage/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "storage/folder_sync.h"
#include "storage/journal_io.h"
#include "storage/journal_playback.h"
#include "storage/record_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace fs = std::filesystem;
using namespace journal;

namespace {

RollbackJournal* g_active = nullptr;

// Pages a transaction gathers at most before it writes them (64 MB).
constexpr std::size_t kFlushPages = 16384;
std::size_t g_flushPages = kFlushPages;

// The settings a registration stores besides "EndDay".
constexpr const char* kKeptKeys[] = {"Place-1", "Place-2", "Place-3", "Place-4", "Place-5", "Place-6"};

// The database folders of the program folder: the folders whose files a
// journal keeps.
std::vector<fs::path> databaseFoldersOf(const ProgramFolder& folder) {
  std::vector<fs::path> folders;
  for (std::string name : ProgramFolder::databaseFolders()) {
    while (!name.empty() && name.back() == '\\') name.pop_back();
    folders.push_back(folder.resolve(name));
  }
  return folders;
}

}  // namespace

RollbackJournal* RollbackJournal::active() { return g_active; }

void RollbackJournal::setSyncToDisk(bool on) { journal::setSyncToDisk(on); }

void RollbackJournal::setFlushPages(std::size_t pages) { g_flushPages = pages == 0 ? kFlushPages : pages; }

bool RollbackJournal::playBack(const ProgramFolder& folder, SettingsStore& settings) {
  // The journal in force is no leftover: it is the transaction under way,
  // or the run whose transactions wait for their checkpoint.
  if (g_active) return false;
  if (SharedJournal* run = SharedJournal::inForce(); run && run->journal().isOpen()) return false;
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
  // Each step undone is on the disk before its note (journal_playback.h),
  // so before the journal goes; its removal is made durable after it.
  const bool any = playBackJournal(fd, path, folder.root(), settings);
  JournalFile(path).remove();
  return any;
}

void RollbackJournal::deleteSetAsideLeftBehind(const ProgramFolder& folder) {
  std::vector<fs::path> folders = databaseFoldersOf(folder);
  folders.push_back(folder / "ReName");
  const std::vector<fs::path> asides = setAsideIn(folders);
  if (asides.empty()) return;
  const fs::path path = pathIn(folder);
  struct stat st {};
  const bool noJournal = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  if (noJournal && syncFolder(path.parent_path(), FolderSyncFailure::Told)) deleteSetAside(asides);
}

RollbackJournal::RollbackJournal(const ProgramFolder& folder, SettingsStore& settings)
    : folder_(folder), settings_(settings), path_(pathIn(folder)), ownFile_(path_) {
  if (g_active) vb::raise(vb::kInvalidCall, "a registration is already under way");
  for (fs::path& database : databaseFoldersOf(folder)) folders_.insert(std::move(database));
  run_ = SharedJournal::inForce();
  if (run_ && run_->journal().path() != path_) run_ = nullptr;
  if (run_) {
    file_ = &run_->journal();
    clean_ = &run_->cleanPages();
    runCommitted_ = &run_->committedPages();
  }
  // Within a run whose journal is open, this transaction goes on with it.
  if (!file_->isOpen()) {
    // What a registration left undone is undone before another starts.
    playBack(folder_, settings_);
    file_->create();
    // The run's settings wait for its checkpoint.
    if (run_) run_->holdSettings();
  }
  segmentStart_ = file_->nextEntryAt();
  // The settings of the start, each read once: kept to undo the
  // transaction in a run, and entered in the journal for its playback.
  const auto startValue = [&](std::string_view key) {
    return settings_.contains(key) ? std::optional<std::string>(settings_.read(key)) : std::nullopt;
  };
  startEndDay_ = startValue("EndDay");
  std::string header(1, startEndDay_ ? '1' : '0');
  if (startEndDay_) header += *startEndDay_;
  try {
    file_->append(kHeaderEntry, header);
    for (const char* key : kKeptKeys) {
      std::optional<std::string> value = startValue(key);
      std::string payload(1, value ? '1' : '0');
      payload += key;
      payload += '\0';
      if (value) payload += *value;
      file_->append(kKeyEntry, payload);
      startKeys_.emplace_back(key, std::move(value));
    }
    file_->writePending();
  } catch (...) {
    close();
    throw;
  }
  heldSettings_ = settings_.hold();
  storageFailuresAtStart_ = storageFailuresRaised();
  g_active = this;
}

RollbackJournal::~RollbackJournal() { close(); }

void RollbackJournal::close() {
  if (ended_) return;
  // The storage failures met while it was open stay its own.
  if (storageFailuresRaised() != storageFailuresAtStart_) failure_ = Failure::Storage;
  ended_ = true;
  if (run_) giveBackBorrowed();
  if (heldSettings_) settings_.release(false);
  heldSettings_ = false;
  for (auto& [id, t] : files_)
    if (t.fd >= 0) ::close(t.fd);
  files_.clear();
  // Pages of a transaction undone may hold what was undone.
  if (!passCleanPages_) clean_->clear();
  passCleanPages_ = false;
  readDirectly_.clear();
  // Within a run the journal stays open for the run's next transaction.
  if (!run_) {
    file_->close();
    releaseSpareBlocks();
  }
  // The entries gathered go with their transaction, and their memory too.
  file_->dropPending();
  if (g_active == this) g_active = nullptr;
}

std::string RollbackJournal::relativePath(const fs::path& path) const {
  const fs::path rel = path.lexically_relative(folder_.root());
  if (rel.empty() || *rel.begin() == "..") return path.string();
  return rel.string();
}

std::uint32_t RollbackJournal::addFileEntry(const fs::path& path, std::int64_t originalSize) {
  const std::uint32_t number = file_->newFileNumber();
  std::string payload;
  putValue(payload, number);
  putValue(payload, originalSize);
  payload += relativePath(path);
  file_->append(kFileEntry, payload);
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
  if (const CommittedPages::File* c = run_ ? runCommitted_->find(id) : nullptr) {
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
    SharedJournal::File& found = run_->found(id, t.originalSize);
    t.runOriginalSize = found.originalSize;
    t.runSaved = &found.saved;
  }
  return files_.emplace(id, std::move(t)).first->second;
}

RollbackJournal::FileCaches RollbackJournal::cachesOf(const FileId& id) {
  FileCaches caches;
  if (const auto t = files_.find(id); t != files_.end()) caches.tracked = &t->second;
  if (run_) caches.committed = runCommitted_->find(id);
  caches.clean = &clean_->of(id);
  return caches;
}

CachePage& RollbackJournal::page(Tracked& t, const FileCaches& caches, std::int64_t number) {
  auto at = t.dirty.find(number);
  if (at != t.dirty.end()) return at->second;
  ++gatheredPages_;
  if (CommittedPages::File* c = caches.committed) {
    // Changed in place: every byte it changes has its old bytes kept first.
    if (std::optional<CachePage> bytes = runCommitted_->take(*c, number)) {
      t.borrowed.push_back(number);
      return t.dirty.emplace(number, std::move(*bytes)).first->second;
    }
  }
  if (std::optional<CachePage> bytes = clean_->take(*caches.clean, number))
    return t.dirty.emplace(number, std::move(*bytes)).first->second;
  return t.dirty.emplace(number, readFromDisk(t.fd, t.path, t.diskSize, number)).first->second;
}

const CachePage& RollbackJournal::readPage(const FileCaches& caches, int fd, const fs::path& path,
                                           std::int64_t diskSize, std::int64_t number) {
  if (caches.tracked)
    if (const auto at = caches.tracked->dirty.find(number); at != caches.tracked->dirty.end()) return at->second;
  if (caches.committed)
    if (const auto at = caches.committed->pages.find(number); at != caches.committed->pages.end()) return at->second;
  CleanPages::File& file = *caches.clean;
  if (const auto at = file.pages.find(number); at != file.pages.end()) return at->second;
  return clean_->add(file, number, readFromDisk(fd, path, diskSize, number));
}

void RollbackJournal::giveBackBorrowed() {
  for (auto& [id, t] : files_) {
    if (t.borrowed.empty()) continue;
    CommittedPages::File* c = runCommitted_->find(id);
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
      runCommitted_->put(*c, p, std::move(page->second));
      t.dirty.erase(page);
    }
    t.borrowed.clear();
  }
}

void RollbackJournal::saveOldBytes(Tracked& t, const FileCaches& caches, std::int64_t from, std::int64_t to) {
  to = std::min(to, t.originalSize);
  if (from >= to) return;
  std::string& payload = scratch_;
  const auto oldBytes = [&](std::int64_t a, std::int64_t b, std::string& out) {
    for (std::int64_t p = a / kPageBytes; p * kPageBytes < b; ++p) {
      const CachePage& bytes = page(t, caches, p);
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
    file_->append(kBytesEntry, payload);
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
    std::string& block = t.undoBytes.roomFor(length);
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

std::pair<std::int64_t, std::int64_t> RollbackJournal::sizesOf(const FileCaches& caches, int fd,
                                                               const fs::path& path) {
  if (caches.tracked) return {caches.tracked->size, caches.tracked->diskSize};
  if (caches.committed) return {caches.committed->size, caches.committed->diskSize};
  CleanPages::File& file = *caches.clean;
  if (file.size < 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) raiseFromErrno(path);
    file.size = st.st_size;
  }
  return {file.size, file.size};
}

template <class Visit>
bool RollbackJournal::eachPiece(const FileCaches& caches, int fd, const fs::path& path, std::int64_t diskSize,
                                std::int64_t offset, std::int64_t end, Visit visit) {
  for (std::int64_t p = offset / kPageBytes; p * kPageBytes < end; ++p) {
    const CachePage& cached = readPage(caches, fd, path, diskSize, p);
    const std::int64_t pageStart = p * kPageBytes;
    const std::int64_t from = std::max(offset, pageStart);
    const std::int64_t to = std::min(end, pageStart + kPageBytes);
    if (!visit(static_cast<std::size_t>(from - offset), cached.data() + (from - pageStart),
               static_cast<std::size_t>(to - from)))
      return false;
  }
  return true;
}

bool RollbackJournal::holdsAlready(const FileCaches& caches, int fd, const fs::path& path, std::int64_t offset,
                                   std::string_view bytes) {
  const auto [size, diskSize] = sizesOf(caches, fd, path);
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  if (end > size) return false;
  return eachPiece(caches, fd, path, diskSize, offset, end, [&](std::size_t at, const char* held, std::size_t n) {
    return std::memcmp(bytes.data() + at, held, n) == 0;
  });
}

bool RollbackJournal::write(const FileId& id, int fd, const fs::path& path, std::int64_t offset,
                            std::string_view bytes) {
  if (writtenDirectly_.contains(id)) return false;
  if (!files_.contains(id) && !keeps(path)) {
    writtenDirectly_.insert(id);
    return false;
  }
  // A write of the bytes the file holds already changes nothing: the file
  // is neither journaled nor written back nor synced for it.
  FileCaches caches = cachesOf(id);
  if (holdsAlready(caches, fd, path, offset, bytes)) return true;
  Tracked& t = track(id, fd, path);
  caches.tracked = &t;
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  saveOldBytes(t, caches, offset, end);
  for (std::int64_t p = offset / kPageBytes; p * kPageBytes < end; ++p) {
    CachePage& cached = page(t, caches, p);
    const std::int64_t from = std::max(offset, p * kPageBytes);
    const std::int64_t to = std::min(end, (p + 1) * kPageBytes);
    std::memcpy(cached.data() + (from - p * kPageBytes), bytes.data() + (from - offset),
                static_cast<std::size_t>(to - from));
  }
  joinRange(t.changed, offset, end);
  t.size = std::max(t.size, end);
  if (gatheredPages_ >= g_flushPages) flush();
  return true;
}

std::optional<std::size_t> RollbackJournal::read(const FileId& id, int fd, const fs::path& path,
                                                  std::int64_t offset, std::string& bytes) {
  if (!files_.contains(id)) {
    if (readDirectly_.contains(id)) return std::nullopt;
    if (const CleanPages::File* file = clean_->find(id); (!file || file->size < 0) && !keeps(path)) {
      readDirectly_.insert(id);
      return std::nullopt;
    }
  }
  const FileCaches caches = cachesOf(id);
  const auto [size, diskSize] = sizesOf(caches, fd, path);
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  eachPiece(caches, fd, path, diskSize, offset, end, [&](std::size_t at, const char* held, std::size_t n) {
    std::memcpy(bytes.data() + at, held, n);
    return true;
  });
  return static_cast<std::size_t>(std::clamp<std::int64_t>(size - offset, 0, end - offset));
}

std::optional<std::int64_t> RollbackJournal::size(const FileId& id) const {
  if (const auto at = files_.find(id); at != files_.end()) return at->second.size;
  if (const CommittedPages::File* c = run_ ? runCommitted_->find(id) : nullptr) return c->size;
  return std::nullopt;
}

void RollbackJournal::flush() {
  bool any = false;
  for (const auto& [id, t] : files_) any = any || !t.changed.empty();
  if (!any) return;
  gatheredPages_ = 0;
  // The old bytes are safe before anything they cover is written.
  file_->makeDurable();
  if (run_) {
    // What the run's earlier transactions committed goes first: the files
    // then hold this one's start.
    for (auto& [id, t] : files_) {
      CommittedPages::File* c = runCommitted_->find(id);
      if (!c) continue;
      t.diskSize = std::max(t.diskSize, c->size);
      // The pages it took go out with its own changes, which follow at once.
      for (const std::int64_t p : t.borrowed) {
        CachePage bytes;
        std::memcpy(bytes.data(), t.dirty.at(p).data(), CachePage::kBytes);
        runCommitted_->put(*c, p, std::move(bytes));
      }
      t.borrowed.clear();
    }
    run_->writeCommitted({});
  }
  for (auto& [id, t] : files_) {
    if (!t.changed.empty()) {
      flushed_ = true;
      t.diskSize = std::max(t.diskSize, writeRanges(t.fd, t.path, t.dirty, t.changed));
    }
    t.changed.clear();
    // The pages now hold what the file holds.
    clean_->adoptWritten(id, t.size, t.dirty);
  }
}

void RollbackJournal::commit(const std::optional<std::string>& endDay) {
  if (endDay) settings_.write("EndDay", *endDay);
  if (run_) {
    // The changes, the settings held by the run and the moves wait for
    // the checkpoint, which makes the journal durable before any of them.
    // Settings held by the transaction itself are saved now, after the
    // old bytes are durable.
    if (heldSettings_) file_->makeDurable();
    else file_->writePending();
    CommittedPages& committed = *runCommitted_;
    for (auto& [id, t] : files_) {
      if (t.changed.empty() && t.dirty.empty()) continue;
      CommittedPages::File& c = committed.of(id);
      c.size = t.size;
      c.diskSize = t.diskSize;
      for (auto& [number, bytes] : t.dirty) committed.put(c, number, std::move(bytes));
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
    SharedJournal* run = run_;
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
  // Should the journal's removal not reach the disk, its playback needs
  // the files set aside: they go once it is there.
  if (ownFile_.remove()) deleteSetAside(asides_);
  asides_.clear();
}

void RollbackJournal::rollBack() {
  if (!run_) {
    close();
    playBack(folder_, settings_);
    return;
  }
  // Ended already: by a roll-back, or by a commit whose checkpoint of the
  // run failed and took the run back.
  if (ended_) return;
  // This transaction alone, from what it kept; the run's journal stays.
  // A step on disk that fails ends the steps on disk: the journal covers
  // what was done, and its playback, at the next press or start, takes
  // the whole run back. What is in memory is undone all the same.
  std::exception_ptr failed;
  try {
    // The old bytes of the run's start it took go into the journal first:
    // the run counts them as there.
    file_->writePending();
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
    // Each step on the disk and then noted, as the playback does: a
    // playback of the run leaves the steps noted alone (finishing the
    // others first) and puts back the old bytes of the run's start only.
    std::uint32_t undone = 0;
    for (auto step = changes_.rbegin(); step != changes_.rend(); ++step) {
      undoNameStep(*step);
      file_->notePlayback(segmentStart_, ++undone, false);
    }
  } catch (const vb::Error&) {
    failed = std::current_exception();
  }
  SharedJournal* run = run_;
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

RollbackJournal::Failure RollbackJournal::failure() const {
  if (!ended_ && storageFailuresRaised() != storageFailuresAtStart_) return Failure::Storage;
  return failure_;
}

void RollbackJournal::setAside(const fs::path& path) { moveAll({{path, {}}}); }

void RollbackJournal::rename(const fs::path& from, const fs::path& to) { moveAll({{from, to}}); }

void RollbackJournal::moveAll(const std::vector<NameMove>& moves) {
  const std::vector<NameStep> steps = stepsOf(moves, [this] { return file_->newAsideNumber(); });
  if (steps.empty()) return;
  for (const NameStep& step : steps) {
    std::string payload;
    putPaths(payload, relativePath(step.from), relativePath(step.to));
    file_->append(step.type, payload);
  }
  file_->makeDurable();
  for (const NameStep& step : steps) {
    namesChangeIn(step.from.parent_path());
    namesChangeIn(step.to.parent_path());
    changes_.push_back(step);
    std::error_code ec;
    fs::rename(step.from, step.to, ec);
    if (ec) raiseFileError(ec, step.from);
    if (step.type == kAsideEntry) asides_.push_back(step.to);
  }
}

void RollbackJournal::moveAtCheckpoint(NameMove move) {
  if (!run_) {
    moveAll({std::move(move)});
    return;
  }
  atCheckpoint_.push_back(std::move(move));
}

void RollbackJournal::beforeCreate(const fs::path& path) {
  if (isThere(path)) return;
  const std::string rel = relativePath(path);
  if (created_.contains(rel)) return;
  created_[rel] = addFileEntry(path, -1);
  namesChangeIn(path.parent_path());
  changes_.push_back({kFileEntry, path, {}});
}

}  // namespace gallopex
