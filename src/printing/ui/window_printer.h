#pragma once
// The printer of the race-card window's prints: the system's default
// printer, or a PDF file. The printer setup changes it for the prints that
// follow; the newspaper sheet sets its own portrait page each time. On a
// system without an installed printer each print asks for its PDF file.

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace gallopex::ui {

// Asks the user for the PDF file of a print, offering suggested (a full
// path); the chosen path, or empty when the user cancels.
using PdfFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// The file dialog of a PDF file to save.
QString choosePdfFileWithDialog(QWidget* parent, const QString& suggested);

class WindowPrinter {
 public:
  WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  QPrinter& printer() { return *printer_; }
  // From now on the prints go into this PDF file (the printer setup can
  // send them to a printer again); nothing is asked for them.
  void printToPdf(const QString& path);
  // Whether a print can come out: a PDF file is named, or the printer is
  // one the system has installed.
  bool ready() const;
  // Whether the system has any printer installed.
  static bool printerInstalled();

  // With no printer installed, asks for the PDF file of the print to come,
  // offering fileName in the user's documents folder (or in the folder of
  // the last file chosen; the home folder when that folder is missing),
  // and sends the print there; false when the user
  // cancels. Nothing is asked when a printer is installed or the printer
  // setup has named a PDF file.
  bool choosePdfWithoutPrinter(QWidget* parent, const QString& fileName);
  // The printer setup has been closed with OK: what it chose stays.
  void setupAccepted() { askEachPrint_ = false; }
  // The dialog that asks for the file (the tests answer it).
  void setPdfFileChooser(PdfFileChooser chooser) { chooser_ = std::move(chooser); }

 private:
  std::unique_ptr<QPrinter> printer_;
  PdfFileChooser chooser_ = choosePdfFileWithDialog;
  bool askEachPrint_ = true;  // the PDF file, if any, was chosen for one print
};

}  // namespace gallopex::ui
