/*
 * Builds a fixed dialog with a race header, the current horse number, one text box, eighteen odds
 * cells and six buttons, all drawn from one OddsEntry that holds every piece of state. Each button
 * handler makes one call on the entry and then calls showEntry, which redraws the whole dialog
 * from it. Key presses in the box go through OddsEntry::acceptsKey, and Enter passes the typed
 * text to entry_.enter. Store closes the dialog with accept only when storeOddsEntry succeeds, and
 * Cancel rejects it.
 */
#include "racecard/ui/odds_entry_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>

#include "context/message_boxes.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"

namespace gallopex {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(place);
  // Without auto-default no button becomes the dialog's default, so the dialog never turns Enter
  // into a button click.
  b->setAutoDefault(false);
  return b;
}

// The key code the entry rules know: Backspace 8, Enter 13, or the character.
int keyCode(const QKeyEvent& e) {
  if (e.key() == Qt::Key_Backspace) return 8;
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
  const QString t = e.text();
  // Keys with no single character of text, such as function keys, give -1, and acceptsKey decides
  // about those as well.
  return t.size() == 1 ? t.at(0).unicode() : -1;
}

}  // namespace

OddsEntryDialog::OddsEntryDialog(AppContext& ctx, const OddsEntryContext& race, QWidget* parent)
    : QDialog(parent), ctx_(ctx), entry_(ctx.folder, race, ctx.globals.odds != 1) {
  setObjectName(QStringLiteral("odds_form"));
  setWindowTitle(QStringLiteral("ｵｯｽﾞ"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(9));

  label(this, QStringLiteral("Label2_0"), ui::qText(race.meetingCaption), QRect(8, 6, 168, 18))
      ->setAlignment(Qt::AlignCenter);
  label(this, QStringLiteral("Label2_1"), ui::qText(entry_.raceNoText()), QRect(30, 26, 24, 18))
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(this, QStringLiteral("Label2_2"), QStringLiteral("R"), QRect(56, 26, 14, 18));
  label(this, QStringLiteral("Label2_4"), QString::number(entry_.runnerCount()), QRect(80, 26, 24, 18))
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(this, QStringLiteral("Label2_5"), QStringLiteral("頭立"), QRect(106, 26, 40, 18));

  label(this, QStringLiteral("Label1_0"), QStringLiteral("No"), QRect(10, 48, 30, 18));
  label(this, QStringLiteral("Label1_2"), QStringLiteral("ｵｯｽﾞ"), QRect(60, 48, 60, 18));
  current_ = label(this, QStringLiteral("Label1_1"), QStringLiteral("1"), QRect(10, 68, 30, 22));
  current_->setAlignment(Qt::AlignCenter);
  current_->setFont(ui::gothicFont(10.5, true));
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(50, 68, 80, 22);
  text1_->setAlignment(Qt::AlignRight);
  text1_->installEventFilter(this);
  // Filtering the dialog's own events catches Escape when it reaches the dialog itself, as well as
  // when it reaches the text box.
  installEventFilter(this);
  label(this, QStringLiteral("Label2_8"), QStringLiteral("取消は”999.9”入力"), QRect(8, 94, 168, 16))
      ->setFont(ui::gothicFont(8.25));

  // Horses 1-9 in the left column, 10-18 in the right, each number beside
  // its odds; the buttons below the two columns, clear of every cell.
  for (int i = 0; i < 18; ++i) {
    // For example, index 10 (horse 11) goes in the right column at x 96 and y 114 + 20 × 1 = 134,
    // with its odds cell at x 122.
    const int x = i < 9 ? 8 : 96;
    const int y = 114 + 20 * (i % 9);
    label(this, QStringLiteral("Label4_%1").arg(i), QString::number(i + 1), QRect(x, y, 22, 18))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* cell = label(this, QStringLiteral("Label3_%1").arg(i), {}, QRect(x + 26, y, 54, 18));
    cell->setFrameShape(QFrame::Panel);
    cell->setFrameShadow(QFrame::Sunken);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cells_[static_cast<std::size_t>(i)] = cell;
  }

  // That is 114 + 180 + 4 = 298, four pixels below the last cell row, so the dialog is 386 pixels
  // high with the final-odds button and 358 without it.
  constexpr int kButtonsTop = 114 + 20 * 9 + 4;
  store_ = button(this, "Command1", QStringLiteral("登録"), QRect(8, kButtonsTop, 82, 24));
  auto* cancel = button(this, "Command3", QStringLiteral("ｷｬﾝｾﾙ"), QRect(94, kButtonsTop, 82, 24));
  auto* back = button(this, "Command2", QStringLiteral("１つ戻る"), QRect(8, kButtonsTop + 28, 54, 24));
  auto* forward = button(this, "Command5", QStringLiteral("１つ進む"), QRect(65, kButtonsTop + 28, 54, 24));
  auto* reloadButton = button(this, "Command4", QStringLiteral("ﾘﾛｰﾄﾞ"), QRect(122, kButtonsTop + 28, 54, 24));
  auto* finalOdds = button(this, "Command6", QStringLiteral("確定オッズ（成績）"), QRect(8, kButtonsTop + 56, 168, 24));
  finalOdds->setVisible(entry_.finalOddsShown());
  // Without the final-odds button the window ends below the row above it.
  setFixedSize(184, kButtonsTop + (entry_.finalOddsShown() ? 88 : 60));
  connect(store_, &QPushButton::clicked, this, &OddsEntryDialog::store);
  connect(finalOdds, &QPushButton::clicked, this, &OddsEntryDialog::takeFinalOdds);
  connect(back, &QPushButton::clicked, this, &OddsEntryDialog::stepBack);
  connect(forward, &QPushButton::clicked, this, &OddsEntryDialog::stepForward);
  connect(reloadButton, &QPushButton::clicked, this, &OddsEntryDialog::reload);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  showEntry();

  // The dialog is centred on the primary screen's available area; the max(0, …) keeps its top-left
  // corner on that area when the dialog is larger than it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect a = screen->availableGeometry();
    move(a.left() + std::max(0, (a.width() - width()) / 2), a.top() + std::max(0, (a.height() - height()) / 2));
  }
}

