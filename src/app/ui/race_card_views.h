#pragma once
// The views around the race-card window, wired to its signals: the runner
// detail window, the result sheet (menu and past-run cells), the name
// column's head, the exports (through the session), the analysis windows,
// the memo menu and the prints. One per race-card window, owned by it; the
// windows it opened close when the race-card window closes. A view that
// reads the database first plays back a run left waiting for its playback
// (registration/pass_recovery.h), so that it never shows the half-written
// records of a run that failed; when that cannot finish it shows the error
// box and nothing else.

#include <QObject>
#include <QPointer>
#include <functional>

#include "context/app_context.h"

namespace gallopex {

class MainForm;
class ResultsSheetWindow;
class RunnerDetailWindow;
namespace ui {
class WindowPrinter;
}

class RaceCardViews : public QObject {
  Q_OBJECT
 public:
  // The prints go to printer, which outlives the window (the printer setup
  // holds for the race days that follow).
  RaceCardViews(AppContext& ctx, MainForm& form, ui::WindowPrinter& printer);

  // The windows opened so far (null when none is open).
  RunnerDetailWindow* detailWindow() const;
  ResultsSheetWindow* resultsSheet() const;

  // What the race-card window's events do.
  void showRunnerDetail(int row);
  void cycleNameColumn();
  void showPastRunSheet(int row, int run);
  void showShownRaceSheet();
  void exportRaceCardCsv();
  void exportBettingPicks();
  void exportPredictionResults();
  void showOddsAnalysis();
  void showCourseAnalysis();
  void editMemo(int row);
  void deleteMemo(int row);
  void printNewspaperSheet();
  void showPrinterSetup();
  void printWindowImage();
  // The race-card window closed: so do the windows it opened.
  void closeViews();

 private:
  void showSheet(const std::function<bool(ResultsSheetWindow&)>& show);

  AppContext& ctx_;
  MainForm& form_;
  ui::WindowPrinter& printer_;
  QPointer<RunnerDetailWindow> detail_;
  QPointer<ResultsSheetWindow> sheet_;
};

}  // namespace gallopex
