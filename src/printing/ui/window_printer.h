#pragma once
// The printer of the race-card window's prints: the system's default
// printer, or a PDF file. The printer setup changes it for the prints that
// follow; the newspaper sheet sets its own portrait page each time. On a
// system without an installed printer each print asks for its PDF file,
// and the file is written whole or not at all.

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace gallopex::ui {

// Asks the user for the PDF file of a print, offering suggested (a full
// path); the chosen path, or empty when the user cancels. The dialog asks
// before it lets an existing file be chosen.
using PdfFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// The file dialog of a PDF file to save.
QString choosePdfFileWithDialog(QWidget* parent, const QString& suggested);

// Draws one print on the page device, with painter active on it.
using PagePainting = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;

class WindowPrinter {
 public:
  WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  QPrinter& printer() { return *printer_; }
  // From now on the prints go into this PDF file; nothing is asked for them.
  void printToPdf(const QString& path);
  // Whether a print can come out: a PDF file is named, or the printer is
  // one the system has installed.
  bool ready() const;
  // Whether the system has any printer installed.
  static bool printerInstalled();
  // Whether each print asks for its PDF file: no printer is installed and
  // no file has been named for every print.
  bool asksForEachPrint() const { return !printerInstalled() && askEachPrint_; }

  // When each print asks for its file, asks for the PDF file of the print
  // to come, offering fileName in the user's documents folder (or in the
  // folder of the last file chosen; the home folder when that folder is
  // missing), and sends the print there; false when the user cancels.
  bool choosePdfWithoutPrinter(QWidget* parent, const QString& fileName);
  // The dialog that asks for the file (the tests answer it).
  void setPdfFileChooser(PdfFileChooser chooser) { chooser_ = std::move(chooser); }

  // Prints one document on a page of layout; the printer's own layout stays
  // as it was. Into a PDF file the document is made whole first and then
  // written beside the file, which it replaces only once it is on the disk:
  // a failure leaves an earlier file of that name as it was. A printer that
  // is not ready is error 484, painting that cannot start or end a device
  // error, a file that cannot be written the storage error of it.
  void print(const QPageLayout& layout, const PagePainting& paint);

 private:
  std::unique_ptr<QPrinter> printer_;
  PdfFileChooser chooser_ = choosePdfFileWithDialog;
  bool askEachPrint_ = true;  // the PDF file, if any, was chosen for one print
};

}  // namespace gallopex::ui
