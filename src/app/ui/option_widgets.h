#pragma once
// Pieces shared by the settings dialog, the setup wizard and the folder
// picker: the captions the two option windows share, the threshold cell
// with its up-down buttons, a sentence with a cell set into its blanks, the
// path cell, the option buttons, and the fixed dialog frame.

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "context/option_keys.h"

class QButtonGroup;
class QDialog;
class QHBoxLayout;

namespace gallopex {

// Captions of Check2(0..7), alike in both windows (the wizard shows 0, 1,
// 2, 5, 6 and 7).
inline constexpr std::array<const char*, 8> kCheckCaptions{
    "斤量差を反映させる　　　注意：出馬表ﾃﾞｰﾀ登録時に有効",
    "馬複勝率を反映させる",
    "騎手複勝率を反映させる",
    "予想別複勝率を反映させる",
    "人気別複勝率を反映させる",
    "脚質を反映させる",
    "人気を反映させる",
    "ZEP予想を反映させる",
};
// Captions of Option2(0..2), the PAT WIN versions.
inline constexpr std::array<const char*, 3> kPatVersionCaptions{"PAT For WIN3.1", "PAT For WIN95",
                                                                "PAT For WIN 無し"};
// The sentences the two threshold cells stand in.
inline constexpr const char* kKyakusituSentence = "脚質ポイント　　　　　　　以下は買い目としない";
inline constexpr const char* kNakashuuSentence = "中週　　　　　　　週以上は買い目としない";

// A threshold cell: a right-aligned number that the user changes only by
// single steps of its up-down buttons (or the arrow keys), never by typing.
class ThresholdCell : public QSpinBox {
  Q_OBJECT
 public:
  ThresholdCell(ThresholdRange range, QWidget* parent = nullptr);
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  ThresholdRange range_;
};

// A sentence label whose run of full-width blanks holds a cell, e.g.
// "脚質ポイント　　　　　　　以下は買い目としない" with the threshold cell
// standing in the blanks.
class SentenceWithCell : public QWidget {
  Q_OBJECT
 public:
  SentenceWithCell(QLabel* sentence, QWidget* cell, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* sentence_;
  QWidget* cell_;
};

// A path cell: a bordered label holding a whole path (text()). A path too
// long for the cell is shown elided in the middle, cut between whole
// characters; the tooltip shows the whole path.
class PathCell : public QLabel {
  Q_OBJECT
 public:
  explicit PathCell(QWidget* parent = nullptr);
  // What the cell shows in its present width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

// Option button k of group, named Name(k).
QRadioButton* addOption(QButtonGroup* group, const char* name, int k, const QString& caption, QWidget* parent);
// Checks option k of group; a k without a button checks nothing.
void chooseOption(QButtonGroup* group, int k);
// Tab reaches the group on its chosen option (on its first shown one while
// no shown option is chosen); the arrow keys move within the group.
void tabToChosenOption(QButtonGroup* group);
// The checked option of group, or fallback when none is checked.
int checkedOption(const QButtonGroup* group, int fallback);
// The row under Check2(0): "１Ｋｇ＝" (a label named labelName, when given)
// and Option3(0) "１ﾎﾟｲﾝﾄ", Option3(1) "２ﾎﾟｲﾝﾄ" of group, set in.
QHBoxLayout* kgRow(QButtonGroup* group, QWidget* parent, const char* labelName = nullptr);

// A fixed single border with a close box only, at its designed client size,
// or larger where its contents cannot fit in that.
void makeFixedDialog(QDialog& dialog, QSize designed);

}  // namespace gallopex
