#include "platform/ui/screen_centre.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace gallopex::ui {

namespace {

// The window manager's frame of a window not shown yet is unknown: it is
// taken to be that of a window of the program already on the screen, as
// the frames of one program's windows are alike (none shown: no frame).
QMargins frameOf(const QWidget& window) {
  if (window.isVisible()) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || other->isMinimized()) continue;
    const QMargins margins = frameOf(*other);
    if (!margins.isNull()) return margins;
  }
  return {};
}

}  // namespace

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = frameOf(window);
  const QSize size = window.size().grownBy(frame);
  // move() places the frame's corner.
  window.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
              area.top() + std::max(0, (area.height() - size.height()) / 2));
}

}  // namespace gallopex::ui
