/*
 * Holds one high-resolution QPrinter for the window's prints and switches it between the system
 * printer and a PDF file. choosePdfWithoutPrinter runs the chooser for a single print, while
 * printToPdf sets a file for all later prints and stops the asking. print checks ready first. It
 * then paints straight onto the printer with the given layout swapped in, or into an in-memory
 * QPdfWriter whose bytes go to a ReplacingFile. A painter that cannot begin or end, and an empty
 * PDF, are raised as device errors.
 */
#include "printing/ui/window_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "storage/replacing_file.h"
#include "storage/vb_runtime.h"

namespace gallopex::ui {

namespace {

// Ends painting; painting that did not end is a device error.
void endPainting(QPainter& painter) {
  // QPainter::end returns false when the device could not finish its output, so a lost page
  // becomes an error instead of passing unseen.
  if (!painter.end()) vb::raise(vb::kDeviceIo, "the print did not end");
}

}  // namespace

QString choosePdfFileWithDialog(QWidget* parent, const QString& suggested) {
  // The dialog opens in the suggested file's folder with its name preselected; only the first
  // selected file is returned, and an empty string on cancel.
  QFileDialog dialog(parent, QStringLiteral("PDFファイルに印刷"), QFileInfo(suggested).absolutePath(),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName(QStringLiteral("pdf_file_dialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(suggested);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// print hands this printer's resolution to the PDF writer, so the paper path and the PDF path
// paint at the same resolution.
WindowPrinter::WindowPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void WindowPrinter::printToPdf(const QString& path) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
  // With askEachPrint_ false, asksForEachPrint stays false and choosePdfWithoutPrinter returns
  // true without a dialog.
  askEachPrint_ = false;
}

bool WindowPrinter::ready() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return !printer_->outputFileName().isEmpty();
  // The name must also be known to QPrinterInfo, so a printer removed after it was chosen is not
  // ready.
  return !printer_->printerName().isEmpty() && !QPrinterInfo::printerInfo(printer_->printerName()).isNull();
}

bool WindowPrinter::printerInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool WindowPrinter::choosePdfWithoutPrinter(QWidget* parent, const QString& fileName) {
  // When a printer is installed, or a file was set by printToPdf, the printer's current output is
  // kept as it is.
  if (!asksForEachPrint()) return true;
  const QString last = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
  QString folder = last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : QFileInfo(last).absolutePath();
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  // For example, fileName "20200209_東京11R.pdf" with no earlier PDF offers that name inside the
  // documents folder.
  QString path = chooser_(parent, QDir(folder).filePath(fileName));
  if (path.isEmpty()) return false;
  // A name typed without a suffix gets ".pdf", so "race" becomes "race.pdf"; any other suffix is
  // kept.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  printer_->setOutputFormat(QPrinter::PdfFormat);
  // askEachPrint_ stays true, so the next print asks again, starting in this file's folder.
  printer_->setOutputFileName(path);
  return true;
}

void WindowPrinter::print(const QPageLayout& layout, const PagePainting& paint) {
  if (!ready()) vb::raise(vb::kNoPrinter);
  QPainter painter;
  if (printer_->outputFormat() != QPrinter::PdfFormat) {
    const QPageLayout before = printer_->pageLayout();
    printer_->setPageLayout(layout);
    // Restore puts the earlier layout back on return, and also when paint or endPainting raises.
    struct Restore {
      QPrinter& printer;
      const QPageLayout& layout;
      ~Restore() { printer.setPageLayout(layout); }
    } restore{*printer_, before};
    if (!painter.begin(printer_.get())) vb::raise(vb::kDeviceIo, "the printer did not start");
    paint(painter, *printer_);
    endPainting(painter);
    return;
  }
  // The document is made in memory, so that every byte of it reaches the
  // file through writes whose failures are seen.
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  {
    // The writer lives only in this block, so it is gone before the buffer's bytes are checked and
    // written.
    QPdfWriter pdf(&document);
    pdf.setResolution(printer_->resolution());
    pdf.setPageLayout(layout);
    pdf.setTitle(printer_->docName());
    pdf.setCreator(printer_->creator());
    if (!painter.begin(&pdf)) vb::raise(vb::kDeviceIo, "the PDF did not start");
    paint(painter, pdf);
    endPainting(painter);
  }
  // The empty check is raised before the file is opened, so an existing file is left untouched.
  if (document.data().isEmpty()) vb::raise(vb::kDeviceIo, "the PDF is empty");
  ReplacingFile file(QFile::encodeName(printer_->outputFileName()).toStdString());
  file.write(std::string_view(document.data().constData(), static_cast<std::size_t>(document.data().size())));
  file.finish();
}

}  // namespace gallopex::ui
