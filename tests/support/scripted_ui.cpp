/*
 * Stands in for the user: every message box is recorded in shown and then answered from the
 * answers queue, or with the button the box marks as its default once the queue is empty.
 */
#include "support/scripted_ui.h"

namespace gallopex::testing {

namespace {
Answer defaultAnswer(const MessageBoxSpec& box) {
  switch (box.buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    // defaultButton counts from 1; any value the switch does not match gives the first button.
    case MessageButtons::OkCancel: return box.defaultButton == 2 ? Answer::Cancel : Answer::Ok;
    case MessageButtons::YesNo:
      return box.defaultButton == 2 ? Answer::No : Answer::Yes;
    case MessageButtons::YesNoCancel:
      return box.defaultButton == 3 ? Answer::Cancel : box.defaultButton == 2 ? Answer::No : Answer::Yes;
    case MessageButtons::RetryCancel: return box.defaultButton == 2 ? Answer::Cancel : Answer::Retry;
  }
  // Reached only for a buttons value that none of the cases handle.
  return Answer::Ok;
}
}  // namespace

Answer ScriptedUi::message(const MessageBoxSpec& box) {
  // The box is recorded before it is answered, so boxes answered by default are counted as well.
  shown.push_back(box);
  if (answers.empty()) return defaultAnswer(box);
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<std::string> ScriptedUi::titles() const {
  std::vector<std::string> t;
  for (const auto& b : shown) t.push_back(b.title);
  return t;
}

}  // namespace gallopex::testing
