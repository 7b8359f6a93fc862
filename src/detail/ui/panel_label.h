#pragma once
// A caption of the runner detail window in the panels' fixed-pitch gothic,
// whose lines follow each other at the designed pixel size of the font
// (9 pt lines 12 pixels apart), as the panels were designed, whatever face
// draws them: the font keeps to the designed metrics (platform/ui/fonts),
// so every line of a panel fits its height. A line longer than the label
// wraps at the last column the label holds in the design (half-width
// columns of half the designed size: 6 pixels at 9 pt, 6.5 at 9.75), so that a panel
// breaks its lines at the same characters in any face.

#include <QLabel>
#include <QRectF>
#include <vector>

namespace gallopex {

class PanelLabel : public QLabel {
 public:
  PanelLabel(const QString& text, double pointSize, QWidget* parent = nullptr);

  // The distance from one line's top to the next one's, in pixels.
  int linePitch() const { return linePitch_; }
  // The designed width of a half-width character, in pixels.
  double columnWidth() const { return columnWidth_; }
  // The boxes of the lines the text is drawn in, each as wide as its text
  // and as high as the font's ascent and descent, within contentsRect().
  std::vector<QRectF> lineBoxes() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int linePitch_;
  double columnWidth_;
};

}  // namespace gallopex
