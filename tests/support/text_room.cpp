/*
 * Walks every child widget of a window and, for each shown one, compares its height with the
 * height its text needs in the present font. It returns one line for each control that falls
 * short.
 */
#include "support/text_room.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace gallopex::testing {

namespace {

// The height the text of w needs at its present width; 0 for no text.
int neededHeight(const QWidget& w, Controls kinds) {
  if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->text().isEmpty()) return 0;
    // A wrapped label's height depends on its width, so it is asked at the width it has.
    return l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
  }
  if (kinds == Controls::LabelsAndButtons)
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w); b && !b->text().isEmpty()) return b->sizeHint().height();
  return 0;
}

}  // namespace

std::vector<std::string> controlsTooLowForTheirText(const QWidget& window, Controls kinds) {
  std::vector<std::string> low;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    // A label 14 high whose text needs 18 gives a line such as title "Name": 14 of 18.
    if (const int needed = neededHeight(*w, kinds); w->height() < needed)
      low.push_back(w->objectName().toStdString() + " \"" + w->property("text").toString().toStdString() + "\": " +
                    std::to_string(w->height()) + " of " + std::to_string(needed));
  }
  return low;
}

}  // namespace gallopex::testing
