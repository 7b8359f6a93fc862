#include "registration/pass_recovery.h"

#include "context/start_window_labels.h"
#include "storage/rollback_journal.h"

namespace gallopex {

bool playBackInterruptedPass(AppContext& ctx) {
  if (!RollbackJournal::playBack(ctx.folder, ctx.settings)) return false;
  showLastResultsDate(ctx);
  loadRecentRaceDays(ctx);
  ctx.ui.repaint();
  return true;
}

void rollBackRegistration(AppContext& ctx, RollbackJournal& journal) {
  journal.rollBack();
  showLastResultsDate(ctx);
  loadRecentRaceDays(ctx);
  ctx.ui.repaint();
}

}  // namespace gallopex
