/*
 * Restyles a group box so its border's top edge passes through the middle of the caption. The
 * margin and padding both come from the frame's own font height.
 */
#include "app/ui/caption_frame.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace gallopex::ui {

void putCaptionOnLine(QGroupBox& frame) {
  // The top line runs through the middle of the caption.
  const int half = QFontMetrics(frame.font()).height() / 2;
  frame.setStyleSheet(QStringLiteral("QGroupBox { border: 2px groove palette(dark); border-radius: 0px;"
                                     " margin-top: %1px; padding-top: %2px; }"
                                     " QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                     " left: 6px; padding: 0px 2px; }")
                          .arg(half)
                          .arg(half));
}

QGroupBox* captionFrame(const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  putCaptionOnLine(*frame);
  return frame;
}

}  // namespace gallopex::ui
