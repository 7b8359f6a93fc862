#pragma once
// The printer operations every print of the race-card window draws with:
// positions in twips (1/1440 inch) from the top-left corner of the
// printable area, x to the right and y downwards, texts printed at the
// current position, outline boxes and lines, one font whose size and
// weight change as the sheet goes. A back end draws on paper, into a PDF
// file or into a log.

#include <string>
#include <string_view>

namespace gallopex {

// The one font of the newspaper sheet.
inline constexpr std::string_view kSheetFontName = "ＭＳ 明朝";

class SheetPrinter {
 public:
  virtual ~SheetPrinter() = default;

  // Page set-up, before anything is drawn.
  virtual void setPortrait() = 0;
  // The pen of boxes and lines, in device units (printer dots).
  virtual void setPenWidth(int dots) = 0;

  virtual void setFontName(std::string_view name) = 0;
  // Size in points; it stays in force until it is set again, as bold does.
  virtual void setFontSize(int points) = 0;
  virtual void setBold(bool bold) = 0;

  virtual void setCurrentX(int twips) = 0;
  virtual void setCurrentY(int twips) = 0;
  // Draws text (UTF-8) with its top-left corner at the current position,
  // then moves to x 0 of the next line: y grows by one line height of the
  // current font.
  virtual void print(std::string_view text) = 0;

  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // An outline rectangle between two corners, black, not filled.
  virtual void box(int x1, int y1, int x2, int y2) = 0;

  virtual void newPage() = 0;
  // Ends the page and hands the document to the printer; when nothing has
  // been drawn no page comes out.
  virtual void endDocument() = 0;
  // Drops the document: nothing of it comes out, now or later.
  virtual void abort() = 0;
};

// A number as the print of a number writes it: the sign position (a blank,
// or "-"), the digits and one blank after them (5 gives " 5 ").
std::string printedNumber(long long value);
// The same for a single-precision value in its shortest decimal form (at
// most seven significant digits: 3.5 gives " 3.5 ", 0 gives " 0 ").
std::string printedSingle(float value);

// Sets x and y, then prints.
inline void printAt(SheetPrinter& p, int x, int y, std::string_view text) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(text);
}
// Sets x only: the text falls on the line under the previous one.
inline void printUnder(SheetPrinter& p, int x, std::string_view text) {
  p.setCurrentX(x);
  p.print(text);
}

}  // namespace gallopex
