/*
 * Builds the result window's 39 line widgets once and refills them from a ResultsSheet on each
 * display. Each of the three entry points turns its arguments into a SheetRoad and goes through
 * follow, which leaves the window untouched when the road ends before a sheet. showSheet replaces
 * the lines, centres the window only on its first showing and brings it to the front. It then
 * shows any build error over the filled sheet.
 */
#include "results_sheet/ui/results_sheet_window.h"

#include <algorithm>

#include "context/message_boxes.h"
#include "platform/ui/control_names.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"
#include "results_sheet/ui/sheet_line_label.h"

namespace gallopex {

namespace {

using ui::qText;
using ui::twips;

// All lines share one left edge, so cell 0 of every line falls in the same column.
constexpr int kLeft = 30;
constexpr int kWidth = 11745;

}  // namespace

ResultsSheetWindow::ResultsSheetWindow(ProgramFolder folder, UserInterface& ui, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      folder_(std::move(folder)),
      ui_(ui) {
  setObjectName(QStringLiteral("seiseki_form"));
  setWindowTitle(QStringLiteral("競争成績詳細"));
  // The window is deleted on close, so a later display makes a new one, whose placed_ starts false
  // again.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twips(11820), twips(8835));
  setFont(SheetLineLabel::sheetFont());

  // A line never cuts the font's descenders, even where the design's label
  // is lower than the font's designed line.
  const int lineHeight = SheetLineLabel::lineHeight();
  auto line = [&](const char* array, int k, int top, int height) {
    auto* l = new SheetLineLabel(this);
    l->setObjectName(ui::indexedName(array, k));
    // The height is the larger of the design's label height and the font's line height.
    l->setGeometry(twips(kLeft), twips(top), twips(kWidth), std::max(twips(height), lineHeight));
    return l;
  };
  label1_[0] = line("Label1", 0, 30, 195);
  label2_[0] = line("Label2", 0, 300, 165);
  // The heading of Label2(0) never changes, so it is set once here and showSheet does not touch
  // it.
  label2_[0]->setText(qText(sheet::kFinishingOrderHeading));
  // Finishing rows run 210 twips apart from 510: row 18 sits at 510 + 210 * 17 = 4080.
  for (int i = 1; i <= 18; ++i) label2_[static_cast<std::size_t>(i)] = line("Label2", i, 510 + 210 * (i - 1), 165);
  label1_[1] = line("Label1", 1, 4290, 195);
  // Passing lines run 240 twips apart, so Label1(10) sits at 4530 + 240 * 8 = 6450. The payout,
  // wide and comment lines continue at that same pitch from 6690.
  for (int k = 2; k <= 10; ++k) label1_[static_cast<std::size_t>(k)] = line("Label1", k, 4530 + 240 * (k - 2), 195);
  label1_[11] = line("Label1", 11, 6690, 195);
  label1_[18] = line("Label1", 18, 6930, 195);
  label1_[19] = line("Label1", 19, 7170, 195);
  for (int k = 12; k <= 17; ++k) label1_[static_cast<std::size_t>(k)] = line("Label1", k, 7410 + 240 * (k - 12), 195);
}

bool ResultsSheetWindow::showRace(std::string_view raceKey) {
  return follow({SheetRoad::End::Race, std::string(raceKey)});
}

bool ResultsSheetWindow::showShownRace(const RaceCardStateCells& cells, std::string_view shownRaceKey) {
  return follow(menuSheetRoad(cells, shownRaceKey));
}

bool ResultsSheetWindow::showPastRun(const PastRunKeyTable& keys, int row, int k) {
  return follow(pastRunSheetRoad(keys, row, k));
}

bool ResultsSheetWindow::follow(const SheetRoad& road) {
  const std::optional<ResultsSheet> sheet = prepareResultsSheet(folder_, ui_, road);
  if (!sheet) return false;
  showSheet(*sheet);
  return true;
}

void ResultsSheetWindow::showSheet(const ResultsSheet& sheet) {
  // Every Label1 and every Label2(1..18) is overwritten, so lines the build did not reach show
  // empty rather than the previous race.
  for (int k = 0; k <= 19; ++k) label1_[static_cast<std::size_t>(k)]->setText(qText(sheet.label1(k)));
  for (int k = 1; k <= 18; ++k) label2_[static_cast<std::size_t>(k)]->setText(qText(sheet.label2(k)));
  // The window is centred only on its first showing; later displays keep wherever the user moved
  // it.
  if (!placed_) {
    ui::centreOnScreen(*this);
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
  // The error box comes after show, so it appears over the already filled window.
  if (sheet.error) showErrorBox(ui_, *sheet.error);
}

QString ResultsSheetWindow::lineText(const QString& control) const {
  // A name with no matching direct child gives an empty string.
  const auto* l = findChild<SheetLineLabel*>(control, Qt::FindDirectChildrenOnly);
  return l ? l->text() : QString();
}

}  // namespace gallopex
