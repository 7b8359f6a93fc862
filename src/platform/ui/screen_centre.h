#pragma once
// Where a window comes up: centred on its screen.

class QWidget;

namespace gallopex::ui {

// Centres a window, frame included, in the free area of its screen (left
// or top at the area's edge when the window is larger). The frame of a
// window not shown yet is taken from one of the program's windows on the
// screen.
void centreOnScreen(QWidget& window);

}  // namespace gallopex::ui
