#include "results/register_results.h"

#include "intake/registration_frame.h"
#include "results/base_times.h"
#include "results/results_run.h"

namespace gallopex {

namespace {

// The error box for a base-time table that cannot be read: the error's
// number and text, and the table it concerns.
void showBaseTimeErrorBox(UserInterface& ui, const vb::Error& error) {
  ui.message({std::to_string(error.number()) + "\r" + error.text() + "\r基準タイムファイル time.dbf", "エラー",
              MessageIcon::Exclamation, MessageButtons::Ok, 1});
}

}  // namespace

void registerResults(AppContext& ctx, const std::filesystem::path& archive) {
  RegistrationFrame frame(ctx,
                          {.caption = "成績データを登録中　：",
                           .kindWord = "成績",
                           .lineBytes = kResultsRaceLineBytes,
                           .withoutBackup = WithoutBackup::Delete},
                          archive);
  frame.addWorkFile(kResultsRaceFile);
  frame.addWorkFile(kResultsRunnerFile);

  // Without the base-time table nothing is read or written; the archive
  // stays for the intake run to set aside.
  BaseTimeRecord baseTimes;
  try {
    baseTimes = loadBaseTimes(ctx);
  } catch (const vb::Error& e) {
    showBaseTimeErrorBox(ctx.ui, e);
    frame.clearProgress();
    return;
  }
  frame.run([&] { runResultsRegistration(frame, baseTimes); });
}

}  // namespace gallopex
