#pragma once
// The program's fonts. The designed Japanese fonts ("ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ 明朝") are used when installed,
// otherwise Noto CJK or the IPA fonts in their place. Every window sets
// them on its own widgets, so that no caption depends on the system's
// default font.

#include <QFont>
#include <QString>

namespace gallopex::ui {

// Proportional gothic (the windows' text); where it is not installed, a
// gothic in which full-width characters keep their full width.
QFont gothicFont(double pointSize, bool bold = false);
// Proportional mincho (the about box's titles).
QFont minchoFont(double pointSize, bool bold = false);
// Fixed-pitch gothic "ＭＳ ゴシック" (the panels and sheets laid out in
// columns: a full-width character takes the place of two half-width ones).
QFont fixedGothicFont(double pointSize = 9);
// Fixed-pitch mincho "ＭＳ 明朝" (the printed sheets), at the default size.
QFont fixedMinchoFont();
// The rounded display face of the program's name ("Comic Sans MS" when
// installed, else the nearest installed sans face).
QFont displayFont(double pointSize);
// The font made smaller, if need be, until text fits width pixels.
QFont fittedFont(QFont font, const QString& text, int width);
// The program's default font for every window.
void useProgramFont();

}  // namespace gallopex::ui
