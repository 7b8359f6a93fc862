#include "intake/intake_run.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "context/message_boxes.h"
#include "context/start_window_labels.h"
#include "intake/archive_naming.h"
#include "intake/download_folder.h"
#include "masters/register_jockeys.h"
#include "masters/register_odds.h"
#include "masters/register_trainers.h"
#include "registration/pass_recovery.h"
#include "registration/registration_frame.h"
#include "platform/lha_archive.h"
#include "racecard_registration/register_race_cards.h"
#include "racecard_registration/register_racehorses.h"
#include "results/base_times.h"
#include "results/register_old_format_results.h"
#include "results/register_results.h"
#include "storage/journal_run.h"
#include "storage/name_moves.h"
#include "storage/name_steps.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRegisterTitle = "登録確認";

// The archive attribute alone: the file is no longer read-only.
void clearAttributes(const fs::path& file) {
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) raiseFileError(ec, file);
}

void deleteFile(const fs::path& file) {
  clearAttributes(file);
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) raiseFileError(ec, file);
}

// The copy of a download in the copy folder, replacing a file of its name.
// A copy folder that is not there is error 76, naming the folder; a copy
// cut short (a full disk) is not left there.
void copyToCopyFolder(const fs::path& download, const fs::path& copyFolder) {
  std::error_code ec;
  if (!fs::is_directory(copyFolder, ec)) vb::raise(vb::kPathNotFound, copyFolder.string());
  copyFile(download, copyFolder / download.filename());
}

void emptyFolder(const fs::path& folder) {
  for (const auto& f : listFiles(folder)) deleteFile(f);
}

void moveAllToErrBackUp(AppContext& ctx, const std::vector<fs::path>& files) {
  for (const auto& f : files) {
    clearAttributes(f);
    moveToErrBackUp(ctx, f);
  }
}

// The archives waiting in ReName/, in name order. A registration that
// removes its archive (no backup folder) has the journal set it aside
// there ("<name>.jnl-<number>") until the journal is gone: such a file is
// no archive. It is never registered, counted or filed; it goes back by
// a playback, or is deleted at the next start or press.
std::vector<fs::path> archivesInReName(const fs::path& rename) {
  std::vector<fs::path> archives = listFiles(rename);
  std::erase_if(archives, [](const fs::path& f) { return journal::isSetAsideName(f.filename().string()); });
  return archives;
}

void extractIntoWork(AppContext& ctx, const fs::path& archive) {
  // What cannot be read leaves no data file in Work/, so the archive is
  // not recognised and ends in Err-BackUp/. What cannot be written (a full
  // or failing disk) ends the run with its box, the archive left where it
  // is for the next press.
  const fs::path work = ctx.folder / "Work";
  const LhaExtraction extraction = extractLhaArchive(archive, work);
  if (extraction.writeError != 0) raiseFileError(extraction.writeError, work);
}

template <class... Names>
bool isOneOf(const std::string& name, Names... names) {
  return ((name == names) || ...);
}

// Phase 1: the rename step of the archive at hand (in Lzh/), from the files
// it holds.
void renameByKind(AppContext& ctx, const std::vector<ArchivedFile>& files, const fs::path& archive) {
  const std::string name = recognisedName(files);
  if (isOneOf(name, "zep_uma.dat", "zep_sei.dat", "zep_den.dat")) {
    renameOldFormatArchive(ctx, files, archive);
  } else if (isOneOf(name, "zep_kis.dat", "zep_kyu.dat", "zep_syu.dat", "zep_ket.dat", "zep_ods.dat")) {
    // Only results come in the old format; this archive alone is set aside.
    showOldFormatBox(ctx.ui);
  } else if (isOneOf(name, "zep_uma.zd2", "zep_sei1.zd2", "zep_den1.zd2", "zep_sei2.zd2")) {
    renameRaceArchive(ctx, files, archive);
  } else if (name == "zep_kis.zd2") {
    renameJockeyArchive(ctx, files, archive);
  } else if (name == "zep_kyu.zd2") {
    renameTrainerArchive(ctx, files, archive);
  } else if (name == "zep_ods.zd2") {
    renameOddsArchive(ctx, files, archive);
  }
  // Anything else is not taken: the archive goes to Err-BackUp/.
}

