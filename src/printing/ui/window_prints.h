#pragma once
// The print commands of the race-card window's option menu: the newspaper
// sheet of the shown race (新聞印刷), the printer setup (印刷設定) and the
// print of the window's image (画面印刷). Each works on the window's
// printer; on a system without an installed printer each of the two prints
// asks for its PDF file instead (a file dialog that offers the race's name
// in the documents folder and asks before an existing file is replaced),
// and the setup sets the paper only.

#include <QWidget>

#include "context/app_context.h"
#include "printing/ui/window_printer.h"
#include "racecard/card_contents.h"
#include "racecard/race_card_state.h"

namespace gallopex::ui {

// The newspaper sheet of the shown race: the no-race box when none is
// shown, "印刷しますか。", then one portrait page; an error on the way
// (a PDF file that cannot be written too) shows the error box and no page
// comes out. The dialogs open over parent. raceDate: the shown race's own
// date, which names its PDF file.
void printNewspaperSheet(AppContext& ctx, WindowPrinter& printer, const RaceCardStateCells& cells, CardSource source,
                         const CardContents& card, QWidget* parent = nullptr, std::string_view raceDate = {});

// Which print a PDF file is offered for: the two prints of one race get
// names of their own, so that the second does not offer to replace the
// first.
enum class RacePrint { NewspaperSheet, WindowImage };

// The PDF file offered for a print of a race: its own date (the DayKey
// when raceDate is none), venue and race number, "20200209_東京11R.pdf"
// for the newspaper sheet and "20200209_東京11R_画面.pdf" for the window's
// image; "出馬表.pdf" and "出馬表_画面.pdf" when no race is shown.
QString racePdfName(const RaceCardStateCells& cells, std::string_view raceDate = {},
                    RacePrint print = RacePrint::NewspaperSheet);

// The print-setup dialog of the window's printer: printer, paper and
// orientation, or a PDF file; Cancel leaves the settings as they were.
// When each print asks for its PDF file, the page set-up (paper and
// orientation) in its place: it names no file and prints nothing.
void showPrinterSetup(UserInterface& ui, WindowPrinter& printer, QWidget* parent);

// Asks whether the paper is set to landscape; OK prints the window's image
// on one page, any other answer opens the printer setup instead. Into a PDF
// file (pdfName offered when each print asks for its file) the page is
// landscape and the image fills it, keeping its proportions. A print that
// fails shows the error box.
void printWindowImage(UserInterface& ui, WindowPrinter& printer, QWidget* window,
                      const QString& pdfName = QStringLiteral("出馬表_画面.pdf"));

}  // namespace gallopex::ui
