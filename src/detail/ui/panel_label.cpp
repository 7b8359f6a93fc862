#include "detail/ui/panel_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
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
  QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int y = 0;
  for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(area.width());
      line.setPosition(QPointF(0, y + toWholeBaseline));
      y += lineHeight;
    }
    layout.endLayout();
    take(layout);
    if (paragraph.isEmpty() && layout.lineCount() == 0) y += lineHeight;
  }
}

}  // namespace

PanelLabel::PanelLabel(const QString& text, double pointSize, QWidget* parent)
    : QLabel(text, parent), linePitch_(ui::designedPixels(pointSize)) {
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
