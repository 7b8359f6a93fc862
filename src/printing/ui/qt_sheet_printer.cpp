#include "printing/ui/qt_sheet_printer.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "results_sheet/sheet_text.h"
#include "storage/vb_runtime.h"

namespace gallopex::ui {

namespace {

bool isDrawing(const SheetOp& op) {
  return op.kind == SheetOp::Kind::Print || op.kind == SheetOp::Kind::Box || op.kind == SheetOp::Kind::Line;
}

// The sheet is 11450 twips wide: narrow margins keep it on an A4 page.
constexpr double kMarginMm = 4;

// Draws the placed sheet on painter, which is active on device.
void draw(const std::vector<SheetDrawing>& drawings, QPainter& painter, QPagedPaintDevice& device) {
  QPen pen(Qt::black, 1);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setBrush(Qt::NoBrush);
  for (const SheetDrawing& d : drawings) {
    switch (d.kind) {
      case SheetDrawing::Kind::Text:
        painter.setFont(d.font);
        painter.setPen(Qt::black);
        if (d.characters.empty()) painter.drawText(d.baseline, d.text);
        for (const PlacedCharacter& c : d.characters) {
          if (c.xScale == 1) {
            painter.drawText(c.origin, c.glyph);
            continue;
          }
          painter.save();
          painter.translate(c.origin);
          painter.scale(c.xScale, 1);
          painter.drawText(QPointF(), c.glyph);
          painter.restore();
        }
        break;
      case SheetDrawing::Kind::Line:
        pen.setWidth(d.penWidth);
        painter.setPen(pen);
        painter.drawLine(d.line);
        break;
      case SheetDrawing::Kind::Box:
        pen.setWidth(d.penWidth);
        painter.setPen(pen);
        painter.drawRect(d.box);
        break;
      case SheetDrawing::Kind::NewPage:
        device.newPage();
        break;
    }
  }
}

SheetDrawing textDrawing(const QString& text, const QFont& font, QPointF baseline) {
  SheetDrawing d;
  d.text = text;
  d.font = font;
  d.baseline = baseline;
  return d;
}

// The CJK faces' em box: 0.88 em above the baseline and 0.12 em below it.
constexpr double kEmBoxAscent = 0.88;

// How far under the top of its line a text's baseline lies, on page: in a
// face at the size the sheet asks for (points), its own ascent; a face
// made smaller keeps its em box in the middle of the designed em, where
// IPA Mincho's ideographs stand, so that its glyphs keep as clear of the
// rules above and below the line as theirs do.
double baselineUnderTop(const QFont& font, const QFontMetricsF& metrics, int points, const QPaintDevice& page) {
  if (font.pointSizeF() >= points) return metrics.ascent();
  const double em = designedPixels(points, page);
  const double faceEm = QFontInfo(QFont(font, &page)).pixelSize();
  return (em - faceEm) / 2 + kEmBoxAscent * faceEm;
}

// A character of a face of other widths in its cells, from left to left +
// width on baseline: in their middle, and narrowed where its glyph (its
// advance, or its ink) is wider than they are, so that its ink keeps within
// them and never meets its neighbours'. Latin wider than its half-width
// cell ("m", "M", "N", "W" of Noto Serif CJK) is narrowed; every other
// character keeps its shape.
PlacedCharacter inItsCells(const QString& glyph, const QFontMetricsF& metrics, double left, double width,
                           double baseline) {
  const double advance = metrics.horizontalAdvance(glyph);
  const QRectF ink = metrics.tightBoundingRect(glyph);
  const double scale = std::min({1.0, width / advance, ink.width() > 0 ? width / ink.width() : 1.0});
  const double centred = (width - advance * scale) / 2;
  const double offset = std::max(-ink.left() * scale, std::min(centred, width - ink.right() * scale));
  return {glyph, QPointF(left + offset, baseline), scale};
}

// A text of the sheet's fixed-pitch font (metrics: on the page), laid out
// in its cells of cell pixels: two for a full-width character, one for a
// half-width one, as "ＭＳ 明朝" and IPA Mincho draw them. A face whose
// characters take other widths (the proportional Latin of Noto Serif CJK)
// draws each character in its cells (inItsCells), so that the sheet's
// columns hold.
SheetDrawing placeInCells(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF baseline,
                          double cell) {
  SheetDrawing d = textDrawing(text, font, baseline);
  const QList<uint> characters = text.toUcs4();
  const auto glyph = [](char32_t c) { return QString::fromUcs4(&c, 1); };
  const bool fixedPitch = std::all_of(characters.begin(), characters.end(), [&](char32_t c) {
    return std::abs(metrics.horizontalAdvance(glyph(c)) - sheet::cellsOf(c) * cell) < 0.05;
  });
  if (fixedPitch) return d;
  double x = baseline.x();
  for (const char32_t c : characters) {
    const double width = sheet::cellsOf(c) * cell;
    if (c != U' ' && c != U'　') d.characters.push_back(inItsCells(glyph(c), metrics, x, width, baseline.y()));
    x += width;
  }
  return d;
}

}  // namespace

QFont sheetFont(std::string_view name, int points, bool bold, const QPaintDevice& page) {
  if (name == kSheetFontName) return fixedMinchoFont(points, page, bold);
  QFont f;
  f.setFamily(qText(name));
  f.setBold(bold);
  return atDesignedSheetSize(f, points, page);
}

std::vector<SheetDrawing> placeSheet(const std::vector<SheetOp>& ops, const QPaintDevice& page) {
  const double scale = page.logicalDpiX() / 1440.0;  // device units a twip
  std::string name(kSheetFontName);
  int points = QFont().pointSize();
  bool bold = false;
  // The font of each name, size and weight, made to its metrics once.
  std::map<std::tuple<std::string, int, bool>, QFont> fonts;
  const auto fontInForce = [&]() -> const QFont& {
    const auto key = std::make_tuple(name, points, bold);
    auto found = fonts.find(key);
    if (found == fonts.end()) found = fonts.emplace(key, sheetFont(name, points, bold, page)).first;
    return found->second;
  };
  double x = 0, y = 0;  // twips
  int penWidth = 1;
  std::vector<SheetDrawing> out;
  for (const auto& op : ops) {
    switch (op.kind) {
      case SheetOp::Kind::Portrait:
        break;
      case SheetOp::Kind::PenWidth:
        penWidth = op.a;
        break;
      case SheetOp::Kind::FontName:
        name = op.text;
        break;
      case SheetOp::Kind::FontSize:
        points = op.a;
        break;
      case SheetOp::Kind::Bold:
        bold = op.a != 0;
        break;
      case SheetOp::Kind::X:
        x = op.a;
        break;
      case SheetOp::Kind::Y:
        y = op.a;
        break;
      case SheetOp::Kind::Print: {
        const QFont& font = fontInForce();
        const QFontMetricsF metrics(font, &page);
        const QPointF baseline(x * scale, y * scale + baselineUnderTop(font, metrics, points, page));
        const QString text = qText(op.text);
        if (name == kSheetFontName) {
          out.push_back(placeInCells(text, font, metrics, baseline, designedPixels(points, page) / 2.0));
        } else {
          out.push_back(textDrawing(text, font, baseline));
        }
        x = 0;
        // ＭＳ 明朝 is one em from line to line, and the sheet is laid out
        // on that pitch (five 7-point lines fill a row); its stand-ins keep
        // the pitch of the size the sheet asks for rather than their own.
        y += name == kSheetFontName ? points * 20 : metrics.height() / scale;
        break;
      }
      case SheetOp::Kind::Line: {
        SheetDrawing& line = out.emplace_back();
        line.kind = SheetDrawing::Kind::Line;
        line.line = QLineF(op.a * scale, op.b * scale, op.c * scale, op.d * scale);
        line.penWidth = penWidth;
        break;
      }
      case SheetOp::Kind::Box: {
        SheetDrawing& box = out.emplace_back();
        box.kind = SheetDrawing::Kind::Box;
        box.box = QRectF(QPointF(op.a * scale, op.b * scale), QPointF(op.c * scale, op.d * scale)).normalized();
        box.penWidth = penWidth;
        break;
      }
      case SheetOp::Kind::NewPage:
        out.emplace_back().kind = SheetDrawing::Kind::NewPage;
        break;
      case SheetOp::Kind::End:
      case SheetOp::Kind::Abort:
        break;
    }
  }
  return out;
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
    draw(placeSheet(page, device), painter, device);
  });
}

}  // namespace gallopex::ui
