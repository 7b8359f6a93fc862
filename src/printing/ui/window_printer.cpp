#include "printing/ui/window_printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace gallopex::ui {

QString choosePdfFileWithDialog(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("PDFファイルに印刷"), QFileInfo(suggested).absolutePath(),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName(QStringLiteral("pdf_file_dialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(suggested);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

WindowPrinter::WindowPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void WindowPrinter::printToPdf(const QString& path) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
  askEachPrint_ = false;
}

bool WindowPrinter::ready() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return !printer_->outputFileName().isEmpty();
  return !printer_->printerName().isEmpty() && !QPrinterInfo::printerInfo(printer_->printerName()).isNull();
}

bool WindowPrinter::printerInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool WindowPrinter::choosePdfWithoutPrinter(QWidget* parent, const QString& fileName) {
  if (printerInstalled() || (ready() && !askEachPrint_)) return true;
  const QString last = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
  QString folder = last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : QFileInfo(last).absolutePath();
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString path = chooser_(parent, QDir(folder).filePath(fileName));
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  printToPdf(path);
  askEachPrint_ = true;
  return true;
}

}  // namespace gallopex::ui
