#include "intake/intake_run.h"

#include <string>
#include <system_error>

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
#include "results/register_old_format_results.h"
#include "results/register_results.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRegisterTitle = "登録確認";

void raiseFrom(const std::error_code& ec, const fs::path& path) {
  if (ec == std::errc::no_such_file_or_directory) vb::raise(vb::kPathNotFound, path.string());
  if (ec == std::errc::permission_denied) vb::raise(vb::kPermissionDenied, path.string());
  vb::raise(vb::kPathFileAccess, path.string() + ": " + ec.message());
}

// The archive attribute alone: the file is no longer read-only.
void clearAttributes(const fs::path& file) {
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) raiseFrom(ec, file);
}

void deleteFile(const fs::path& file) {
  clearAttributes(file);
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) raiseFrom(ec, file);
}

void copyReplacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) raiseFrom(ec, to);
}

void emptyFolder(const fs::path& folder) {
  for (const auto& f : listFiles(folder)) deleteFile(f);
}

void moveAllToErrBackUp(AppContext& ctx, const fs::path& folder) {
  for (const auto& f : listFiles(folder)) {
    clearAttributes(f);
    moveToErrBackUp(ctx, f);
  }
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

void runSteps(AppContext& ctx) {
  UserInterface& ui = ctx.ui;

  // Guards.
  if (ctx.globals.downLoad.empty()) {
    ui.message({"ﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞされるﾌｫﾙﾀﾞが設定されていません。ﾒﾆｭｰ＞ｵﾌﾟｼｮﾝ＞設定によりﾌｫﾙﾀﾞを設定してください。",
                "設定ｴﾗｰ", MessageIcon::None, MessageButtons::Ok, 1});
    return;
  }
  // A download folder among the program's own folders would lose its
  // archives to the emptying of Work/ or be taken twice: nothing is touched.
  if (!acceptDownloadFolder(ctx, ctx.globals.downLoad)) return;
  const fs::path download = settingFolderPath(ctx.globals.downLoad);
  // A folder that is not there cannot be listed: error 76, naming the folder
  // so that the user knows which one to create or choose.
  std::error_code ec;
  if (!fs::is_directory(download, ec)) {
    showErrorBox(ui, vb::Error(vb::kPathNotFound, download.string()), ctx.globals.downLoad);
    return;
  }
  const fs::path work = ctx.folder / "Work";
  const fs::path lzh = ctx.folder / "Lzh";
  const fs::path rename = ctx.folder / "ReName";
  // A registration cut short is undone first: its archive is back in
  // ReName/ before the archives are counted.
  playBackInterruptedPass(ctx);

  // A run that was stopped (a crash, a kill, a power cut) left archives in
  // Lzh/ (not renamed yet) and ReName/ (renamed): they join this run.
  const std::size_t downloads = listFiles(download).size();
  const std::size_t unrenamed = listFiles(lzh).size();
  const std::size_t archives = downloads + unrenamed + listFiles(rename).size();
  if (archives == 0) {
    ui.message({"ﾌｧｲﾙがありません。原因としては、ﾀﾞｳﾝﾛｰﾄﾞされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。"
                "　現在のフォルダ設定は　" +
                    ctx.settings.read("DownLoad", "") + "　です。",
                std::string(kRegisterTitle), MessageIcon::Exclamation, MessageButtons::Ok, 1});
    return;
  }
  const std::string n = std::to_string(archives);
  if (ui.message({n + "個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この" + n + "ﾌｧｲﾙを登録します。", std::string(kRegisterTitle),
                  MessageIcon::Question, MessageButtons::OkCancel, 1}) != Answer::Ok) {
    ui.message({"ﾃﾞｰﾀはﾘﾈｰﾑされませんでした。", "ﾕｰｻﾞｰｷｬﾝｾﾙ", MessageIcon::None, MessageButtons::Ok, 1});
    return;
  }

  // Rename phase: the downloads and the archives of Lzh/ in name order
  // (of two of one name, the one in Lzh/ first); the renamed archives that
  // wait in ReName/ are registered with the new ones.
  const std::size_t total = downloads + unrenamed;
  ui.setBusy(true);
  ctx.start.counterTotal = "/" + std::to_string(total);
  ui.repaint();
  emptyFolder(work);
  // Each step takes the archive of the first name and moves it on, so the
  // folders are listed once.
  const auto downloaded = listFiles(download);
  const auto inLzh = listFiles(lzh);
  auto nextDownload = downloaded.begin();
  auto nextUnrenamed = inLzh.begin();
  for (std::size_t i = 1; i <= total; ++i) {
    ctx.start.counter = std::to_string(i);
    ui.repaint();
    while (nextDownload != downloaded.end() && !stillThere(*nextDownload)) ++nextDownload;
    while (nextUnrenamed != inLzh.end() && !stillThere(*nextUnrenamed)) ++nextUnrenamed;
    // The archive is read and checked whole, but nothing is unpacked: the
    // rename step needs the names, lengths and first lines of its files.
    fs::path archive;
    std::vector<ArchivedFile> files;
    if (nextUnrenamed != inLzh.end() &&
        (nextDownload == downloaded.end() ||
         nextUnrenamed->filename().string() <= nextDownload->filename().string())) {
      archive = *nextUnrenamed++;
      files = listLhaArchive(archive);
      clearAttributes(archive);
    } else if (nextDownload != downloaded.end()) {
      const fs::path source = *nextDownload++;
      const std::string name = source.filename().string();
      if (!ctx.globals.copy.empty()) copyReplacing(source, settingFolderPath(ctx.globals.copy) / name);
      files = listLhaArchive(source);
      clearAttributes(source);
      archive = freeName(lzh, name);
      copyThenDelete(source, archive);
    } else {
      break;
    }

    renameByKind(ctx, files, archive);

    if (stillThere(archive)) moveToErrBackUp(ctx, archive);
  }

  // Between the phases.
  ui.setBusy(false);
  const std::size_t renamed = listFiles(rename).size();
  if (renamed == 0) {
    ui.message({"ﾌｧｲﾙがﾘﾈｰﾑされていません。原因としては、ﾘﾈｰﾑされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。",
                std::string(kRegisterTitle), MessageIcon::Exclamation, MessageButtons::Ok, 1});
    return;
  }

  // Registration phase: always the first name of ReName/, so oldest data first.
  ui.setBusy(true);
  ctx.start.counterTotal = "/" + std::to_string(renamed);
  ui.repaint();
  emptyFolder(work);
  // The archives' transactions share one journal; their files are synced
  // together when the phase ends. What escapes as an error leaves the
  // journal, and the next press undoes the phase and takes its archives again.
  JournalRun journalRun(ctx.folder, ctx.settings);
  // A checkpoint that fails undoes the phase since the last checkpoint:
  // the start window shows what the settings hold.
  const auto checkpoint = [&] {
    try {
      journalRun.checkpoint();
    } catch (const vb::Error&) {
      loadRecentRaceDays(ctx);
      showLastResultsDate(ctx);
      ui.repaint();
      throw;
    }
  };
  // Archives registered before an error are kept when their files can
  // still be synced. (A kill leaves the journal, as tests show by throwing
  // something that is no error.)
  const auto keepRegistered = [&] {
    try {
      checkpoint();
    } catch (const vb::Error&) {
    }
  };
  try {
    // Each registration files its archive or ends the run: the folder is
    // listed once.
    const auto waiting = listFiles(rename);
    auto next = waiting.begin();
    for (std::size_t k = 1; k <= renamed; ++k) {
      ctx.start.counter = std::to_string(k);
      ui.repaint();
      while (next != waiting.end() && !stillThere(*next)) ++next;
      if (next == waiting.end()) break;
      const fs::path archive = *next++;
      extractIntoWork(ctx, archive);
      clearAttributes(archive);

      // A registration cut short is undone before the next one.
      playBackInterruptedPass(ctx);
      const bool registered = registerArchive(ctx, archive);
      emptyFolder(work);
      if (!registered) {
        // A full or failing disk: the run stops here, its box shown.
        keepRegistered();
        ctx.start.progress = 0;
        ui.setBusy(false);
        ui.repaint();
        return;
      }
    }
    checkpoint();
  } catch (const std::exception&) {
    keepRegistered();
    throw;
  }

  // End stage.
  emptyFolder(work);
  moveAllToErrBackUp(ctx, lzh);
  moveAllToErrBackUp(ctx, rename);
  ui.message({"ﾃﾞｰﾀの処理は完了しました。", "処理完了", MessageIcon::None, MessageButtons::Ok, 1});
  ctx.start.progress = 0;
  ui.setBusy(false);
  ctx.start.counter = "0";
  ctx.start.counterTotal = "/0";
  ui.repaint();
}

}  // namespace

void runIntake(AppContext& ctx) {
  try {
    runSteps(ctx);
    return;
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e);
  } catch (const fs::filesystem_error& e) {
    showErrorBox(ctx.ui, vb::Error(vb::kPathFileAccess, e.what()));
  } catch (const std::bad_alloc&) {
    showErrorBox(ctx.ui, vb::Error(7));
  }
  ctx.ui.setBusy(false);
}

}  // namespace gallopex