// Phase 2: the registrations of the archive at hand (in ReName/).
void registerByKind(AppContext& ctx, const std::string& name, const fs::path& archive) {
  if (isOneOf(name, "zep_sei.dat", "zep_den.dat", "zep_uma.dat")) {
    if (inWork(ctx, "zep_sei.dat")) registerOldFormatResults(ctx, archive);
  } else if (isOneOf(name, "zep_sei1.zd2", "zep_sei2.zd2", "zep_den1.zd2", "zep_uma.zd2")) {
    const bool results = inWork(ctx, "zep_sei1.zd2");
    const bool horses = inWork(ctx, "zep_uma.zd2");
    if (results) {
      registerResults(ctx, archive);
      // Results that failed undo the archive: its racehorses are not taken.
      const RollbackJournal* journal = RollbackJournal::active();
      if (horses && (!journal || journal->failure() == RollbackJournal::Failure::None)) registerRacehorses(ctx, archive);
    } else if (horses) {
      registerRacehorses(ctx, archive);
    } else {
      const Answer a = ctx.ui.message(
          {"このﾃﾞｰﾀは出馬票のみです。「成績+競走馬」で競走馬ﾃﾞｰﾀを登録していますか？", std::string(kRegisterTitle),
           MessageIcon::Question, MessageButtons::YesNo, 1});
      if (a == Answer::Yes) registerRaceCards(ctx, archive);
    }
  } else if (name == "zep_kis.zd2") {
    registerJockeys(ctx, archive);
  } else if (name == "zep_kyu.zd2") {
    registerTrainers(ctx, archive);
  } else if (name == "zep_ods.zd2") {
    registerOdds(ctx, archive);
  }
}

// One archive's registrations and its filing, as one transaction of the
// journal: stored whole, or undone. False when a full or failing disk
// stopped it (its box shown): the archive then waits in ReName/ with every
// later one, for the next press. A registration that failed otherwise
// leaves nothing of itself and its archive goes to Err-BackUp/.
bool registerArchive(AppContext& ctx, const fs::path& archive) {
  RollbackJournal journal(ctx.folder, ctx.settings);
  // The start window shows again what it showed before the archive.
  const StartWindowModel shown = ctx.start;
  const auto rollBackRegistration = [&] {
    journal.rollBack();
    ctx.start.recentCardList = shown.recentCardList;
    ctx.start.venueButtons = shown.venueButtons;
    ctx.start.lastResultsLabel = shown.lastResultsLabel;
    ctx.ui.repaint();
  };
  try {
    registerByKind(ctx, recognisedName(ctx), archive);
    switch (journal.failure()) {
      case RollbackJournal::Failure::None:
        if (stillThere(archive)) moveToErrBackUp(ctx, archive);
        journal.commit(std::nullopt);
        return true;
      case RollbackJournal::Failure::Other:
        rollBackRegistration();
        if (stillThere(archive)) moveToErrBackUp(ctx, archive);
        return true;
      case RollbackJournal::Failure::Storage:
        rollBackRegistration();
        return false;
    }
  } catch (const vb::Error&) {
    // A failure of the run's own steps (the filing, the commit) ends the
    // run with the archive undone.
    if (RollbackJournal::active() == &journal || JournalRun::active()) rollBackRegistration();
    else playBackInterruptedPass(ctx);
    throw;
  }
  return true;
}

// The folders a run takes its archives from and works in.
struct RunFolders {
  fs::path download;
  fs::path work;
  fs::path lzh;
  fs::path rename;
};

