#include "detail/ui/panel_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/fonts.h"

namespace gallopex {

namespace {

// Lays out each paragraph of the label's text, its lines the label's pitch
// apart from the top of the contents, and hands each layout on.
void layOut(const PanelLabel& label, const std::function<void(QTextLayout&)>& take) {
  const QRect area = label.contentsRect();
  const int lineHeight = label.linePitch();
  // Each line's baseline on a whole pixel, the font's ascent rounded up
  // below the line's top, so that the glyphs stand where lineBoxes() says.
  const qreal ascent = QFontMetricsF(label.font()).ascent();
  const qreal toWholeBaseline = std::ceil(ascent) - ascent;
  // The lines break after as many columns as the design's half-width
  // character fits into the label, as in the designed face: a face kept
  // narrower draws them in less room, aligned within the label.
  const int columns = static_cast<int>(area.width() / label.columnWidth());
  const QFontMetricsF metrics(label.font());
  const qreal column = std::max(metrics.horizontalAdvance(QLatin1Char('0')), metrics.horizontalAdvance(QChar(0x3000)) / 2);
  // Half a column to spare for the advances' rounding: no further
  // character fits into it.
  const qreal wrapWidth = std::min<qreal>(area.width(), (columns + 0.5) * column);
  const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
  const qreal x = horizontal & Qt::AlignHCenter ? (area.width() - wrapWidth) / 2
                  : horizontal & Qt::AlignRight ? area.width() - wrapWidth
                                                : 0;
  QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int y = 0;
  for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(wrapWidth);
      line.setPosition(QPointF(x, y + toWholeBaseline));
      y += lineHeight;
    }
    layout.endLayout();
    take(layout);
    if (paragraph.isEmpty() && layout.lineCount() == 0) y += lineHeight;
  }
}

}  // namespace

PanelLabel::PanelLabel(const QString& text, double pointSize, QWidget* parent)
    : QLabel(text, parent), linePitch_(ui::designedPixels(pointSize)), columnWidth_(ui::designedPixels(pointSize) / 2.0) {
  setFont(ui::fixedGothicFont(pointSize));
}

std::vector<QRectF> PanelLabel::lineBoxes() const {
  std::vector<QRectF> boxes;
  const QPointF origin = contentsRect().topLeft();
  layOut(*this, [&](QTextLayout& layout) {
    for (int i = 0; i < layout.lineCount(); ++i) boxes.push_back(layout.lineAt(i).naturalTextRect().translated(origin));
  });
  return boxes;
}

void PanelLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  painter.setPen(palette().color(QPalette::WindowText));
  const QPointF origin = contentsRect().topLeft();
  layOut(*this, [&](QTextLayout& layout) { layout.draw(&painter, origin); });
}

}  // namespace gallopex
