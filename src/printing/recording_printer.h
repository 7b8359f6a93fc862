#pragma once
// A printer that keeps the operations it is given, in order, as a list and
// as a text log of one operation a line. The tests compare the log of a
// sheet with a reviewed one; the window back end keeps the page this way
// until its end, so that an aborted page never reaches the printer.

#include <string>
#include <vector>

#include "printing/sheet_printer.h"

namespace gallopex {

struct SheetOp {
  enum class Kind { Portrait, PenWidth, FontName, FontSize, Bold, X, Y, Print, Line, Box, NewPage, End, Abort };
  Kind kind;
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
};

class RecordingPrinter : public SheetPrinter {
 public:
  void setPortrait() override { add(SheetOp::Kind::Portrait); }
  void setPenWidth(int dots) override { add(SheetOp::Kind::PenWidth, dots); }
  void setFontName(std::string_view name) override { add(SheetOp::Kind::FontName, 0, 0, 0, 0, name); }
  void setFontSize(int points) override { add(SheetOp::Kind::FontSize, points); }
  void setBold(bool bold) override { add(SheetOp::Kind::Bold, bold ? 1 : 0); }
  void setCurrentX(int twips) override { add(SheetOp::Kind::X, twips); }
  void setCurrentY(int twips) override { add(SheetOp::Kind::Y, twips); }
  void print(std::string_view text) override { add(SheetOp::Kind::Print, 0, 0, 0, 0, text); }
  void line(int x1, int y1, int x2, int y2) override { add(SheetOp::Kind::Line, x1, y1, x2, y2); }
  void box(int x1, int y1, int x2, int y2) override { add(SheetOp::Kind::Box, x1, y1, x2, y2); }
  void newPage() override { add(SheetOp::Kind::NewPage); }
  void endDocument() override { add(SheetOp::Kind::End); }
  void abort() override { add(SheetOp::Kind::Abort); }

  const std::vector<SheetOp>& ops() const { return ops_; }
  void clear() { ops_.clear(); }

  // One line per operation: "portrait", "pen 2", "font ＭＳ 明朝", "size 10",
  // "bold 1", "x 125", "y 150", "print «発 走»", "line x1 y1 x2 y2",
  // "box x1 y1 x2 y2", "new page", "end", "abort".
  std::string log() const;
  static std::string logLine(const SheetOp& op);

 private:
  void add(SheetOp::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0, std::string_view text = {}) {
    ops_.push_back({kind, a, b, c, d, std::string(text)});
  }
  std::vector<SheetOp> ops_;
};

}  // namespace gallopex
