#pragma once
// The result window (seiseki_form, "競争成績詳細"): the result sheet of one
// race in 39 fixed-pitch lines, Label1(0..19) and Label2(0..18). It is
// modeless and has no owner, so it can lie behind the race card; a further
// display refills it in place and brings it to the front. Closing it deletes
// it; the next display makes a new one, centred on the screen.

#include <QPointer>
#include <QWidget>
#include <array>
#include <string_view>

#include "platform/user_interface.h"
#include "racecard/race_card_state.h"
#include "results_sheet/results_sheet.h"
#include "results_sheet/sheet_roads.h"
#include "storage/program_folder.h"

namespace gallopex {

class SheetLineLabel;

class ResultsSheetWindow : public QWidget {
  Q_OBJECT
 public:
  ResultsSheetWindow(ProgramFolder folder, UserInterface& ui, QWidget* parent = nullptr);

  // The race of a RaceKey (12 digits): the window shows its sheet, or the
  // road ends first (a key that is not twelve digits silently, no results
  // with "成績ﾃﾞｰﾀﾁｪｯｸ", a file that cannot be read with the error box) and
  // the window is left as it was. Returns whether the sheet is shown.
  bool showRace(std::string_view raceKey);
  // The race card's menu command "成績表示(&S)" (edit_d_s) for the shown race.
  bool showShownRace(const RaceCardStateCells& cells, std::string_view shownRaceKey);
  // A double-click on the past-run cell of card row `row` (0 = the column
  // heading) in the column of past run k (0 = the previous run, Label12; 4 =
  // the fifth run before, Label8).
  bool showPastRun(const PastRunKeyTable& keys, int row, int k);

  // Shows a built sheet: every line is replaced, the window comes up (centred
  // the first time) and a build error follows in the error box.
  void showSheet(const ResultsSheet& sheet);

  // The caption of a line by its control name ("Label1_0", "Label2_18").
  QString lineText(const QString& control) const;

 private:
  bool follow(const SheetRoad& road);

  ProgramFolder folder_;
  UserInterface& ui_;
  std::array<SheetLineLabel*, 20> label1_{};
  std::array<SheetLineLabel*, 19> label2_{};
  bool placed_ = false;
};

}  // namespace gallopex