void OddsEntryDialog::showEntry() {
  current_->setText(QString::number(entry_.currentHorse()));
  // All eighteen cells are rewritten on every call, whatever the runner count, so each cell shows
  // what oddsText gives for its horse.
  for (int h = 1; h <= 18; ++h) cells_[static_cast<std::size_t>(h - 1)]->setText(ui::qText(entry_.oddsText(h)));
  store_->setEnabled(entry_.storeEnabled());
  text1_->setEnabled(entry_.typingEnabled());
  // Focus moves to the box only while typing is enabled, because a disabled box cannot take focus.
  if (entry_.typingEnabled()) text1_->setFocus();
}

bool OddsEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  // Escape is a key like any other the entry does not take: discarded,
  // wherever the focus is, so that it never closes the window.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
  if (watched == text1_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Moving inside the box and leaving it stay as they are; any other key
    // passes only when the entry takes it.
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
      return QDialog::eventFilter(watched, event);
    const int code = keyCode(*key);
    // A key the entry refuses is swallowed here and never reaches the box.
    if (!OddsEntry::acceptsKey(code)) return true;
    // Enter is handled here and goes no further, so the box never sees a Return.
    if (code == 13) {
      pressEnter();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OddsEntryDialog::pressEnter() {
  // After Taken the box is cleared for the next horse; after Ignored or NotANumber the text stays
  // so it can be corrected. NotANumber also shows a type-mismatch error box. The dialog is redrawn
  // in every case.
  switch (entry_.enter(text1_->text().toStdString())) {
    case OddsEntry::Entered::Taken: text1_->clear(); break;
    case OddsEntry::Entered::Ignored: break;
    case OddsEntry::Entered::NotANumber: showErrorBox(ctx_.ui, vb::Error(vb::kTypeMismatch)); break;
  }
  showEntry();
}

void OddsEntryDialog::stepBack() {
  entry_.stepBack();
  showEntry();
}

void OddsEntryDialog::stepForward() {
  entry_.stepForward();
  showEntry();
}

void OddsEntryDialog::reload() {
  // The dialog is redrawn even when reload fails and its error box has been shown.
  runWithErrorBox(ctx_.ui, [this] { entry_.reload(); });
  showEntry();
}

void OddsEntryDialog::takeFinalOdds() {
  runWithErrorBox(ctx_.ui, [this] {
    // NotRun shows the results-missing box instead of taking final odds; other failures reach the
    // error box of runWithErrorBox.
    if (entry_.takeFinalOdds() == OddsEntry::FinalOdds::NotRun) showResultsMissingBox(ctx_.ui);
  });
  showEntry();
}

void OddsEntryDialog::store() {
  // A failure keeps the dialog open, the typed odds as they are.
  if (storeOddsEntry(ctx_, entry_)) accept();
}

}  // namespace gallopex
