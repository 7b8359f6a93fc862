#include "printing/ui/window_prints.h"

#include <QAbstractPrintDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>

#include "context/message_boxes.h"
#include "printing/newspaper_sheet.h"
#include "platform/ui/qt_text.h"
#include "printing/ui/qt_sheet_printer.h"
#include "storage/venue_codes.h"

namespace gallopex::ui {

void printNewspaperSheet(AppContext& ctx, WindowPrinter& printer, const RaceCardStateCells& cells, CardSource source,
                         const CardContents& card, QWidget* parent) {
  QtSheetPrinter sheet(printer, parent, newspaperPdfName(cells));
  gallopex::printNewspaperSheet(ctx, {cells, source, card}, sheet);
}

QString newspaperPdfName(const RaceCardStateCells& cells) {
  const std::string race = cells.raceNo.size() == 2 && cells.raceNo[0] == '0' ? cells.raceNo.substr(1) : cells.raceNo;
  return qText(cells.dayKey + "_" + std::string(venueName("0" + cells.venueDigit)) + race + "R.pdf");
}

void showPrinterSetup(UserInterface&, WindowPrinter& printer, QWidget* parent) {
  // Without a printer the dialog still offers a PDF file.
  QPrintDialog dialog(&printer.printer(), parent);
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() == QDialog::Accepted) printer.setupAccepted();
}

void printWindowImage(UserInterface& ui, WindowPrinter& printer, QWidget* window) {
  const Answer answer = ui.message({"用紙方向は横に設定されていますか？。OKを押すと印刷を開始します。", "印刷確認",
                                    MessageIcon::None, MessageButtons::OkCancel, 1});
  if (answer != Answer::Ok) {
    showPrinterSetup(ui, printer, window);
    return;
  }
  if (!printer.choosePdfWithoutPrinter(window, QStringLiteral("出馬表.pdf"))) return;
  try {
    if (!printer.ready()) vb::raise(vb::kNoPrinter);
    const QPixmap image = window->grab();
    QPainter painter;
    if (!painter.begin(&printer.printer())) vb::raise(vb::kDeviceIo, "the printer did not start");
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint(0, 0), size), image);
    painter.end();
  } catch (const vb::Error& e) {
    showErrorBox(ui, e);
  }
}

}  // namespace gallopex::ui
