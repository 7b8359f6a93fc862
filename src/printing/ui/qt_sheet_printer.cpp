#include "printing/ui/qt_sheet_printer.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "storage/vb_runtime.h"

namespace gallopex::ui {

namespace {

bool isDrawing(const SheetOp& op) {
  return op.kind == SheetOp::Kind::Print || op.kind == SheetOp::Kind::Box || op.kind == SheetOp::Kind::Line;
}

// The sheet is 11450 twips wide: narrow margins keep it on an A4 page.
constexpr double kMarginMm = 4;

// Draws the operations on painter; a twip is scale device units.
void replay(const std::vector<SheetOp>& ops, QPainter& painter, QPagedPaintDevice& printer, double scale) {
  QFont font = sheetFont(kSheetFontName);
  bool sheetFontName = true;
  double x = 0, y = 0;  // twips
  QPen pen(Qt::black, 1);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setBrush(Qt::NoBrush);
  for (const auto& op : ops) {
    switch (op.kind) {
      case SheetOp::Kind::Portrait:
        break;
      case SheetOp::Kind::PenWidth:
        pen.setWidth(op.a);
        break;
      case SheetOp::Kind::FontName: {
        const QFont named = sheetFont(op.text);
        font.setFamilies(named.families());
        sheetFontName = op.text == kSheetFontName;
        break;
      }
      case SheetOp::Kind::FontSize:
        font.setPointSize(op.a);
        break;
      case SheetOp::Kind::Bold:
        font.setBold(op.a != 0);
        break;
      case SheetOp::Kind::X:
        x = op.a;
        break;
      case SheetOp::Kind::Y:
        y = op.a;
        break;
      case SheetOp::Kind::Print: {
        const QFontMetricsF metrics(font, &printer);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x * scale, y * scale + metrics.ascent()), qText(op.text));
        x = 0;
        // ＭＳ 明朝 is one em from line to line, and the sheet is laid out
        // on that pitch (five 7-point lines fill a row); its stand-in keeps
        // the pitch rather than its own, taller line.
        y += sheetFontName ? font.pointSizeF() * 20 : metrics.height() / scale;
        break;
      }
      case SheetOp::Kind::Line:
        painter.setPen(pen);
        painter.drawLine(QPointF(op.a * scale, op.b * scale), QPointF(op.c * scale, op.d * scale));
        break;
      case SheetOp::Kind::Box:
        painter.setPen(pen);
        painter.drawRect(QRectF(QPointF(op.a * scale, op.b * scale), QPointF(op.c * scale, op.d * scale)).normalized());
        break;
      case SheetOp::Kind::NewPage:
        printer.newPage();
        break;
      case SheetOp::Kind::End:
      case SheetOp::Kind::Abort:
        break;
    }
  }
}

}  // namespace

QFont sheetFont(std::string_view name) {
  if (name == kSheetFontName) return fixedMinchoFont();
  QFont f;
  f.setFamily(qText(name));
  return f;
}

void QtSheetPrinter::setPortrait() {
  if (!target_.choosePdfWithoutPrinter(parent_, pdfName_)) cancelled_ = true;
  if (!cancelled_ && !target_.ready()) vb::raise(vb::kNoPrinter);
  RecordingPrinter::setPortrait();
}

void QtSheetPrinter::endDocument() {
  const std::vector<SheetOp> page = ops();
  clear();
  if (cancelled_) return;
  if (std::none_of(page.begin(), page.end(), isDrawing)) return;

  QPageLayout layout = target_.printer().pageLayout();
  if (std::any_of(page.begin(), page.end(), [](const SheetOp& op) { return op.kind == SheetOp::Kind::Portrait; })) {
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm));
  }
  target_.print(layout, [&page](QPainter& painter, QPagedPaintDevice& device) {
    replay(page, painter, device, device.logicalDpiX() / 1440.0);
  });
}

}  // namespace gallopex::ui
