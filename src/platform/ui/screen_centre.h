#pragma once
// Where a window comes up: centred on its screen.

class QWidget;

namespace gallopex::ui {

// Centres a window, frame included, in the free area of its screen (left
// or top at the area's edge when the window is larger).
void centreOnScreen(QWidget& window);

}  // namespace gallopex::ui
