/*
 * Lays out the race card as absolutely placed QLabel cells taken from kColumnSpecs: a head row 0
 * and 18 runner rows of 13 cells each. Each runner row also has an index bar inside its Index cell
 * and a translucent yellow highlight on top. Neighbouring cells leave a one-pixel gap, and
 * paintEvent fills the background grey, so the gaps show as grid lines down to the last shown row.
 * showCard copies each cell's text and colours from a RaceCard and hides the rows past
 * visibleRows. Every cell stores its column and row as properties, and eventFilter turns clicks on
 * cells into the grid's signals.
 */
#include "racecard/ui/race_card_grid.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"

namespace gallopex {

namespace {

// The left and width values are pixels inside the grid. Each column starts one pixel after the
// previous one ends, for example Number at 4 + 30 = 34 and Marks at 35, and that gap becomes a
// grid line.
struct ColumnSpec {
  const char* array;  // the label array of the column
  int left;
  int width;
  const char* head;
  Qt::Alignment align;
};

// In the order of RaceCardGrid::Column.
constexpr ColumnSpec kColumnSpecs[] = {
    {"Label1", 4, 30, "No", Qt::AlignCenter},
    {"Label2", 35, 136, "人印Ｓ前Ｖ前馬騎位 脚 着", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label3", 172, 118, "馬　名／騎　手", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label6", 291, 36, "ＳＰ", Qt::AlignRight | Qt::AlignVCenter},
    {"Label7", 328, 42, "ｵｯｽﾞ", Qt::AlignRight | Qt::AlignVCenter},
    {"Label14", 371, 172, "", Qt::AlignRight | Qt::AlignVCenter},
    {"Label17", 544, 34, "位置", Qt::AlignRight | Qt::AlignVCenter},
    {"Label20", 579, 24, "週", Qt::AlignRight | Qt::AlignVCenter},
    {"Label12", 604, 103, "前　　　走", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label11", 708, 103, "前　々　前", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label10", 812, 103, "三　走　前", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label9", 916, 103, "四　走　前", Qt::AlignLeft | Qt::AlignVCenter},
    {"Label8", 1020, 103, "五　走　前", Qt::AlignLeft | Qt::AlignVCenter},
};

// This is the colour that shows through the gaps between the opaque cells.
constexpr QRgb kGridLine = 0x9a9a9a;
constexpr QRgb kHeadBack = 0xdcdcdc;

// QColor::fromRgb takes only red, green and blue from the value, so the colour is always opaque.
QColor colour(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

void paint(QLabel* label, Rgb back, Rgb fore) {
  QPalette p = label->palette();
  p.setColor(QPalette::Window, colour(back));
  p.setColor(QPalette::WindowText, colour(fore));
  label->setPalette(p);
}

// The colours are reapplied on every call, but the text is set only when it has changed.
void showCell(QLabel* label, const CardCell& cell) {
  const QString text = ui::qText(cell.text);
  if (label->text() != text) label->setText(text);
  paint(label, cell.back, cell.fore);
}

// The room between an index bar's number and either end of the bar.
constexpr int kBarIndent = 2;

// The bar of an index cell: its width in twips drawn to scale, within the column.
int barPixels(int twips, int columnWidth) { return std::clamp((twips + 7) / 15, 0, columnWidth - 2); }

}  // namespace

QFont RaceCardGrid::cellFont(bool bold) {
  QFont f = ui::fixedGothicFont(8.25);
  f.setBold(bold);
  return f;
}

RaceCardGrid::RaceCardGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RaceCardGrid"));
  setFixedSize(kWidth, kHeight);
  // The texts are composed by position (marks under their heads, padded
  // figures), so every cell draws in the fixed-pitch gothic, where a
  // full-width character takes the place of two half-width ones.
  const QFont headFont = cellFont(true);
  for (int c = 0; c < kColumns; ++c) {
    const auto column = static_cast<Column>(c);
    QLabel* head = makeCell(column, 0);
    head->setFont(headFont);
    // Every head is centred except the Marks head, which keeps the left alignment of its column so
    // the marks line up under their head letters.
    head->setAlignment(column == Marks ? kColumnSpecs[c].align : Qt::AlignCenter);  // the marks stand under their heads
    head->setText(QString::fromUtf8(kColumnSpecs[c].head));
    if (column == Index) head->setObjectName(QString());  // the index bars have no head
    paint(head, kHeadBack, 0x000000);
    head_[static_cast<std::size_t>(c)] = head;
  }
  const QFont font = cellFont(false);
  for (int i = 1; i <= 18; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i - 1)];
    for (int c = 0; c < kColumns; ++c) {
      QLabel* cell = makeCell(static_cast<Column>(c), i);
      cell->setFont(font);
      cell->hide();
      row.cells[static_cast<std::size_t>(c)] = cell;
    }
    // The index cell is the white ground; the bar in it carries the array's name.
    QLabel* ground = row.cells[Index];
    // The ground's name is cleared so the bar is the only widget named Label14_i.
    ground->setObjectName(QString());
    row.bar = new QLabel(ground);
    row.bar->setObjectName(QStringLiteral("Label14_%1").arg(i));
    row.bar->setFont(font);
    row.bar->setFrameShape(QFrame::Box);
    row.bar->setAutoFillBackground(true);
    row.bar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.bar->setIndent(kBarIndent);
    // The bar starts with zero width and is set to its real width by showCard. It sits 3 pixels
    // below the top of its cell and is 7 pixels shorter than the row.
    row.bar->setGeometry(0, 3, 0, kRowHeight - 7);

