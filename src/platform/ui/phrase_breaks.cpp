/*
 * Splits the text at newlines and breaks only the lines wider than width, at the end of each run
 * of phrase-ending characters.
 */
#include "platform/ui/phrase_breaks.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace gallopex::ui {

namespace {

bool endsPhrase(QChar c) { return c == QChar(0x3002) || c == QChar(0x3000); }  // "。", "　"

}  // namespace

QString breakAtPhraseEnds(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList rows;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (metrics.horizontalAdvance(line) <= width) {
      rows << line;
      continue;
    }
    QString row;
    for (qsizetype k = 0; k < line.size(); ++k) {
      row += line[k];
      if (endsPhrase(line[k]) && k + 1 < line.size() && !endsPhrase(line[k + 1])) {
        rows << row;
        row.clear();
      }
    }
    rows << row;
  }
  return rows.join(QLatin1Char('\n'));
}

}  // namespace gallopex::ui
