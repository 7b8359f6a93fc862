#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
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

// A height in whole pixels, as a layout takes it.
int wholePixels(double length) { return static_cast<int>(std::ceil(length)); }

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
  font.setPointSizeF(pointSize);
  // One pixel a step (the faces are drawn in whole pixels), down to half
  // the designed size at the least.
  const double pixel = 72 / QFontMetricsF(font).fontDpi();
  while (!keepsDesignedMetrics(font, pointSize) && font.pointSizeF() - pixel >= pointSize / 2)
    font.setPointSizeF(font.pointSizeF() - pixel);
  return font;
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

QFont fixedMinchoFont() {
  QFont f;
  f.setFamilies(familiesOf({"ＭＳ 明朝", "MS Mincho", "IPAMincho", "IPA明朝", "Noto Serif CJK JP", "IPAexMincho"}));
  return f;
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