    row.highlight = new QWidget(this);
    // The highlight names count from 0, while the row's cell names count from 1.
    row.highlight->setObjectName(QStringLiteral("Label25_%1").arg(i - 1));
    // Mouse events pass through the overlay, so clicks still reach the cells underneath.
    row.highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    row.highlight->setAutoFillBackground(true);
    QPalette p = row.highlight->palette();
    p.setColor(QPalette::Window, QColor(255, 230, 0, 90));
    row.highlight->setPalette(p);
    // The overlay covers the full width of its row and stays inside the row's grid lines.
    row.highlight->setGeometry(1, kHeadHeight + (i - 1) * kRowHeight + 1, kWidth - 2, kRowHeight - 1);
    row.highlight->hide();
  }
}

QRect RaceCardGrid::cellRect(Column column, int row) const {
  const ColumnSpec& s = kColumnSpecs[column];
  const int top = row == 0 ? 1 : kHeadHeight + (row - 1) * kRowHeight + 1;
  const int height = row == 0 ? kHeadHeight - 1 : kRowHeight - 1;
  return QRect(s.left, top, s.width, height);
}

QLabel* RaceCardGrid::makeCell(Column column, int row) {
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(kColumnSpecs[column].array)).arg(row));
  label->setGeometry(cellRect(column, row));
  label->setAutoFillBackground(true);
  label->setAlignment(kColumnSpecs[column].align);
  label->setMargin(0);
  label->setIndent(2);
  label->setProperty("gridColumn", static_cast<int>(column));
  label->setProperty("gridRow", row);
  label->installEventFilter(this);
  paint(label, kWhite, kWindowText);
  return label;
}

