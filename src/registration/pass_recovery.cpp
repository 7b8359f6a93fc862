/*
 * Plays back an interrupted registration's journal, then refreshes the last-results label, the
 * start window and the screen; the other two entries wrap that playback with clean-up or an error
 * box.
 */
#include "registration/pass_recovery.h"

#include "context/message_boxes.h"
#include "context/start_window_labels.h"
#include "storage/rollback_journal.h"

namespace gallopex {

bool playBackInterruptedPass(AppContext& ctx) {
  if (!RollbackJournal::playBack(ctx.folder, ctx.settings)) return false;
  showLastResultsDate(ctx);
  if (ctx.playedBack) ctx.playedBack();
  ctx.ui.repaint();
  return true;
}

bool recoverInterruptedPass(AppContext& ctx) {
  const bool playedBack = playBackInterruptedPass(ctx);
  // Runs whether or not a journal was played back, so set-aside files left with no journal are
  // still deleted.
  RollbackJournal::deleteSetAsideLeftBehind(ctx.folder);
  return playedBack;
}

bool playBackBeforeUse(AppContext& ctx) {
  return runWithErrorBox(ctx.ui, [&] { playBackInterruptedPass(ctx); });
}

}  // namespace gallopex
