#pragma once
// Finding a dialog's controls by their names, and a store filled with
// values that differ from every default.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <string>

#include "platform/ui/fonts.h"
#include "storage/settings_store.h"
#include "storage/vb_runtime.h"

namespace gallopex::testing {

template <class T>
T* control(const QObject& window, const char* name) {
  T* c = window.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline void click(const QObject& window, const char* name) {
  QAbstractButton* b = control<QAbstractButton>(window, name);
  ASSERT_NE(b, nullptr);
  b->click();
}

inline bool checked(const QObject& window, const char* name) {
  const QAbstractButton* b = control<QAbstractButton>(window, name);
  return b && b->isChecked();
}

// A key pressed on the window's focus widget (or on the window itself);
// what that widget does not take goes on to the window.
inline void press(QWidget& window, int key) {
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The program's own font for the life of the object, as main() sets it:
// the windows' sizes are designed for it.
class ProgramFont {
 public:
  ProgramFont() : saved_(QApplication::font()) { ui::useProgramFont(); }
  ~ProgramFont() { QApplication::setFont(saved_); }
  ProgramFont(const ProgramFont&) = delete;
  ProgramFont& operator=(const ProgramFont&) = delete;

 private:
  QFont saved_;
};

// The store's keys and values.
inline std::map<std::string, std::string> stored(const MemorySettingsStore& s) {
  return {s.values().begin(), s.values().end()};
}

// A store that refuses every write after the first n.
class FailingStore : public MemorySettingsStore {
 public:
  explicit FailingStore(int writesAllowed) : left_(writesAllowed) {}

 protected:
  void writeStored(std::string_view key, std::string_view value) override {
    if (left_-- <= 0) vb::raise(75, std::string(key));
    MemorySettingsStore::writeStored(key, value);
  }

 private:
  int left_;
};

}  // namespace gallopex::testing
