#pragma once
// The user interface of the program's windows: Qt message boxes, the busy
// pointer, and repainting of the start window while a long command runs on
// the one UI thread.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/user_interface.h"

class QMessageBox;

namespace gallopex {

class QtUserInterface : public UserInterface {
 public:
  // Draws the models into the windows; returns whether a text changed.
  using DrawModels = std::function<bool()>;

  QtUserInterface() = default;
  ~QtUserInterface() override;

  // The window that owns the message boxes when no other window is active.
  void setOwner(QWidget* owner) { owner_ = owner; }
  void setDrawModels(DrawModels draw) { draw_ = std::move(draw); }

  Answer message(const MessageBoxSpec& box) override;
  // Brings the windows up to date with the models. Changed texts (caption,
  // counters) are painted at once; a bar that only moves on is painted at
  // most every 50 ms, so that counting lines stays cheap.
  void repaint() override;
  void setBusy(bool busy) override;

  // The Qt box for a request: icon, buttons, default and escape button; the
  // program's "\r" line breaks become line breaks.
  static std::unique_ptr<QMessageBox> makeBox(const MessageBoxSpec& box, QWidget* parent);
  // The answer that a clicked standard button stands for.
  static Answer answerOf(int standardButton);

 private:
  QPointer<QWidget> owner_;
  DrawModels draw_;
  QElapsedTimer sincePaint_;
  bool busy_ = false;
};

}  // namespace gallopex
