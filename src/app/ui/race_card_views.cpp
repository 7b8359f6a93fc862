/*
 * Answers the race-card window's signals. The constructor connects each signal to a method here,
 * and each method reads the window's RaceCardSession at the time of the call and hands what it
 * needs to the detail window, the result sheet, the exports, the analysis, memo or print
 * functions. Many methods first call playBackBeforeUse and return at once when it yields false;
 * the name-column, memo, printer-setup and window-image methods do not. The detail window and the
 * sheet are kept in QPointers, so they read null once deleted, and closeViews closes them along
 * with the export windows.
 */
#include "app/ui/race_card_views.h"

#include "context/message_boxes.h"
#include "detail/name_column_cycle.h"
#include "detail/ui/runner_detail_window.h"
#include "exports/horse_memo.h"
#include "exports/prediction_results.h"
#include "exports/race_card_csv.h"
#include "exports/session_card_driver.h"
#include "exports/trov_picks.h"
#include "exports/ui/course_analyze_form.h"
#include "exports/ui/export_windows.h"
#include "exports/ui/memo_form.h"
#include "exports/ui/odds_analyze_form.h"
#include "printing/ui/window_prints.h"
#include "racecard/ui/main_form.h"
#include "registration/pass_recovery.h"
#include "results_sheet/ui/results_sheet_window.h"

