#pragma once
// The program's fonts. The designed Japanese fonts ("ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ 明朝") are used when installed,
// otherwise the IPA fonts, made to their metrics, and only then another
// Japanese face (Noto CJK, IPAex, VL Gothic). Every window sets them on its
// own widgets, so that no caption depends on the system's default font.
//
// The windows are laid out in the designed faces' metrics, as the IPA
// fonts draw them: a line of text a little over one em high and full-width
// characters one em wide. A face drawn taller or wider than that (Noto CJK's lines are
// nearly half an em taller) is made smaller, a pixel at a time, until it
// keeps those metrics, so that every designed box holds its text whichever
// face the system has. The printed sheets go the same way on the page they
// are drawn on, in the printer's own pixels, against the line of IPA
// Mincho, in which they are laid out.

#include <QFont>
#include <QString>

class QPaintDevice;

namespace gallopex::ui {

// The designed size in pixels of a font of pointSize points (9 pt is 12
// pixels on a screen of 96 dots an inch).
int designedPixels(double pointSize);
// The tallest line a font of pointSize points may draw, in whole pixels:
// that of IPA Gothic, in which the windows are laid out (the designed
// faces' one em, and a little more below the baseline).
int designedLineHeight(double pointSize);
// The line of font in whole pixels, as a label or a button takes it.
int lineHeight(const QFont& font);
// Whether font draws within the designed metrics of pointSize points: its
// line no taller than designedLineHeight, "　" no wider than one em.
bool keepsDesignedMetrics(const QFont& font, double pointSize);
// font at pointSize points, or smaller where its face draws outside the
// designed metrics of that size.
QFont atDesignedSize(QFont font, double pointSize);

// The designed size in pixels of a printed sheet's font of pointSize points
// on page (in whole pixels of the page, as its faces are drawn there).
int designedPixels(double pointSize, const QPaintDevice& page);
// The tallest line a printed sheet's font of pointSize points may draw on
// page, in whole pixels of the page: that of IPA Mincho, in which the
// sheets are laid out (0.88 em above the baseline, 0.222 em below it).
int designedSheetLineHeight(double pointSize, const QPaintDevice& page);
// Whether font draws within the designed metrics of a sheet's text of
// pointSize points on page: its line no taller than
// designedSheetLineHeight, "　" no wider than one em, in the page's pixels.
bool keepsDesignedSheetMetrics(const QFont& font, double pointSize, const QPaintDevice& page);
// font at pointSize points on page, or smaller where its face draws outside
// the designed metrics of a sheet's text of that size there.
QFont atDesignedSheetSize(QFont font, double pointSize, const QPaintDevice& page);

// Proportional gothic (the windows' text); where it is not installed, a
// gothic in which full-width characters keep their full width.
QFont gothicFont(double pointSize, bool bold = false);
// Proportional mincho (the about box's titles).
QFont minchoFont(double pointSize, bool bold = false);
// Fixed-pitch gothic "ＭＳ ゴシック" (the panels and sheets laid out in
// columns: a full-width character takes the place of two half-width ones).
QFont fixedGothicFont(double pointSize = 9);
// Fixed-pitch mincho "ＭＳ 明朝" of the printed sheets, which keep their lines
// one em apart in any face, at pointSize points on page (atDesignedSheetSize).
QFont fixedMinchoFont(double pointSize, const QPaintDevice& page, bool bold = false);
// The rounded display face of the program's name ("Comic Sans MS" when
// installed, else the nearest installed sans face).
QFont displayFont(double pointSize);
// The font made smaller, if need be, until text fits width pixels.
QFont fittedFont(QFont font, const QString& text, int width);
// The program's default font for every window.
void useProgramFont();

}  // namespace gallopex::ui
