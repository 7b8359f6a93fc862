#include "app/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "build_paths.h"
#include "context/message_boxes.h"
#include "registration/pass_recovery.h"
#include "results/base_times.h"
#include "storage/base_time_record.h"
#include "storage/folder_sync.h"
#include "storage/record_file.h"
#include "storage/replacing_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "storage/text.h"

namespace gallopex {

namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The temporary files that writes killed before their rename left in the
// program folder (the base-time table) and the folders of its tree that
// take whole files (the exports, the archives copied in from another file
// system) go, though nothing is written there again.
void removeProgramFolderLeftovers(const ProgramFolder& folder) {
  removeTemporaryLeftovers(folder.root());
  for (const std::string_view name : {"Csv&Trov", "Lzh", "ReName", "Err-BackUp"})
    removeTemporaryLeftovers(folder / name);
}

}  // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::filesystem::path& programFolder) {
  release();
  const auto path = programFolder / std::string(kFileName);
  // A lock file that cannot be made (a full disk: 61; a folder that may
  // not be written: 70) is a storage failure like any other.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) raiseCreationError(errno, path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return false;
    raiseFileError(err, path);
  }
  fd_ = fd;
  return true;
}

void InstanceLock::release() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the descriptor drops the lock
    fd_ = -1;
  }
}

std::vector<std::filesystem::path> shippedTimeTableCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path() / "data" / "time.dbf");
  candidates.push_back(std::filesystem::path(GALLOPEX_DATA_DIR) / "time.dbf");
  return candidates;
}

bool installBaseTimeTable(const ProgramFolder& folder, const std::vector<std::filesystem::path>& candidates) {
  const auto target = folder / "time.dbf";
  if (hasRecord(target, BaseTimeRecord::kSize)) return true;
  for (const auto& source : candidates) {
    if (!hasRecord(source, BaseTimeRecord::kSize)) continue;
    BaseTimeRecord table;
    try {
      if (!RecordFile::openForReading(source, BaseTimeRecord::kSize).read(1, table)) continue;
    } catch (const vb::Error&) {
      continue;  // a shipped table that cannot be read: the next one
    }
    // Written beside the target and renamed into place once whole, so that
    // no table cut short is ever taken for it.
    ReplacingFile replacing(target);
    replacing.write(table.bytes());
    replacing.finish();
    // The replacing file syncs the folder as far as it can; a table whose
    // name may not be on the disk yet is told all the same.
    syncFolder(target.parent_path());
    return true;
  }
  return false;
}

std::string defaultDownLoadFolder(const ProgramFolder& folder) { return withSlash((folder / "DownLoad").string()); }

StartUpResult startUpProgram(AppContext& ctx, InstanceLock& lock) {
  // 1-2: the program folder and its folder tree, also for a second instance.
  ctx.settings.write("Gallopex Path", withSlash(ctx.folder.root().string()));
  try {
    ctx.folder.createFolderTree();
  } catch (const std::filesystem::filesystem_error& e) {
    raiseFileError(e.code(), e.path1());
  }

  // 3: a second instance ends here, silently.
  if (!lock.acquire(ctx.folder.root())) return StartUpResult::OtherInstanceRunning;
  removeProgramFolderLeftovers(ctx.folder);

  // A table that cannot be written (a full or failing disk) is told here;
  // the program goes on, and the data button waits for the table.
  try {
    installBaseTimeTable(ctx.folder);
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e, kBaseTimeTableName);
  }
  // A registration cut short by the end of the last session is undone,
  // and the files set aside that outlived their journal go.
  recoverInterruptedPass(ctx);

  // 5: the settings globals (stored integers that are no 16-bit number take
  // the start-up default).
  ctx.globals = SettingsGlobals::load(ctx.settings);

  // 6: the recent race days.
  loadRecentRaceDays(ctx);

  // 7: the download folder defaults to the program folder's "DownLoad",
  // which the folder tree has just created: the folder the original found
  // as its working folder at start, and one that always exists.
  if (ctx.globals.downLoad.empty()) {
    ctx.globals.downLoad = defaultDownLoadFolder(ctx.folder);
    ctx.settings.write("DownLoad", ctx.globals.downLoad);
  }

  // 8: the date of the last registered results.
  showLastResultsDate(ctx);
  return StartUpResult::Ready;
}

}  // namespace gallopex
