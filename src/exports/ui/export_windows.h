#pragma once
// The windows of the analyses that the race-card window keeps open among
// its own, closed together when it closes.

#include <QWidget>

namespace gallopex {

// Closes the odds and course analysis windows kept among the owner's windows.
void closeExportWindows(QWidget* owner);

}  // namespace gallopex