// The guards on the download folder: its path, or nothing after the box
// that says why the run cannot take from it.
std::optional<fs::path> checkedDownloadFolder(AppContext& ctx) {
  if (ctx.globals.downLoad.empty()) {
    ctx.ui.message(
        {"ﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞされるﾌｫﾙﾀﾞが設定されていません。ﾒﾆｭｰ＞ｵﾌﾟｼｮﾝ＞設定によりﾌｫﾙﾀﾞを設定してください。",
         "設定ｴﾗｰ", MessageIcon::None, MessageButtons::Ok, 1});
    return std::nullopt;
  }
  // A download folder among the program's own folders would lose its
  // archives to the emptying of Work/ or be taken twice: nothing is touched.
  if (!acceptDownloadFolder(ctx, ctx.globals.downLoad)) return std::nullopt;
  const fs::path download = settingFolderPath(ctx.globals.downLoad);
  // A folder that is not there cannot be listed: error 76, naming the folder
  // so that the user knows which one to create or choose.
  std::error_code ec;
  if (!fs::is_directory(download, ec)) {
    showErrorBox(ctx.ui, vb::Error(vb::kPathNotFound, download.string()), ctx.globals.downLoad);
    return std::nullopt;
  }
  return download;
}

// The archives to rename, once the user has agreed to take in every
// archive; nothing after the box that ends the run.
std::optional<std::size_t> confirmedArchives(AppContext& ctx, const RunFolders& folders) {
  // A run that was stopped (a crash, a kill, a power cut) left archives in
  // Lzh/ (not renamed yet) and ReName/ (renamed): they join this run.
  const std::size_t toRename = listFiles(folders.download).size() + listFiles(folders.lzh).size();
  const std::size_t archives = toRename + archivesInReName(folders.rename).size();
  if (archives == 0) {
    ctx.ui.message({"ﾌｧｲﾙがありません。原因としては、ﾀﾞｳﾝﾛｰﾄﾞされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。"
                    "　現在のフォルダ設定は　" +
                        ctx.settings.read("DownLoad", "") + "　です。",
                    std::string(kRegisterTitle), MessageIcon::Exclamation, MessageButtons::Ok, 1});
    return std::nullopt;
  }
  const std::string n = std::to_string(archives);
  if (ctx.ui.message({n + "個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この" + n + "ﾌｧｲﾙを登録します。",
                      std::string(kRegisterTitle), MessageIcon::Question, MessageButtons::OkCancel, 1}) != Answer::Ok) {
    ctx.ui.message({"ﾃﾞｰﾀはﾘﾈｰﾑされませんでした。", "ﾕｰｻﾞｰｷｬﾝｾﾙ", MessageIcon::None, MessageButtons::Ok, 1});
    return std::nullopt;
  }
  return toRename;
}

// The archives of the rename phase in name order: the downloads and the
// archives left in Lzh/ (of two of one name, the one in Lzh/ first). Each
// step takes the archive of the first name and moves it on, so the folders
// are listed once.
class ArchivesToRename {
 public:
  explicit ArchivesToRename(const RunFolders& folders)
      : downloaded_(listFiles(folders.download)), inLzh_(listFiles(folders.lzh)) {}

  struct Next {
    fs::path path;
    bool leftInLzh;  // else a download
  };
  // The next archive; nothing when both folders are done.
  std::optional<Next> next() {
    while (nextDownload_ != downloaded_.end() && !stillThere(*nextDownload_)) ++nextDownload_;
    while (nextUnrenamed_ != inLzh_.end() && !stillThere(*nextUnrenamed_)) ++nextUnrenamed_;
    if (nextUnrenamed_ != inLzh_.end() &&
        (nextDownload_ == downloaded_.end() ||
         nextUnrenamed_->filename().string() <= nextDownload_->filename().string()))
      return Next{*nextUnrenamed_++, true};
    if (nextDownload_ != downloaded_.end()) return Next{*nextDownload_++, false};
    return std::nullopt;
  }

