/*
 * Builds the small widgets that the option windows share. ThresholdCell passes each up or down
 * step to stepThreshold, canStepUp and canStepDown with its range, so its value moves only by
 * those rules. SentenceWithCell places a cell over the first run of full-width blanks in its label
 * on every resize. PathCell paints its own middle-elided text inside the label's frame and shows
 * the whole path as a tooltip. The free functions add numbered radio buttons to a QButtonGroup,
 * check or read them by id, steer Tab to the checked one, and fix a dialog's size from its layout,
 * so the layout must be set on the dialog first.
 */
#include "app/ui/option_widgets.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "platform/ui/control_names.h"

namespace gallopex {

// The spin box's own range spans all 16-bit signed values, so the limits that actually hold come
// from range_ through stepBy and stepEnabled. The read-only line edit keeps typed text from ever
// changing the value.
ThresholdCell::ThresholdCell(ThresholdRange range, QWidget* parent) : QSpinBox(parent), range_(range) {
  setRange(-32768, 32767);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lineEdit()->setReadOnly(true);
}

// A step of any size moves the value exactly one threshold step in the direction of its sign, so a
// page step of 10 moves as far as an arrow. A step of zero does nothing.
void ThresholdCell::stepBy(int steps) {
  if (steps != 0) setValue(stepThreshold(value(), range_, steps > 0));
}

// Each direction is enabled only while the range lets the present value move that way, which greys
// out the matching button and key.
QAbstractSpinBox::StepEnabled ThresholdCell::stepEnabled() const {
  StepEnabled e = StepNone;
  if (canStepUp(value(), range_)) e |= StepUpEnabled;
  if (canStepDown(value(), range_)) e |= StepDownEnabled;
  return e;
}

namespace {

// The blanks of a sentence: where the first run of full-width blanks
// starts and how long it is.
std::pair<qsizetype, qsizetype> blankRun(const QString& s) {
  const QChar blank(0x3000);
  const qsizetype start = s.indexOf(blank);
  // With no blank, the run is empty and starts at the end of the text, so the cell would sit after
  // the whole sentence.
  if (start < 0) return {s.size(), 0};
  qsizetype end = start;
  while (end < s.size() && s[end] == blank) ++end;
  return {start, end - start};
}

}  // namespace

// Both widgets are reparented here and placed by hand in resizeEvent rather than by a layout.
// raise keeps the cell above the sentence, which spans the whole widget.
SentenceWithCell::SentenceWithCell(QLabel* sentence, QWidget* cell, QWidget* parent)
    : QWidget(parent), sentence_(sentence), cell_(cell) {
  sentence_->setParent(this);
  cell_->setParent(this);
  sentence_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cell_->raise();
}

// The cell sits inside the sentence's blanks, so it adds no width, only height where it is taller.
QSize SentenceWithCell::sizeHint() const {
  const QSize s = sentence_->sizeHint();
  return {s.width(), std::max(s.height(), cell_->sizeHint().height())};
}

// Measures the text before the blanks and the blanks themselves in the sentence's font, then
// centres the cell on the blanks and in the height. For example, before 100 and blanks 120 give a
// cell 112 wide at x 104; blanks of 30 give the 40-pixel minimum at x 95, wider than the blanks.
void SentenceWithCell::resizeEvent(QResizeEvent*) {
  const QString text = sentence_->text();
  const auto [start, count] = blankRun(text);
  const QFontMetrics fm(sentence_->font());
  const int before = fm.horizontalAdvance(text.left(start));
  const int blanks = fm.horizontalAdvance(text.mid(start, count));
  sentence_->setGeometry(0, 0, width(), height());
  // The cell fills the blanks but for a small margin on each side.
  const int cellWidth = std::max(40, blanks - 8);
  const int cellHeight = cell_->sizeHint().height();
  cell_->setGeometry(before + (blanks - cellWidth) / 2, (height() - cellHeight) / 2, cellWidth, cellHeight);
}

PathCell::PathCell(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);  // paths are shown as they are, never as markup
  setIndent(2);
  // The cell takes the width its row gives it, whatever the path's length.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // With the size hint ignored, this width is the least a row can squeeze the cell to.
  setMinimumWidth(40);
}

QString PathCell::shownText() const {
  // The room is the contents width less the indent on both sides, and never below zero. Cutting in
  // the middle keeps both the start and the end of the path visible.
  const int room = contentsRect().width() - 2 * indent();
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, room));
}

void PathCell::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the border; the text is drawn here, elided
  QPainter p(this);
  // This is the same rectangle that shownText measures, so the painted text is exactly its result.
  const QRect room = contentsRect().adjusted(indent(), 0, -indent(), 0);
  style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shownText(),
                        foregroundRole());
}

bool PathCell::event(QEvent* event) {
  // The tooltip event is consumed, so QLabel's own tooltip never shows; an empty cell hides any
  // tooltip instead.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (text().isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

// k is both the number in the object name and the group id, so chooseOption and checkedOption work
// in the same numbers.
QRadioButton* addOption(QButtonGroup* group, const char* name, int k, const QString& caption, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(ui::indexedName(name, k));
  group->addButton(b, k);
  return b;
}

void chooseOption(QButtonGroup* group, int k) {
  if (QAbstractButton* b = group->button(k)) b->setChecked(true);
}

// Only the landing button keeps StrongFocus, so Tab stops once on the group. The landing is the
// checked button, or else the first shown one in group order. The lambda reruns on every toggle
// and once now, but hiding a button does not rerun it.
void tabToChosenOption(QButtonGroup* group) {
  auto follow = [group] {
    QAbstractButton* landing = group->checkedButton();
    if (!landing || landing->isHidden())
      for (QAbstractButton* b : group->buttons())
        if (!b->isHidden()) {
          landing = b;
          break;
        }
    for (QAbstractButton* b : group->buttons())
      b->setFocusPolicy(b == landing ? Qt::StrongFocus : Qt::ClickFocus);
  };
  QObject::connect(group, &QButtonGroup::buttonToggled, group, follow);
  follow();
}

int checkedOption(const QButtonGroup* group, int fallback) {
  // checkedId is -1 while nothing is checked; any negative id maps to fallback.
  const int k = group->checkedId();
  return k < 0 ? fallback : k;
}

// The returned layout has no parent, so the caller must add it to a layout. Both buttons are named
// from "Option3", with ids 0 and 1.
QHBoxLayout* kgRow(QButtonGroup* group, QWidget* parent, const char* labelName) {
  auto* label = new QLabel(QStringLiteral("１Ｋｇ＝"), parent);
  if (labelName) label->setObjectName(labelName);
  auto* row = new QHBoxLayout;
  row->addSpacing(24);
  row->addWidget(label);
  row->addWidget(addOption(group, "Option3", 0, QStringLiteral("１ﾎﾟｲﾝﾄ"), parent));
  row->addWidget(addOption(group, "Option3", 1, QStringLiteral("２ﾎﾟｲﾝﾄ"), parent));
  row->addStretch();
  return row;
}

void makeFixedDialog(QDialog& dialog, QSize designed) {
  // The title bar has only a close box, and the MS fixed-size hint asks Windows for a border that
  // cannot be resized.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QSize size = designed;
  if (QLayout* layout = dialog.layout()) {
    // activate computes the layout's minimum now, before the dialog is shown. Each dimension then
    // grows to that minimum, so designed 400×300 with a minimum of 420×280 gives 420×300.
    layout->activate();
    size = size.expandedTo(layout->minimumSize());
  }
  dialog.setFixedSize(size);
}

}  // namespace gallopex
