#pragma once
// Window units and fonts of the analysis and memo windows: the designs are
// in twips (15 to the pixel) and set their texts in the fixed-pitch gothic
// "ＭＳ ゴシック" 9 point (the IPA gothic where it is not installed).

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string_view>

namespace gallopex::exports_ui {

constexpr int twips(int t) { return (t + 7) / 15; }
constexpr QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont fixedGothic(double pointSize = 9);

inline QString qText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Centres a window on its screen (left or top 0 when it is larger).
void centreOnScreen(QWidget& window);

// The window of a type and name that the owner keeps open among its
// children, created (and centred) on first use; without an owner one
// window of the name for the program.
template <class Form>
Form* ownedWindow(QWidget* owner, const QString& name) {
  static QPointer<Form> loose;
  if (owner) {
    if (auto* existing = owner->findChild<Form*>(name, Qt::FindDirectChildrenOnly)) return existing;
  } else if (loose) {
    return loose;
  }
  auto* form = new Form(owner);
  if (!owner) loose = form;
  centreOnScreen(*form);
  return form;
}

}  // namespace gallopex::exports_ui
