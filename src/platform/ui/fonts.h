#pragma once
// The program's fonts and sizes. The designed Japanese fonts ("ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝") are used when installed, otherwise the IPA fonts in their place.

#include <QFont>
#include <QRect>

namespace gallopex::ui {

// The window units of the designs: 15 twips to the pixel.
constexpr int twips(int t) { return (t + 7) / 15; }
constexpr QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Proportional gothic (the windows' text).
QFont gothicFont(double pointSize, bool bold = false);
// Proportional mincho (the about box's titles).
QFont minchoFont(double pointSize, bool bold = false);
// The rounded display face of the program's name ("Comic Sans MS" when
// installed, else the nearest installed sans face).
QFont displayFont(double pointSize);
// The font made smaller, if need be, until text fits width pixels.
QFont fittedFont(QFont font, const QString& text, int width);
// The program's default font for every window.
void useProgramFont();

}  // namespace gallopex::ui
