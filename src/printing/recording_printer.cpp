/*
 * Turns each recorded operation into one line of text and joins the lines into the log. The
 * formats are the ones listed in the header, so changing one changes every log the tests compare
 * against.
 */
#include "printing/recording_printer.h"

namespace gallopex {

namespace {
// The four fields a, b, c and d follow the name, each after one blank: box(0, 700, 250, 1400)
// gives "box 0 700 250 1400".
std::string four(const char* name, const SheetOp& op) {
  return std::string(name) + " " + std::to_string(op.a) + " " + std::to_string(op.b) + " " + std::to_string(op.c) +
         " " + std::to_string(op.d);
}
}  // namespace

std::string RecordingPrinter::logLine(const SheetOp& op) {
  using K = SheetOp::Kind;
  switch (op.kind) {
    case K::Portrait: return "portrait";
    case K::PenWidth: return "pen " + std::to_string(op.a);
    case K::FontName: return "font " + op.text;
    case K::FontSize: return "size " + std::to_string(op.a);
    case K::Bold: return "bold " + std::to_string(op.a);
    case K::X: return "x " + std::to_string(op.a);
    case K::Y: return "y " + std::to_string(op.a);
    // Guillemets show where the text begins and ends, blanks included.
    case K::Print: return "print «" + op.text + "»";
    case K::Line: return four("line", op);
    case K::Box: return four("box", op);
    case K::NewPage: return "new page";
    case K::End: return "end";
    case K::Abort: return "abort";
  }
  // Reached only when kind holds a value that is none of the named enumerators.
  return "?";
}

std::string RecordingPrinter::log() const {
  std::string out;
  // Every line ends with a newline, the last one included, so an empty list gives an empty string.
  for (const auto& op : ops_) out += logLine(op) + "\n";
  return out;
}

}  // namespace gallopex
