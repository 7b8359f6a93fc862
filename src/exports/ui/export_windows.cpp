/*
 * Closes the odds and course analysis windows held by the owner; a null owner does nothing.
 */
#include "exports/ui/export_windows.h"

#include "exports/ui/course_analyze_form.h"
#include "exports/ui/odds_analyze_form.h"

namespace gallopex {

void closeExportWindows(QWidget* owner) {
  if (!owner) return;
  // Only direct children are closed; deeper windows stay open.
  for (auto* w : owner->findChildren<OddsAnalyzeForm*>(Qt::FindDirectChildrenOnly)) w->close();
  for (auto* w : owner->findChildren<CourseAnalyzeForm*>(Qt::FindDirectChildrenOnly)) w->close();
}

}  // namespace gallopex
