#pragma once
// The analysis windows that an owner keeps open: one window of a type and
// name among the owner's children.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ui/screen_centre.h"

namespace gallopex::exports_ui {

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
  ui::centreOnScreen(*form);
  return form;
}

}  // namespace gallopex::exports_ui
