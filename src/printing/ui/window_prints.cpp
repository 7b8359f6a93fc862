/*
 * Carries out the window's three print commands on one WindowPrinter. printNewspaperSheet wraps
 * the printer in a QtSheetPrinter that offers a PDF name built from the race, then hands it to the
 * shared sheet code. printWindowImage grabs the window as a pixmap and paints it, scaled, onto one
 * page. showPrinterSetup opens a page-setup or print dialog on the same QPrinter, so whatever the
 * user sets there carries into later prints.
 */
#include "printing/ui/window_prints.h"

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>

#include "context/message_boxes.h"
#include "printing/newspaper_sheet.h"
#include "platform/ui/qt_text.h"
#include "printing/ui/qt_sheet_printer.h"
#include "registration/input_checks.h"
#include "storage/venue_codes.h"

namespace gallopex::ui {

void printNewspaperSheet(AppContext& ctx, WindowPrinter& printer, const RaceCardStateCells& cells, CardSource source,
                         const CardContents& card, QWidget* parent, std::string_view raceDate) {
  // The QtSheetPrinter lives only for this call, and it keeps the sheet's operations until the
  // document ends.
  QtSheetPrinter sheet(printer, parent, racePdfName(cells, raceDate));
  gallopex::printNewspaperSheet(ctx, {cells, source, card}, sheet);
}

QString racePdfName(const RaceCardStateCells& cells, std::string_view raceDate, RacePrint print) {
  const std::string ending = print == RacePrint::WindowImage ? "_画面.pdf" : ".pdf";
  if (!cells.raceShown()) return qText("出馬表" + ending);
  // A two-digit race number loses its leading zero: "09" becomes "9", while "11" stays "11".
  const std::string race = cells.raceNo.size() == 2 && cells.raceNo[0] == '0' ? cells.raceNo.substr(1) : cells.raceNo;
  // raceDate is used only when it passes isDayKey; otherwise the cells' DayKey names the file.
  const std::string date = isDayKey(raceDate) ? std::string(raceDate) : cells.dayKey;
  // venueName is looked up with "0" put before the digit, so venueDigit "5" is looked up as "05".
  return qText(date + "_" + std::string(venueName("0" + cells.venueDigit)) + race + "R" + ending);
}

void showPrinterSetup(UserInterface&, WindowPrinter& printer, QWidget* parent) {
  if (printer.asksForEachPrint()) {
    // No printer and no file yet: the paper and its orientation only, for
    // the prints to come, each of which asks for its file.
    QPageSetupDialog dialog(&printer.printer(), parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer.printer(), parent);
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  // PrintToFile lets the user send later prints to a file from this dialog; the dialog edits the
  // shared QPrinter in place.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  dialog.exec();
}

void printWindowImage(UserInterface& ui, WindowPrinter& printer, QWidget* window, const QString& pdfName) {
  const Answer answer = ui.message({"用紙方向は横に設定されていますか？。OKを押すと印刷を開始します。", "印刷確認",
                                    MessageIcon::None, MessageButtons::OkCancel, 1});
  // Any answer other than OK opens the setup, so the user can turn the paper before trying again.
  if (answer != Answer::Ok) {
    showPrinterSetup(ui, printer, window);
    return;
  }
  // Cancelling the file dialog ends the print with no message.
  if (!printer.choosePdfWithoutPrinter(window, pdfName)) return;
  runWithErrorBox(ui, [&] {
    const QPixmap image = window->grab();
    QPageLayout layout = printer.printer().pageLayout();
    // The user has just said the paper is landscape: a PDF page is.
    if (printer.printer().outputFormat() == QPrinter::PdfFormat) layout.setOrientation(QPageLayout::Landscape);
    printer.print(layout, [&image](QPainter& painter, QPagedPaintDevice&) {
      const QRect page = painter.viewport();
      // The image is scaled to fit and centred: a 1000×500 image on a 2000×2800 viewport is drawn
      // at 2000×1000, in the middle.
      QRect place(QPoint(0, 0), image.size().scaled(page.size(), Qt::KeepAspectRatio));
      place.moveCenter(page.center());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawPixmap(place, image);
    });
  });
}

}  // namespace gallopex::ui
