#pragma once
// The print commands of the race-card window's option menu: the newspaper
// sheet of the shown race (新聞印刷), the printer setup (印刷設定) and the
// print of the window's image (画面印刷). Each works on the window's
// printer; on a system without an installed printer the two prints ask for
// a PDF file instead (a file dialog, the file offered in the documents
// folder), and the setup opens its dialog, which offers a PDF file too.

#include <QWidget>

#include "context/app_context.h"
#include "printing/ui/window_printer.h"
#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"

namespace gallopex::ui {

// The newspaper sheet of the shown race: the no-race box when none is
// shown, "印刷しますか。", then one portrait page; an error on the way
// shows the error box and no page comes out. The dialogs open over parent.
void printNewspaperSheet(AppContext& ctx, WindowPrinter& printer, const RaceCardStateCells& cells, CardSource source,
                         const CardContents& card, QWidget* parent = nullptr);

// The PDF file offered for the sheet of a race: "20200209_東京11R.pdf".
QString newspaperPdfName(const RaceCardStateCells& cells);

// The print-setup dialog of the window's printer: printer, paper and
// orientation, or a PDF file; Cancel leaves the settings as they were.
void showPrinterSetup(UserInterface& ui, WindowPrinter& printer, QWidget* parent);

// Asks whether the paper is set to landscape; OK prints window's image on
// one page ("出馬表.pdf" offered without a printer), any other answer opens
// the printer setup instead.
void printWindowImage(UserInterface& ui, WindowPrinter& printer, QWidget* window);

}  // namespace gallopex::ui
