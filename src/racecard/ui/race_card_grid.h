#pragma once
// The runner grid of the race-card window: the head row and 18 runner rows
// of label cells (Label1 number, Label2 marks, Label3 name and jockey,
// Label6 SP, Label7 odds, Label14 overall-index bar, Label17 position,
// Label20 weeks, Label12..Label8 the past five runs), with the highlight
// bar of each row (Label25). It draws a card and reports clicks.

#include <QWidget>
#include <array>

#include "racecard/race_card.h"

class QLabel;

namespace gallopex {

class RaceCardGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 1124;
  static constexpr int kHeadHeight = 24;
  static constexpr int kRowHeight = 28;
  static constexpr int kHeight = kHeadHeight + 18 * kRowHeight + 2;

  explicit RaceCardGrid(QWidget* parent = nullptr);

  // The font of the cells (bold: the head row).
  static QFont cellFont(bool bold);

  // Rows 1..card.visibleRows() shown with their cells, the others hidden.
  void showCard(const RaceCard& card);

 Q_SIGNALS:
  void numberClicked(int row);                      // Label1(row), 0 the head
  void nameDoubleClicked(int row);                  // Label3(row), 0 the head
  void nameRightClicked(int row, const QPoint& globalPos);
  void pastRunDoubleClicked(int row, int run);      // run 0 the previous .. 4

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Column { Number, Marks, Name, Sp, Odds, Index, Position, Weeks, Past0, Past1, Past2, Past3, Past4, kColumns };
  struct Row {
    std::array<QLabel*, kColumns> cells{};  // the Index cell is the white ground of the bar
    QLabel* bar = nullptr;                  // Label14(i)
    QWidget* highlight = nullptr;           // Label25(i - 1)
  };

  QLabel* makeCell(Column column, int row);
  QRect cellRect(Column column, int row) const;

  std::array<QLabel*, kColumns> head_{};
  std::array<Row, 18> rows_{};
  int shownRows_ = 0;
};

}  // namespace gallopex
