/*
 * Paints a one-line label whose text, when wider than the contents rectangle less the indent on
 * each side, is cut at its right end with an ellipsis; each resize or font change recomputes the
 * tool tip, which holds the whole text only while it is cut.
 */
#include "platform/ui/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace gallopex::ui {

bool ElidedLabel::elided() const {
  // A negative indent counts as none, the same as the area paintEvent draws in.
  return QFontMetrics(font()).horizontalAdvance(text()) > contentsRect().width() - 2 * std::max(indent(), 0);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect().adjusted(std::max(indent(), 0), 0, -std::max(indent(), 0), 0);
  const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                        foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  updateToolTip();
}

bool ElidedLabel::event(QEvent* event) {
  const bool done = QLabel::event(event);
  if (event->type() == QEvent::FontChange) updateToolTip();
  return done;
}

void ElidedLabel::updateToolTip() { setToolTip(elided() ? text() : QString()); }

}  // namespace gallopex::ui
