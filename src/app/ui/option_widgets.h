#pragma once
// Pieces shared by the settings dialog, the setup wizard and the folder
// picker: the threshold cell with its up-down buttons, a sentence with a
// cell set into its blanks, and the fixed, screen-centred dialog frame.

#include <QLabel>
#include <QSpinBox>
#include <QWidget>

#include "app/option_keys.h"

class QDialog;

namespace gallopex {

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

// A fixed single border with a close box only, sized by its layout.
void makeFixedDialog(QDialog& dialog);
// Centres a window on its screen (left or top 0 when it is larger).
void centreOnScreen(QWidget& window);

// Object names of indexed controls: Name(k) becomes "Name_k".
QString indexedName(const char* name, int k);

}  // namespace gallopex
