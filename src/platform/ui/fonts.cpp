#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>
#include <cmath>

namespace gallopex::ui {

namespace {

QStringList familiesOf(std::initializer_list<const char*> names) {
  QStringList families;
  for (const char* name : names) families << QString::fromUtf8(name);
  return families;
}

// The line of IPA Gothic, in which the windows are laid out: 0.88 em above
// the baseline and 0.196 em below it (1802 and 401 of its 2048 units).
constexpr double kDesignedLineEms = (1802.0 + 401.0) / 2048.0;

// The line of IPA Mincho, in which the printed sheets are laid out: 0.88 em
// above the baseline and 0.222 em below it (1802 and 455 of its 2048 units).
constexpr double kSheetLineEms = (1802.0 + 455.0) / 2048.0;

// A height in whole pixels, as a layout takes it.
int wholePixels(double length) { return static_cast<int>(std::ceil(length)); }

// font at pointSize points, or smaller until keeps(font): one pixel (of
// fontDpi dots an inch) a step, as the faces are drawn in whole pixels,
// down to half pointSize at the least.
template <typename Keeps>
QFont shrunkUntil(QFont font, double pointSize, double fontDpi, const Keeps& keeps) {
  font.setPointSizeF(pointSize);
  const double pixel = 72 / fontDpi;
  while (!keeps(font) && font.pointSizeF() - pixel >= pointSize / 2) font.setPointSizeF(font.pointSizeF() - pixel);
  return font;
}

}  // namespace

int designedPixels(double pointSize) {
  return static_cast<int>(std::lround(pointSize * QFontMetricsF(QFont()).fontDpi() / 72));
}

int designedLineHeight(double pointSize) { return wholePixels(designedPixels(pointSize) * kDesignedLineEms); }

int lineHeight(const QFont& font) { return wholePixels(QFontMetricsF(font).height()); }

bool keepsDesignedMetrics(const QFont& font, double pointSize) {
  return lineHeight(font) <= designedLineHeight(pointSize) &&
         QFontMetricsF(font).horizontalAdvance(QChar(0x3000)) <= designedPixels(pointSize) + 0.05;
}

QFont atDesignedSize(QFont font, double pointSize) {
  const double dpi = QFontMetricsF(font).fontDpi();
  return shrunkUntil(font, pointSize, dpi,
                     [pointSize](const QFont& f) { return keepsDesignedMetrics(f, pointSize); });
}

int designedPixels(double pointSize, const QPaintDevice& page) {
  return static_cast<int>(std::lround(pointSize * page.logicalDpiY() / 72.0));
}

int designedSheetLineHeight(double pointSize, const QPaintDevice& page) {
  return wholePixels(designedPixels(pointSize, page) * kSheetLineEms);
}

bool keepsDesignedSheetMetrics(const QFont& font, double pointSize, const QPaintDevice& page) {
  const QFontMetricsF metrics(font, &page);
  return wholePixels(metrics.height()) <= designedSheetLineHeight(pointSize, page) &&
         metrics.horizontalAdvance(QChar(0x3000)) <= designedPixels(pointSize, page) + 0.05;
}

QFont atDesignedSheetSize(QFont font, double pointSize, const QPaintDevice& page) {
  return shrunkUntil(font, pointSize, page.logicalDpiY(),
                     [&](const QFont& f) { return keepsDesignedSheetMetrics(f, pointSize, page); });
}

QFont gothicFont(double pointSize, bool bold) {
  // The stand-ins keep full-width characters ("・", "５", "（") full width,
  // as the captions are written; IPA P Gothic narrows them to half width
  // and is not one of them. IPA Gothic, made to the designed face's
  // metrics, comes before the faces of other metrics.
  QFont f;
  f.setFamilies(familiesOf({"ＭＳ Ｐゴシック", "MS PGothic", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP",
                            "IPAexGothic", "VL Gothic", "Droid Sans Fallback"}));
  f.setBold(bold);
  return atDesignedSize(f, pointSize);
}

QFont minchoFont(double pointSize, bool bold) {
  QFont f;
  f.setFamilies(familiesOf({"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho", "IPA P明朝", "Noto Serif CJK JP",
                            "IPAexMincho", "IPAPGothic"}));
  f.setBold(bold);
  return atDesignedSize(f, pointSize);
}

QFont fixedGothicFont(double pointSize) {
  QFont f;
  f.setFamilies(familiesOf({"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP",
                            "VL Gothic"}));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return atDesignedSize(f, pointSize);
}

QFont fixedMinchoFont(double pointSize, const QPaintDevice& page, bool bold) {
  QFont f;
  f.setFamilies(familiesOf({"ＭＳ 明朝", "MS Mincho", "IPAMincho", "IPA明朝", "Noto Serif CJK JP", "IPAexMincho"}));
  f.setBold(bold);
  return atDesignedSheetSize(f, pointSize, page);
}

QFont displayFont(double pointSize) {
  // Only an installed face: the system's substitute for Comic Sans MS is
  // often a script face that is hard to read.
  QStringList installed;
  for (QString family : QFontDatabase::families()) {
    // "URW Gothic [urw]": the family without its foundry.
    if (const auto bracket = family.indexOf(QStringLiteral(" [")); bracket > 0) family.truncate(bracket);
    installed << family;
  }
  QFont f;
  for (const char* family : {"Comic Sans MS", "Comic Neue", "URW Gothic", "DejaVu Sans"}) {
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      f.setFamily(QString::fromLatin1(family));
      break;
    }
  }
  f.setPointSizeF(pointSize);
  f.setBold(true);
  f.setUnderline(true);
  return f;
}

QFont fittedFont(QFont font, const QString& text, int width) {
  while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

void useProgramFont() { QApplication::setFont(gothicFont(9)); }

}  // namespace gallopex::ui
