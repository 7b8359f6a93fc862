#pragma once
// The frames of the program's windows as its design draws them: an etched
// line round the contents with the caption set into the top line, a little
// in from the left edge (not above the frame, as the toolkit's own style
// puts it).

class QGroupBox;
class QString;
class QWidget;

namespace gallopex::ui {

// A frame with its caption on its top line.
QGroupBox* captionFrame(const QString& caption, QWidget* parent = nullptr);
// The same look for a frame made elsewhere.
void putCaptionOnLine(QGroupBox& frame);

}  // namespace gallopex::ui
