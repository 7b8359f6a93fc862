#pragma once
// A user that answers message boxes from a script and records what it saw.

#include <deque>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace gallopex::testing {

class ScriptedUi : public UserInterface {
 public:
  // Answers given in turn; when the script runs out, the box's default button.
  std::deque<Answer> answers;
  std::vector<MessageBoxSpec> shown;
  int repaints = 0;
  bool busy = false;

  Answer message(const MessageBoxSpec& box) override;
  void repaint() override { ++repaints; }
  void setBusy(bool b) override { busy = b; }

  // Titles of the boxes shown, in order.
  std::vector<std::string> titles() const;
};

}  // namespace gallopex::testing
