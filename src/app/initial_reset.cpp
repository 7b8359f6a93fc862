/*
 * Runs the initial reset: two Yes/No questions, then the playback of any run still waiting, then
 * emptying each database folder and storing and removing each reset key. A vb::Error or
 * filesystem_error from that storage step shows the error box and returns false, and whatever was
 * already deleted stays deleted. Only after storage succeeds are the start window's recent days,
 * venue buttons and last-results label cleared, around the closing box.
 */
#include "app/initial_reset.h"

#include <filesystem>
#include <system_error>

#include "context/message_boxes.h"
#include "registration/pass_recovery.h"
#include "storage/program_folder.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

namespace fs = std::filesystem;

// Maps the error code to a vb error number: permission denied, operation not permitted and a
// read-only file system give kPermissionDenied, a missing file gives kFileNotFound, and any other
// code gives kPathFileAccess; the first path becomes the error text.
vb::Error errorOf(const fs::filesystem_error& e) {
  const auto code = e.code();
  int number = vb::kPathFileAccess;
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
      code == std::errc::read_only_file_system)
    number = vb::kPermissionDenied;
  else if (code == std::errc::no_such_file_or_directory)
    number = vb::kFileNotFound;
  return vb::Error(number, e.path1().string());
}

bool ask(AppContext& ctx, std::string text) {
  return ctx.ui.message({std::move(text), std::string(kInitialResetTitle), MessageIcon::Exclamation,
                         MessageButtons::YesNo, 2}) == Answer::Yes;
}

// Deletes every file of one database folder; its sub-folders stay.
void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code form keeps is_directory from throwing, so a path that cannot be examined counts
  // as no folder and raises kPathNotFound.
  if (!fs::is_directory(folder, ec)) vb::raise(vb::kPathNotFound, folder.string());
  for (const auto& file : listFiles(folder)) {
    // A read-only file goes like any other.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    // permissions and remove take no error_code here, so a failure throws filesystem_error, which
    // runInitialReset turns into a box through errorOf.
    fs::remove(file);
  }
}

}  // namespace

const std::vector<std::string>& initialResetKeys() {
  static const std::vector<std::string> keys = {"FirstDay", "EndDay",  "Place-0", "Place-1", "Place-2",
                                                "Place-3",  "Place-4", "Place-5", "Place-6"};
  return keys;
}

bool runInitialReset(AppContext& ctx) {
  const std::string question =
      "成績ﾃﾞｰﾀ登録時に「X件のﾃﾞｰﾀは最初に登録されたﾃﾞｰﾀより古いﾃﾞｰﾀです。・・・」と言うﾒｯｾｰｼﾞがありましたか？\r"
      "この操作でｲﾆｼｬﾙﾘｾｯﾄ及びﾃﾞｰﾀﾍﾞｰｽを初期化する事により、そのﾃﾞｰﾀの登録を可能にしますが\r"
      "成績ﾃﾞｰﾀﾍﾞｰｽが初期化されますので全ての成績ﾃﾞｰﾀを登録し直さなければなりません。\r"
      "これはｿﾌﾄの性質上、ﾃﾞｰﾀの整合性を保つために不可欠な作業です。\r"
      "\r"
      "それでもよろしいですか？";
  // Answering No to either question returns false before anything is changed.
  if (!ask(ctx, question)) return false;
  if (!ask(ctx, "本当によろしいですか？")) return false;
  // A run left waiting for its playback is played back first, as before
  // every command that writes the database.
  if (!playBackBeforeUse(ctx)) return false;

  try {
    // The folders are emptied in the order databaseFolders gives; a failure in one leaves the
    // earlier ones empty and the settings untouched.
    for (const auto& folder : ProgramFolder::databaseFolders()) emptyFolder(ctx.folder / folder);

    // Each key is stored empty first, so that deleting it never meets a
    // missing value.
    for (const auto& key : initialResetKeys()) ctx.settings.write(key, "");
    // Removal starts only after every key was written, so a failed write leaves all keys in place.
    for (const auto& key : initialResetKeys()) ctx.settings.remove(key);
  } catch (const vb::Error& e) {
    showErrorBox(ctx.ui, e);
    return false;
  } catch (const fs::filesystem_error& e) {
    showErrorBox(ctx.ui, errorOf(e));
    return false;
  }

  // The start window's state is cleared only once every folder and key went through.
  ctx.start.recentCardList.clear();
  ctx.start.venueButtons.fill("");
  ctx.ui.repaint();
  ctx.ui.message({"一部のレジストリとデータベースを初期化しました。", std::string(kInitialResetTitle),
                  MessageIcon::None, MessageButtons::Ok, 1});
  ctx.start.lastResultsLabel.clear();
  return true;
}

}  // namespace gallopex
