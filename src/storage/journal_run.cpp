#include "storage/journal_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "storage/folder_sync.h"
#include "storage/journal_io.h"
#include "storage/rollback_journal.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {
// A run checkpoints once its journal holds this much, this many files
// wait, or its committed pages take this many (64 MB).
constexpr std::int64_t kRunJournalBytes = std::int64_t{16} << 20;
constexpr std::size_t kRunFiles = 128;
constexpr std::size_t kRunPages = 16384;
std::size_t g_runFiles = kRunFiles;
}  // namespace

JournalRun::JournalRun(const ProgramFolder& folder, SettingsStore& settings)
    : folder_(folder), settings_(settings), journal_(journal::pathIn(folder)) {
  if (inForce() || RollbackJournal::active()) vb::raise(vb::kInvalidCall, "a registration is already under way");
  setInForce(this);
}

JournalRun::~JournalRun() {
  releaseSettings(false);
  closeFiles();
  journal_.close();
  // The pages go back before their blocks can.
  committed_.clear();
  clean_.clear();
  journal::releaseSpareBlocks();
  if (inForce() == this) setInForce(nullptr);
}

// The one run there is.
JournalRun* JournalRun::active() { return static_cast<JournalRun*>(inForce()); }

void JournalRun::setCheckpointFiles(std::size_t files) { g_runFiles = files == 0 ? kRunFiles : files; }

void JournalRun::holdSettings() { heldSettings_ = settings_.hold(); }

void JournalRun::releaseSettings(bool save) {
  if (!heldSettings_) return;
  heldSettings_ = false;
  settings_.release(save);
}

JournalRun::File& JournalRun::found(const FileId& id, std::int64_t originalSize) {
  const auto [at, added] = files_.try_emplace(id);
  if (added) at->second.originalSize = originalSize;
  return at->second;
}

void JournalRun::leaveForPlayback(std::exception_ptr why) {
  takenBack_ = why;
  // The playback gives the settings their values of the run's start.
  releaseSettings(false);
  moves_.clear();
  committed_.clear();
  closeFiles();
  folders_.clear();
  files_.clear();
  clean_.clear();
  asides_.clear();
  journal_.close();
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
  for (auto& [id, file] : toSync_) ::close(file.first);
  toSync_.clear();
}

void JournalRun::committed(std::map<FileId, std::pair<int, fs::path>> files, const std::set<fs::path>& folders,
                           std::vector<fs::path> asides, std::vector<NameMove> moves) {
  for (auto& [id, file] : files) {
    const auto [at, added] = toSync_.emplace(id, file);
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
  return journal_.size() >= kRunJournalBytes || toSync_.size() >= g_runFiles || committed_.pageCount() >= kRunPages;
}

void JournalRun::writeCommitted(const std::set<FileId>& setAside) {
  for (auto& [id, c] : committed_.files()) {
    if (setAside.contains(id)) continue;
    // Each file a transaction changed was handed over with its commit.
    const auto file = toSync_.find(id);
    if (file == toSync_.end()) vb::raise(vb::kInvalidCall, "committed pages of a file not handed over");
    journal::writeRanges(file->second.first, file->second.second, c.pages, c.changed);
    // Their writing to the disk starts now; the checkpoint waits for it.
    if (journal::syncToDisk()) ::sync_file_range(file->second.first, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  // The pages now hold what the files hold.
  for (auto& [id, c] : committed_.files()) {
    if (setAside.contains(id)) {
      c.pages.clear();
      continue;
    }
    clean_.adoptWritten(id, c.size, c.pages);
  }
  committed_.clear();
}

std::set<JournalRun::FileId> JournalRun::setAsideFiles() const {
  std::set<FileId> ids;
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
  if (!journal_.isOpen()) return;
  std::set<FileId> setAside;
  bool removed = false;
  try {
    // The moves waiting are made with one sync of the journal; the
    // journal, its name included, is durable before the changes go into
    // their files, but for the files set aside, which go unsynced.
    makeMoves();
    journal_.sync();
    setAside = setAsideFiles();
    writeCommitted(setAside);
    for (const auto& [id, file] : toSync_)
      if (!setAside.contains(id)) journal::syncData(file.first, file.second);
    for (const fs::path& folder : folders_) syncFolder(folder);
    // The settings are saved with the files; a failure takes the run back.
    releaseSettings(true);
    // Should the removal not reach the disk, a playback of the journal
    // takes the run back and the next press registers its archives again:
    // the files set aside stay for it until the removal is on the disk.
    removed = journal_.remove();
  } catch (const vb::Error&) {
    undo();
    throw;
  }
  closeFiles();
  folders_.clear();
  files_.clear();
  // A file set aside goes; its number may come again with another file,
  // so its pages go too.
  for (const FileId& id : setAside) clean_.forget(id);
  if (removed) journal::deleteSetAside(asides_);
  asides_.clear();
}

}  // namespace gallopex
