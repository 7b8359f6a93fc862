#pragma once
// The sheet printer on paper or into a PDF file. The operations are kept
// until the end of the document and only then placed on the window's
// printer (placeSheet) and drawn with a QPainter, so that a sheet stopped
// by an error (abort) leaves no page behind, not even a half one.

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "printing/recording_printer.h"
#include "printing/ui/window_printer.h"

class QPaintDevice;

namespace gallopex::ui {

// The font of a name the sheets use at points on page: "ＭＳ 明朝" where it
// is installed, else IPA Mincho or another mincho in its place; any face
// made smaller where it draws outside the designed metrics on that page
// (atDesignedSheetSize), so that the sheet's boxes hold their texts.
QFont sheetFont(std::string_view name, int points, bool bold, const QPaintDevice& page);

// One character of a text drawn on its own: its glyph from origin, a point
// on the text's baseline, narrowed to xScale of its width.
struct PlacedCharacter {
  QString glyph;
  QPointF origin;
  double xScale = 1;
};

// One drawing of a sheet as it comes out on a page device, in the device's
// units: a text in its font on that device, from the start of its baseline,
// either whole at its own advances or character by character (characters,
// blanks left out); a line or a box with its pen; the start of a new page.
struct SheetDrawing {
  enum class Kind { Text, Line, Box, NewPage };
  Kind kind = Kind::Text;
  QString text;
  QFont font;
  QPointF baseline;
  std::vector<PlacedCharacter> characters;  // empty: the text drawn whole
  QLineF line;
  QRectF box;
  int penWidth = 1;
};

// The operations of a sheet placed on page, twips from the top-left corner
// of its printable area: each text in its font on that page (sheetFont),
// the baseline of a face made smaller in the middle of the designed line,
// and the characters of a face whose widths are not the fixed pitch's each
// in the middle of its cells, narrowed where it is wider than they are, so
// that its ink keeps within them.
std::vector<SheetDrawing> placeSheet(const std::vector<SheetOp>& ops, const QPaintDevice& page);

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
