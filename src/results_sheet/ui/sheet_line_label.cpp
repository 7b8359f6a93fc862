/*
 * Draws a line of sheet text itself, placing each character at its own cell. cellPositions
 * advances one cell for each half-width character and two for each full-width one. paintEvent
 * multiplies those positions by cellWidth, so columns line up whatever widths the font's glyphs
 * have.
 */
#include "results_sheet/ui/sheet_line_label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/fonts.h"
#include "results_sheet/sheet_text.h"

namespace gallopex {

SheetLineLabel::SheetLineLabel(QWidget* parent) : QWidget(parent) {
  setFont(sheetFont());
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SheetLineLabel::setText(const QString& text) {
  // The widget repaints only on a change, so refilling an unchanged line draws nothing.
  if (text == text_) return;
  text_ = text;
  update();
}

namespace {
constexpr double kSheetPoints = 9;
}  // namespace

QFont SheetLineLabel::sheetFont() { return ui::fixedGothicFont(kSheetPoints); }

int SheetLineLabel::cellWidth() { return ui::designedPixels(kSheetPoints) / 2; }

int SheetLineLabel::lineHeight() { return ui::designedLineHeight(kSheetPoints); }

QList<int> SheetLineLabel::cellPositions(const QString& text) {
  QList<int> positions;
  int cell = 0;
  for (const char32_t c : text.toUcs4()) {
    positions.append(cell);
    cell += sheet::cellsOf(c);
  }
  return positions;
}

void SheetLineLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const int cell = cellWidth();
  const int baseline = QFontMetrics(font()).ascent();
  const QList<uint> characters = text_.toUcs4();
  const QList<int> positions = cellPositions(text_);
  for (qsizetype k = 0; k < characters.size(); ++k) {
    const char32_t c = characters[k];
    // Blanks of either width are not drawn, but their cells still advance the positions of the
    // characters after them.
    if (c == U' ' || c == U'　') continue;
    const int x = positions[k] * cell;
    // Positions only grow, so once one character starts past the right edge, every later one does
    // too.
    if (x >= width()) break;
    p.drawText(QPoint(x, baseline), QString::fromUcs4(&c, 1));
  }
}

}  // namespace gallopex