namespace gallopex {

namespace {

// The name column whose head reads head; the names when none does.
NameColumn columnOfHead(std::string_view head) {
  // The four columns are tried in this order, and a head that matches none falls back to names and
  // jockeys.
  for (NameColumn c : {NameColumn::NameJockey, NameColumn::Results, NameColumn::PlaceRecord, NameColumn::Memo})
    if (head == nameColumnHead(c)) return c;
  return NameColumn::NameJockey;
}

}  // namespace

// As a child of the form, this object is deleted with it. The past-run lambda drops the signal's
// text argument.
RaceCardViews::RaceCardViews(AppContext& ctx, MainForm& form, ui::WindowPrinter& printer)
    : QObject(&form), ctx_(ctx), form_(form), printer_(printer) {
  setObjectName(QStringLiteral("RaceCardViews"));
  connect(&form, &MainForm::runnerDoubleClicked, this, &RaceCardViews::showRunnerDetail);
  connect(&form, &MainForm::nameColumnHeadDoubleClicked, this, &RaceCardViews::cycleNameColumn);
  connect(&form, &MainForm::pastRunDoubleClicked, this,
          [this](int row, int run, const QString&) { showPastRunSheet(row, run); });
  connect(&form, &MainForm::resultSheetRequested, this, &RaceCardViews::showShownRaceSheet);
  connect(&form, &MainForm::raceCardCsvRequested, this, &RaceCardViews::exportRaceCardCsv);
  connect(&form, &MainForm::bettingPicksRequested, this, &RaceCardViews::exportBettingPicks);
  connect(&form, &MainForm::predictionCsvRequested, this, &RaceCardViews::exportPredictionResults);
  connect(&form, &MainForm::oddsAnalysisRequested, this, &RaceCardViews::showOddsAnalysis);
  connect(&form, &MainForm::courseAnalysisRequested, this, &RaceCardViews::showCourseAnalysis);
  connect(&form, &MainForm::memoEditRequested, this, &RaceCardViews::editMemo);
  connect(&form, &MainForm::memoDeleteRequested, this, &RaceCardViews::deleteMemo);
  connect(&form, &MainForm::newspaperPrintRequested, this, &RaceCardViews::printNewspaperSheet);
  connect(&form, &MainForm::printerSetupRequested, this, &RaceCardViews::showPrinterSetup);
  connect(&form, &MainForm::windowPrintRequested, this, &RaceCardViews::printWindowImage);
  connect(&form, &MainForm::closed, this, &RaceCardViews::closeViews);
}

RunnerDetailWindow* RaceCardViews::detailWindow() const { return detail_; }

ResultsSheetWindow* RaceCardViews::resultsSheet() const { return sheet_; }

void RaceCardViews::showRunnerDetail(int row) {
  if (!playBackBeforeUse(ctx_)) return;
  const RaceCardSession& s = form_.session();
  // The detail comes from the session's cells and source for the clicked row, with detail_ passed
  // along as the window to use.
  openRunnerDetail(detail_, &form_, ctx_.ui, ctx_.folder, s.cells(), s.source(), row);
}

void RaceCardViews::cycleNameColumn() {
  RaceCardSession& s = form_.session();
  const RaceCard& card = s.card();
  try {
    // nextNameColumn gets the cells, the present column's head and the rows. When it has no next
    // column, the card is left as it is. Otherwise the head is mapped back to its column, the
    // session is switched and the card is redrawn; a vb::Error shows its box.
    const auto next = nextNameColumn(card.cells, nameColumnHead(card.nameColumn), card.contents.rows);
    if (!next) return;
    s.setNameColumn(columnOfHead(next->head));
    form_.showCard();
  } catch (const vb::Error& e) {
    showErrorBox(ctx_.ui, e);
  }
}

void RaceCardViews::showSheet(const std::function<bool(ResultsSheetWindow&)>& show) {
  if (!playBackBeforeUse(ctx_)) return;
  // The sheet has no owner: it may lie behind the race card. A window made
  // for a road that ended before its sheet goes again at once.
  const bool fresh = !sheet_;
  // fresh marks a window made by this call, and only such a window is deleted when show returns
  // false. For example, a first failed click leaves sheet_ null again, while a sheet that was
  // already open stays. Deleting through the QPointer nulls sheet_.
  if (fresh) sheet_ = new ResultsSheetWindow(ctx_.folder, ctx_.ui);
  if (!show(*sheet_) && fresh) delete sheet_;
}

void RaceCardViews::showPastRunSheet(int row, int run) {
  const PastRunKeyTable& keys = form_.session().pastRunKeys();
  // keys is captured by reference; that is safe because showSheet runs the lambda before
  // returning.
  showSheet([&](ResultsSheetWindow& w) { return w.showPastRun(keys, row, run); });
}

void RaceCardViews::showShownRaceSheet() {
  const RaceCardSession& s = form_.session();
  showSheet([&](ResultsSheetWindow& w) { return w.showShownRace(s.cells(), s.shownRaceKey()); });
}

void RaceCardViews::exportRaceCardCsv() {
  if (!playBackBeforeUse(ctx_)) return;
  SessionCardDriver driver(form_.session());
  gallopex::exportRaceCardCsv(ctx_, driver);
}

void RaceCardViews::exportBettingPicks() {
  if (!playBackBeforeUse(ctx_)) return;
  SessionCardDriver driver(form_.session());
  gallopex::exportBettingPicks(ctx_, driver);
}

void RaceCardViews::exportPredictionResults() {
  if (!playBackBeforeUse(ctx_)) return;
  SessionCardDriver driver(form_.session());
  gallopex::exportPredictionResults(ctx_, driver);
}

void RaceCardViews::showOddsAnalysis() {
  if (!playBackBeforeUse(ctx_)) return;
  const RaceCard& card = form_.session().card();
  // Copies the marks and odds text of exactly 18 rows, so rows must hold at least 18 entries.
  OddsAnalysisInput in{.state = card.cells, .marks = {}, .odds = {}};
  for (std::size_t i = 0; i < 18; ++i) {
    in.marks[i] = card.contents.rows[i].marks.text;
    in.odds[i] = card.contents.rows[i].odds.text;
  }
  gallopex::showOddsAnalysis(ctx_, &form_, in);
}

void RaceCardViews::showCourseAnalysis() {
  if (!playBackBeforeUse(ctx_)) return;
  gallopex::showCourseAnalysis(ctx_, &form_, form_.session().cells());
}

namespace {

MemoRunner memoRunner(const RaceCardSession& s, int row) {
  MemoRunner r{.state = s.cells(), .horseNo = row, .horseName = {}, .source = s.source()};
  // horseNo is the 1-based row; the name is filled only for rows 1 to 18, from index row - 1, and
  // stays empty otherwise.
  if (row >= 1 && row <= 18) r.horseName = s.card().contents.rows[static_cast<std::size_t>(row - 1)].nameJockeyCopy;
  return r;
}

}  // namespace

void RaceCardViews::editMemo(int row) {
  // Rows outside 1 to 18 are ignored, so the memo always gets a horse name here.
  if (row < 1 || row > 18) return;
  editHorseMemo(ctx_, &form_, memoRunner(form_.session(), row));
}

void RaceCardViews::deleteMemo(int row) {
  if (row < 1 || row > 18) return;
  deleteHorseMemo(ctx_, memoRunner(form_.session(), row));
}

// The prints name their PDF files by the race's own date, as the exports do.
void RaceCardViews::printNewspaperSheet() {
  if (!playBackBeforeUse(ctx_)) return;
  const RaceCardSession& s = form_.session();
  // The date comes from a temporary SessionCardDriver over the same session.
  const std::string date = SessionCardDriver(form_.session()).raceDate();
  ui::printNewspaperSheet(ctx_, printer_, s.cells(), s.source(), s.card().contents, &form_, date);
}

// printer_ is shared with later race days, so a setup made here holds for them.
void RaceCardViews::showPrinterSetup() { ui::showPrinterSetup(ctx_.ui, printer_, &form_); }

void RaceCardViews::printWindowImage() {
  // Unlike the newspaper sheet, this runs without playBackBeforeUse. The PDF name is built from
  // the cells, the race date and the WindowImage kind.
  const std::string date = SessionCardDriver(form_.session()).raceDate();
  ui::printWindowImage(ctx_.ui, printer_, &form_, ui::racePdfName(form_.session().cells(), date, ui::RacePrint::WindowImage));
}

void RaceCardViews::closeViews() {
  // Windows already deleted read null, so only open ones are closed; the export windows are found
  // through the form.
  if (detail_) detail_->close();
  if (sheet_) sheet_->close();
  closeExportWindows(&form_);
}

}  // namespace gallopex
