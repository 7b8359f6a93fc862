#pragma once
// The racehorse memo: the modal window "競走馬メモ" (memo_form) with its
// edit box and OK / Cancel, and the popup menu of a runner's name cell
// (edit_d_u) with "ﾒﾓ表示・編集" and "ﾒﾓ削除".

#include <QDialog>
#include <QMenu>
#include <QPoint>

#include "context/app_context.h"
#include "exports/horse_memo.h"

class QPlainTextEdit;

namespace gallopex {

class MemoForm : public QDialog {
  Q_OBJECT
 public:
  MemoForm(AppContext& ctx, MemoRunner runner, const std::string& memo, QWidget* parent = nullptr);
  QPlainTextEdit* editBox() const { return text_; }

 private:
  // OK: saves and closes; the window stays open when nothing was saved.
  void save();
  void keepWithinLimit();

  AppContext& ctx_;
  MemoRunner runner_;
  QPlainTextEdit* text_;
};

// "ﾒﾓ表示・編集": reads the runner's memo and shows it in memo_form, modally.
void editHorseMemo(AppContext& ctx, QWidget* owner, const MemoRunner& runner);

// The popup menu edit_d_u "ｺﾒﾝﾄ(&U)" for a runner: edit_d_u_e runs
// editHorseMemo, edit_d_u_d deleteHorseMemo. The caller owns the menu.
QMenu* createRunnerMemoMenu(AppContext& ctx, QWidget* owner, const MemoRunner& runner);
// The mouse-down on a name cell: for the right button on a runner row
// (1..18) the menu pops up at the global position; anything else is ignored.
void showRunnerMemoMenu(AppContext& ctx, QWidget* owner, const MemoRunner& runner, Qt::MouseButton button,
                        const QPoint& globalPos);

}  // namespace gallopex
