/*
 * Provides the fixed-pitch gothic font of the analysis and memo windows, and centres a window on
 * the available area of its screen.
 */
#include "exports/ui/window_units.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace gallopex::exports_ui {

QFont fixedGothic(double pointSize) {
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                 QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Droid Sans Fallback")});
  // When none of the listed families exists, the TypeWriter hint still asks for a monospaced font.
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSizeF(pointSize);
  return f;
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Takes the larger of the frame size and the client size, in case the frame is smaller before
  // the window is shown.
  const QSize size = window.frameGeometry().size().expandedTo(window.size());
  // When the window is wider than the area, for example 1200 pixels against 1000, max(0, …) puts
  // it at the area's left edge.
  window.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
              area.top() + std::max(0, (area.height() - size.height()) / 2));
}

}  // namespace gallopex::exports_ui
