#include "printing/ui/window_printer.h"

#include <QPrinterInfo>

namespace gallopex::ui {

WindowPrinter::WindowPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void WindowPrinter::printToPdf(const QString& path) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(path);
}

bool WindowPrinter::ready() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return !printer_->outputFileName().isEmpty();
  return !printer_->printerName().isEmpty() && !QPrinterInfo::printerInfo(printer_->printerName()).isNull();
}

}  // namespace gallopex::ui
