#pragma once
// The printer of the race-card window's prints: the system's default
// printer, or a PDF file. The printer setup changes it for the prints that
// follow; the newspaper sheet sets its own portrait page each time.

#include <QPrinter>
#include <QString>
#include <memory>

namespace gallopex::ui {

class WindowPrinter {
 public:
  WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  QPrinter& printer() { return *printer_; }
  // From now on the prints go into this PDF file (the printer setup can
  // send them to a printer again).
  void printToPdf(const QString& path);
  // Whether a print can come out: a PDF file is named, or the printer is
  // one the system has installed.
  bool ready() const;

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace gallopex::ui
