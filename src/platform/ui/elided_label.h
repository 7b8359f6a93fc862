#pragma once
// A label of one line that, when its text is wider than the label, draws
// the text cut with "…" at its end and offers the whole text as its tool
// tip (the status-bar panels of a narrow window).

#include <QLabel>

namespace gallopex::ui {

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Whether the text is cut at the label's present width.
  bool elided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void updateToolTip();
};

}  // namespace gallopex::ui
