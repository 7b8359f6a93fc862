#pragma once
// One line of the result window: text drawn cell by cell in a fixed-pitch
// Japanese font, one cell for a half-width character and two for a
// full-width one, so that columns stand in line whatever glyphs the font
// has.

#include <QFont>
#include <QString>
#include <QWidget>

namespace gallopex {

class SheetLineLabel : public QWidget {
  Q_OBJECT
 public:
  explicit SheetLineLabel(QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }

  // The font of the lines ("ＭＳ ゴシック" 9 point, or the IPA Gothic in its
  // place, or another face kept to its metrics: platform/ui/fonts), the
  // width of one cell, half the designed full-width character, and the
  // height of a line, the designed line of the font, in pixels. The cells
  // and lines are the design's in any face, so the columns stand where
  // they are designed and every character keeps within its cells.
  static QFont sheetFont();
  static int cellWidth();
  static int lineHeight();
  // The cell at which each character of text starts.
  static QList<int> cellPositions(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace gallopex
