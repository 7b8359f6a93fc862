#include "app/ui/qt_user_interface.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/ui/japanese_texts.h"
#include "platform/ui/fonts.h"
#include "platform/ui/phrase_breaks.h"

namespace gallopex {

namespace {

constexpr qint64 kPaintIntervalMs = 50;

QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The box's buttons in their order, and the one that Escape or the close
// box stands for.
struct ButtonSet {
  std::vector<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton escape;
};

ButtonSet buttonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return {{QMessageBox::Ok}, QMessageBox::Ok};
    case MessageButtons::OkCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No};
    case MessageButtons::YesNoCancel:
      return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MessageButtons::RetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
  }
  return {{QMessageBox::Ok}, QMessageBox::Ok};
}

QString lines(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// The widest a line of a box is shown before it breaks after its sentence
// ends and blanks (a folder path then takes a row of its own).
constexpr int kLineWidth = 560;

// Each line of the text stays on one row as far as the screen allows: the
// box would otherwise wrap a Japanese line anywhere, even inside a word or
// a folder path. A line wider than kLineWidth is broken instead where a
// reader pauses.
void keepLinesWhole(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  const QFontMetrics metrics(label->font());
  box.setText(ui::breakAtPhraseEnds(box.text(), metrics, kLineWidth));
  int widest = 0;
  for (const QString& line : box.text().split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
  // The widest a box grows before it wraps anyway, less its icon and margins.
  const int room = (screenWidth > 1024 ? std::min(screenWidth - 480, 1000) : screenWidth) - 120;
  label->setMinimumWidth(std::min(widest + 2, room));
}

}  // namespace

QtUserInterface::~QtUserInterface() {
  if (busy_) QApplication::restoreOverrideCursor();
}

std::unique_ptr<QMessageBox> QtUserInterface::makeBox(const MessageBoxSpec& request, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setFont(ui::gothicFont(9));
  box->setWindowTitle(QString::fromStdString(request.title));
  box->setText(lines(request.text));
  box->setTextFormat(Qt::PlainText);
  box->setIcon(iconOf(request.icon));
  const ButtonSet set = buttonsOf(request.buttons);
  QMessageBox::StandardButtons all;
  for (auto b : set.buttons) all |= b;
  box->setStandardButtons(all);
  ui::useJapaneseButtonTexts(*box);
  const int index = request.defaultButton >= 1 && request.defaultButton <= static_cast<int>(set.buttons.size())
                        ? request.defaultButton - 1
                        : 0;
  box->setDefaultButton(set.buttons[static_cast<std::size_t>(index)]);
  box->setEscapeButton(set.escape);
  keepLinesWhole(*box);
  return box;
}

Answer QtUserInterface::answerOf(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Retry: return Answer::Retry;
    default: return Answer::Ok;
  }
}

Answer QtUserInterface::message(const MessageBoxSpec& request) {
  QWidget* parent = QApplication::activeWindow();
  if (!parent) parent = owner_;
  auto box = makeBox(request, parent);
  // The pointer is an arrow over the box even in the middle of a long command.
  if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int clicked = box->exec();
  if (busy_) QApplication::restoreOverrideCursor();
  return answerOf(clicked);
}

void QtUserInterface::repaint() {
  if (!draw_) return;
  const bool textChanged = draw_();
  if (!textChanged && sincePaint_.isValid() && sincePaint_.elapsed() < kPaintIntervalMs) return;
  sincePaint_.restart();
  // Paint now; clicks and keys wait until the command has ended.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

}  // namespace gallopex
