#pragma once
// The racehorse memo: the modal window "競走馬メモ" (memo_form) with its
// edit box and OK / Cancel, and the popup menu of a runner's name cell
// (edit_d_u) with "ﾒﾓ表示・編集" and "ﾒﾓ削除".

#include <QDialog>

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

}  // namespace gallopex
