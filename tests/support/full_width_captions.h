#pragma once
// Whether a window draws the full-width characters of its captions at full
// width: every full-width form ("５", "（", "Ｓ"), "・" and "　" of a label,
// button, frame title, tab or menu entry is wider, in the font that draws
// it, than its half-width counterpart.

#include <QFont>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace gallopex::testing {

// The captions of window and its widgets (menus included) whose
// full-width characters draw narrow, as "name: caption".
std::vector<std::string> narrowFullWidthCaptions(QWidget& window);

// The program's default font in use, as the program sets it at its start,
// for the life of this object.
struct ProgramFontInUse {
  QFont before;
  ProgramFontInUse();
  ~ProgramFontInUse();
};

}  // namespace gallopex::testing
