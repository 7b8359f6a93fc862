#pragma once
// The sheet printer on paper or into a PDF file. The operations are kept
// until the end of the document and only then drawn with a QPainter on the
// window's printer, so that a sheet stopped by an error (abort) leaves no
// page behind, not even a half one.

#include <QFont>

#include "printing/recording_printer.h"
#include "printing/ui/window_printer.h"

namespace gallopex::ui {

// The font of a name the sheets use: "ＭＳ 明朝" where it is installed,
// else IPA Mincho in its place.
QFont sheetFont(std::string_view name);

class QtSheetPrinter : public RecordingPrinter {
 public:
  // pdfName: the file offered, in a dialog over parent, when no printer is
  // installed.
  explicit QtSheetPrinter(WindowPrinter& target, QWidget* parent = nullptr, QString pdfName = {})
      : target_(target), parent_(parent), pdfName_(std::move(pdfName)) {}

  // The start of the page: with no printer installed the PDF file is asked
  // for (cancelled: the page is dropped, without a word); a printer that is
  // not ready is error 484 (vb::kNoPrinter).
  void setPortrait() override;
  // Draws the kept page, portrait, on the printer or into its PDF file
  // (WindowPrinter::print); nothing when nothing was drawn. A print that
  // cannot start or end, or a file that cannot be written, is raised.
  void endDocument() override;
  // Forgets the kept page.
  void abort() override { clear(); }

 private:
  WindowPrinter& target_;
  QWidget* parent_;
  QString pdfName_;
  bool cancelled_ = false;
};

}  // namespace gallopex::ui
