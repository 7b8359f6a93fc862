#pragma once
// The window "オッズ分析" (odds_analyze_form): the odds statistics of the
// shown race's class as rate bars and counts. Modeless; every run of the
// command refills it.

#include <QLabel>
#include <QWidget>

#include "context/app_context.h"
#include "exports/odds_analysis.h"

namespace gallopex {

class OddsAnalyzeForm : public QWidget {
  Q_OBJECT
 public:
  explicit OddsAnalyzeForm(QWidget* owner = nullptr);
  void fill(const OddsAnalysisView& view);

 private:
  QLabel* value(const QString& array, int k) const;
};

// The command "ｵｯｽﾞ分析": with no race shown the no-race box; otherwise the
// race's class from the rows' marks and odds (nothing happens when a
// favourite's mark is missing), then the window, kept among the owner's
// windows, is shown and filled. Errors show the error box.
void showOddsAnalysis(AppContext& ctx, QWidget* owner, const OddsAnalysisInput& in);

}  // namespace gallopex
