#pragma once
// The print commands of the race-card window's option menu: the newspaper
// sheet of the shown race (新聞印刷), the printer setup (印刷設定) and the
// print of the window's image (画面印刷). Each works on the window's
// printer; with no printer installed and no PDF file named they say so with
// the error box.

#include <QWidget>

#include "context/app_context.h"
#include "printing/ui/window_printer.h"
#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"

namespace gallopex::ui {

// The newspaper sheet of the shown race: the no-race box when none is
// shown, "印刷しますか。", then one portrait page; an error on the way
// shows the error box and no page comes out.
void printNewspaperSheet(AppContext& ctx, WindowPrinter& printer, const RaceCardStateCells& cells, CardSource source,
                         const CardContents& card);

// The print-setup dialog of the window's printer: printer, paper and
// orientation, or a PDF file; Cancel leaves the settings as they were.
void showPrinterSetup(UserInterface& ui, WindowPrinter& printer, QWidget* parent);

// Asks whether the paper is set to landscape; OK prints window's image on
// one page, any other answer opens the printer setup instead.
void printWindowImage(UserInterface& ui, WindowPrinter& printer, QWidget* window);

}  // namespace gallopex::ui
