#pragma once
// How the core speaks to the user: message boxes, the busy pointer and
// repainting of the windows while a long command runs. The windows
// implement it with Qt; tests script the answers and record what was shown.

#include <string>

namespace gallopex {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageBoxSpec {
  std::string text;   // UTF-8; lines are separated by "\r" as the program writes them
  std::string title;  // UTF-8
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;  // 1 = first button, 2 = second, 3 = third
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a message box and returns the button pressed.
  virtual Answer message(const MessageBoxSpec& box) = 0;
  // Shows what the models now hold, at once (the caption, the bar, counters).
  virtual void repaint() = 0;
  // The hourglass pointer on or off.
  virtual void setBusy(bool busy) = 0;
};

}  // namespace gallopex
