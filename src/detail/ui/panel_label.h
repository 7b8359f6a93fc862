#pragma once
// A caption of the runner detail window whose lines follow each other at
// the font's pixel size, as the panels were designed, so that every line of
// a panel fits its height; a line longer than the label wraps at its edge.

#include <QLabel>
#include <QRectF>
#include <vector>

namespace gallopex {

class PanelLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // The boxes of the lines the text is drawn in, each as wide as its text
  // and as high as the font's ascent and descent, within contentsRect().
  std::vector<QRectF> lineBoxes() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gallopex
