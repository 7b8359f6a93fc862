/*
 * Builds the modal window for editing one runner's memo, and opens it. The window holds a
 * fixed-pitch edit box filled with the stored memo and two buttons. Every edit passes through
 * limitMemoText. OK keeps the window open until saveHorseMemo reports success, and Cancel rejects.
 * editHorseMemo reads the memo first and shows nothing when openHorseMemo yields none.
 */
#include "exports/ui/memo_form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <memory>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_units.h"
#include "platform/ui/screen_centre.h"

namespace gallopex {

using ui::qText;
using ui::twips;
using ui::twipsRect;

MemoForm::MemoForm(AppContext& ctx, MemoRunner runner, const std::string& memo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx_(ctx),
      runner_(std::move(runner)) {
  setObjectName(QStringLiteral("memo_form"));
  setFont(ui::gothicFont(9));
  setWindowTitle(qText(memoWindowTitle(runner_)));
  setModal(true);
  setFixedSize(twips(7260), twips(660));

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setGeometry(twipsRect(0, 0, 6435, 645));
  text_->setFont(ui::fixedGothicFont());
  // Tab moves focus to the buttons instead of inserting a tab character into the memo.
  text_->setTabChangesFocus(true);
  text_->setPlainText(qText(memo));
  // The caret starts after the stored text, so typing appends to the memo.
  text_->moveCursor(QTextCursor::End);
  connect(text_, &QPlainTextEdit::textChanged, this, &MemoForm::keepWithinLimit);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Command1_0"));
  ok->setGeometry(twipsRect(6465, 0, 765, 315));
  connect(ok, &QPushButton::clicked, this, &MemoForm::save);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1_1"));
  cancel->setGeometry(twipsRect(6465, 330, 765, 315));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  ui::centreOnScreen(*this);
}

void MemoForm::keepWithinLimit() {
  const std::string typed = text_->toPlainText().toStdString();
  const std::string kept = limitMemoText(typed);
  if (kept == typed) return;
  // Without the blocker, the setPlainText below would emit textChanged again and re-enter this
  // method.
  const QSignalBlocker quiet(text_);
  const int at = text_->textCursor().position();
  text_->setPlainText(qText(kept));
  QTextCursor c = text_->textCursor();
  // characterCount counts one extra paragraph separator, hence the minus one. For example, text
  // cut to 10 characters gives a count of 11, so a caret at 15 lands at 10, the end of the text.
  c.setPosition(std::min(at, static_cast<int>(text_->document()->characterCount()) - 1));
  text_->setTextCursor(c);
}

void MemoForm::save() {
  // When saving fails the dialog is not accepted and stays open with the typed text.
  if (saveHorseMemo(ctx_, runner_, text_->toPlainText().toStdString())) accept();
}

void editHorseMemo(AppContext& ctx, QWidget* owner, const MemoRunner& runner) {
  const auto memo = openHorseMemo(ctx, runner);
  if (!memo) return;
  MemoForm form(ctx, runner, *memo, owner);
  // exec blocks until OK or Cancel closes the form, which lives on the stack.
  form.exec();
}

}  // namespace gallopex