 private:
  const std::vector<fs::path> downloaded_;
  const std::vector<fs::path> inLzh_;
  std::vector<fs::path>::const_iterator nextDownload_ = downloaded_.begin();
  std::vector<fs::path>::const_iterator nextUnrenamed_ = inLzh_.begin();
};

// The archive at hand in Lzh/ and the files it holds, read and checked
// whole but not unpacked (the rename step needs the names, lengths and
// first lines of its files). A download is first copied to the copy folder
// and moved to Lzh/.
struct ArchiveAtHand {
  fs::path archive;
  std::vector<ArchivedFile> files;
};
ArchiveAtHand takeIntoLzh(AppContext& ctx, const RunFolders& folders, const ArchivesToRename::Next& next) {
  if (next.leftInLzh) {
    ArchiveAtHand taken{next.path, listLhaArchive(next.path)};
    clearAttributes(next.path);
    return taken;
  }
  const std::string name = next.path.filename().string();
  if (!ctx.globals.copy.empty()) copyToCopyFolder(next.path, settingFolderPath(ctx.globals.copy));
  auto files = listLhaArchive(next.path);
  clearAttributes(next.path);
  ArchiveAtHand taken{freeName(folders.lzh, name), std::move(files)};
  moveArchive(next.path, taken.archive);
  return taken;
}

// The start of a phase: the hourglass, the number of its archives behind
// the counter, and Work/ emptied.
void beginPhase(AppContext& ctx, const RunFolders& folders, std::size_t archives) {
  ctx.ui.setBusy(true);
  ctx.start.counterTotal = "/" + std::to_string(archives);
  ctx.ui.repaint();
  emptyFolder(folders.work);
}

// Rename phase: each archive is renamed into ReName/ or set aside in
// Err-BackUp/; the renamed archives that wait in ReName/ are registered
// with the new ones.
void renamePhase(AppContext& ctx, const RunFolders& folders, std::size_t total) {
  beginPhase(ctx, folders, total);
  ArchivesToRename archives(folders);
  for (std::size_t i = 1; i <= total; ++i) {
    ctx.start.counter = std::to_string(i);
    ctx.ui.repaint();
    const auto next = archives.next();
    if (!next) break;
    const ArchiveAtHand atHand = takeIntoLzh(ctx, folders, *next);
    renameByKind(ctx, atHand.files, atHand.archive);
    if (stillThere(atHand.archive)) moveToErrBackUp(ctx, atHand.archive);
  }
}

// Between the phases: the number of archives waiting in ReName/, or 0
// after the box that says nothing was renamed.
std::size_t renamedArchives(AppContext& ctx, const RunFolders& folders) {
  ctx.ui.setBusy(false);
  const std::size_t renamed = archivesInReName(folders.rename).size();
  if (renamed == 0)
    ctx.ui.message(
        {"ﾌｧｲﾙがﾘﾈｰﾑされていません。原因としては、ﾘﾈｰﾑされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。",
         std::string(kRegisterTitle), MessageIcon::Exclamation, MessageButtons::Ok, 1});
  return renamed;
}

// The archives' transactions of the registration phase share one journal;
// their files are synced together when the phase ends. What escapes as an
// error leaves the journal, and the next press undoes the phase and takes
// its archives again.
class RegistrationPhase {
 public:
  explicit RegistrationPhase(AppContext& ctx) : ctx_(ctx), journalRun_(ctx.folder, ctx.settings) {}

  // A checkpoint that fails undoes the phase since the last checkpoint:
  // the start window shows what the settings hold.
  void checkpoint() {
    try {
      journalRun_.checkpoint();
    } catch (const vb::Error&) {
      loadRecentRaceDays(ctx_);
      showLastResultsDate(ctx_);
      ctx_.ui.repaint();
      throw;
    }
  }

