#include "platform/ui/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace gallopex::ui {

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window.frameGeometry().size().expandedTo(window.size());
  window.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
              area.top() + std::max(0, (area.height() - size.height()) / 2));
}

}  // namespace gallopex::ui
