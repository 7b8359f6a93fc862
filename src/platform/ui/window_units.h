#pragma once
// The window units of the designs: places and sizes are given in twips,
// 15 to the pixel.

#include <QRect>

namespace gallopex::ui {

constexpr int twips(int t) { return (t + 7) / 15; }
constexpr QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace gallopex::ui