  // Archives registered before an error are kept when their files can
  // still be synced. (A kill leaves the journal, as tests show by throwing
  // something that is no error.)
  void keepRegistered() {
    try {
      checkpoint();
    } catch (const vb::Error&) {
    }
  }

 private:
  AppContext& ctx_;
  JournalRun journalRun_;
};

// Registration phase: always the first name of ReName/, so oldest data
// first. False when a full or failing disk stopped it at an archive (its
// box shown), which waits in ReName/ with every later one.
bool registrationPhase(AppContext& ctx, const RunFolders& folders, std::size_t renamed) {
  beginPhase(ctx, folders, renamed);
  RegistrationPhase phase(ctx);
  try {
    // Each registration files its archive or ends the run: the folder is
    // listed once.
    const auto waiting = archivesInReName(folders.rename);
    auto next = waiting.begin();
    for (std::size_t k = 1; k <= renamed; ++k) {
      ctx.start.counter = std::to_string(k);
      ctx.ui.repaint();
      while (next != waiting.end() && !stillThere(*next)) ++next;
      if (next == waiting.end()) break;
      const fs::path archive = *next++;
      extractIntoWork(ctx, archive);
      clearAttributes(archive);

      // A registration cut short is undone before the next one.
      playBackInterruptedPass(ctx);
      const bool registered = registerArchive(ctx, archive);
      emptyFolder(folders.work);
      if (!registered) {
        phase.keepRegistered();
        ctx.start.progress = 0;
        ctx.ui.setBusy(false);
        ctx.ui.repaint();
        return false;
      }
    }
    phase.checkpoint();
  } catch (const std::exception&) {
    phase.keepRegistered();
    throw;
  }
  return true;
}

// End stage: the archives left in Lzh/ and ReName/ go to Err-BackUp/,
// the done box, and the start window shows the run as ended. (Files the
// journal set aside in ReName/ that its checkpoint could not delete stay
// for the next start or press.)
void endStage(AppContext& ctx, const RunFolders& folders) {
  emptyFolder(folders.work);
  moveAllToErrBackUp(ctx, listFiles(folders.lzh));
  moveAllToErrBackUp(ctx, archivesInReName(folders.rename));
  ctx.ui.message({"ﾃﾞｰﾀの処理は完了しました。", "処理完了", MessageIcon::None, MessageButtons::Ok, 1});
  ctx.start.progress = 0;
  ctx.ui.setBusy(false);
  ctx.start.counter = "0";
  ctx.start.counterTotal = "/0";
  ctx.ui.repaint();
}

void runSteps(AppContext& ctx) {
  const auto download = checkedDownloadFolder(ctx);
  if (!download) return;
  // Without the base-time table no results can be registered, and results
  // refused for it would take their race cards with them: nothing is
  // touched, and every archive waits where it is for a press with the table.
  if (!baseTimesOrErrorBox(ctx)) return;
  const RunFolders folders{*download, ctx.folder / "Work", ctx.folder / "Lzh", ctx.folder / "ReName"};
  // A registration cut short is undone first: its archive is back in
  // ReName/ before the archives are counted (and files set aside that
  // outlived their journal go).
  recoverInterruptedPass(ctx);
  const auto toRename = confirmedArchives(ctx, folders);
  if (!toRename) return;
  renamePhase(ctx, folders, *toRename);
  const std::size_t renamed = renamedArchives(ctx, folders);
  if (renamed == 0) return;
  if (registrationPhase(ctx, folders, renamed)) endStage(ctx, folders);
}

}  // namespace

void runIntake(AppContext& ctx) {
  try {
    runSteps(ctx);
    return;
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e);
  } catch (const fs::filesystem_error& e) {
    showErrorBox(ctx.ui, vb::Error(errorNumberOf(e.code()), e.what()));
  } catch (const std::bad_alloc&) {
    showErrorBox(ctx.ui, vb::Error(7));
  }
  ctx.ui.setBusy(false);
}

}  // namespace gallopex