void RaceCardGrid::showCard(const RaceCard& card) {
  head_[Name]->setText(QString::fromUtf8(nameColumnHead(card.nameColumn)));
  const int shown = card.visibleRows();
  for (int i = 1; i <= 18; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i - 1)];
    const bool visible = i <= shown;
    if (visible) {
      const RunnerRow& r = card.contents.rows[static_cast<std::size_t>(i - 1)];
      showCell(row.cells[Number], r.number);
      showCell(row.cells[Marks], r.marks);
      switch (card.nameColumn) {
        case NameColumn::NameJockey: showCell(row.cells[Name], r.nameJockey); break;
        // In the Results, PlaceRecord and Memo modes the name cell shows a different text but
        // keeps the colours of the name-and-jockey cell.
        case NameColumn::Results: showCell(row.cells[Name], {r.results, r.nameJockey.back, r.nameJockey.fore}); break;
        case NameColumn::PlaceRecord: showCell(row.cells[Name], {r.placeRecord, r.nameJockey.back, r.nameJockey.fore}); break;
        case NameColumn::Memo: showCell(row.cells[Name], {r.memo, r.nameJockey.back, r.nameJockey.fore}); break;
      }
      showCell(row.cells[Sp], r.sp);
      showCell(row.cells[Odds], r.odds);
      showCell(row.cells[Position], r.position);
      showCell(row.cells[Weeks], r.weeks);
      for (int k = 0; k < 5; ++k) showCell(row.cells[Past0 + k], r.pastRuns[static_cast<std::size_t>(k)]);
      showCell(row.bar, r.overallIndex);
      int width = barPixels(r.overallBarWidth, kColumnSpecs[Index].width);
      // A bar shorter than its number is widened to it: the number shows
      // whole, its sign clear of the frame.
      if (width > 0)
        width = std::min(std::max(width, row.bar->sizeHint().width() + kBarIndent), kColumnSpecs[Index].width - 2);
      row.bar->setGeometry(1, 3, width, kRowHeight - 7);
      row.bar->setVisible(width > 0);
    }
    // Rows past the shown count hide all their cells, and the bar hides with them because it is a
    // child of the ground cell.
    for (QLabel* cell : row.cells) cell->setVisible(visible);
    row.highlight->setVisible(card.rowHighlights[static_cast<std::size_t>(i - 1)]);
    // The overlay is raised so it lies above every cell of its row.
    if (card.rowHighlights[static_cast<std::size_t>(i - 1)]) row.highlight->raise();
  }
  // The grid lines depend on the number of shown rows, so the grid is repainted only when that
  // number changes.
  if (shown != shownRows_) {
    shownRows_ = shown;
    update();
  }
}

void RaceCardGrid::paintEvent(QPaintEvent*) {
  // The grid lines show between the cells of the head and the shown rows.
  QPainter p(this);
  const int bottom = kHeadHeight + shownRows_ * kRowHeight + 1;
  // The grey starts one pixel left of the first column and ends one pixel below the last shown
  // row. The opaque cells cover the rest, leaving only the gaps grey.
  p.fillRect(QRect(kColumnSpecs[0].left - 1, 0, kWidth - kColumnSpecs[0].left, bottom), QColor::fromRgb(kGridLine));
}

bool RaceCardGrid::eventFilter(QObject* watched, QEvent* event) {
  const QVariant column = watched->property("gridColumn");
  // Only cells carry gridColumn, so events for the bars, the overlays and the grid itself are
  // passed through.
  if (!column.isValid()) return QWidget::eventFilter(watched, event);
  const int c = column.toInt();
  const int row = watched->property("gridRow").toInt();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // This fires on the press, not on a full click. It also fires on the head, with row 0.
      if (c == Number && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Q_EMIT numberClicked(row);
      break;
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      // The head is row 0, so a double-click on the name-column head emits nameDoubleClicked(0).
      if (c == Name) Q_EMIT nameDoubleClicked(row);
      // The run index is the column's offset from Past0: 0 is the previous run and 4 is five runs
      // back.
      if (c >= Past0 && c <= Past4 && row >= 1) Q_EMIT pastRunDoubleClicked(row, c - Past0);
      break;
    case QEvent::ContextMenu:
      if (c == Name && row >= 1) {
        Q_EMIT nameRightClicked(row, static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event is consumed here so that no other context-menu handling happens.
        return true;
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace gallopex
