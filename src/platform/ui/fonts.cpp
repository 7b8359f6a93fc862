#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace gallopex::ui {

QFont gothicFont(double pointSize, bool bold) {
  // The stand-ins keep full-width characters ("・", "５", "（") full width,
  // as the captions are written; IPA P Gothic narrows them to half width
  // and is not one of them.
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
                 QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"), QStringLiteral("Droid Sans Fallback")});
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

QFont minchoFont(double pointSize, bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho"),
                 QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPGothic")});
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

QFont fixedGothicFont(double pointSize) {
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                 QStringLiteral("IPAゴシック"), QStringLiteral("Noto Sans Mono CJK JP")});
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSizeF(pointSize);
  return f;
}

QFont fixedMinchoFont() {
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                 QStringLiteral("IPA明朝"), QStringLiteral("Noto Serif CJK JP")});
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
