/*
 * Builds the program's failure boxes on UserInterface::message, each with an OK button.
 * runWithErrorBox wraps a command body so that a thrown vb::Error or std::exception ends in the
 * exclamation box and a false result instead of leaving the call.
 */
#include "context/message_boxes.h"

namespace gallopex {

void showErrorBox(UserInterface& ui, const vb::Error& error) {
  ui.message({std::to_string(error.number()) + "\r" + error.text(), "エラー", MessageIcon::Exclamation,
              MessageButtons::Ok, 1});
}

void showErrorBox(UserInterface& ui, const vb::Error& error, std::string_view about) {
  ui.message({std::to_string(error.number()) + "\r" + error.text() + "\r" + std::string(about), "エラー",
              MessageIcon::Exclamation, MessageButtons::Ok, 1});
}

bool runWithErrorBox(UserInterface& ui, const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const vb::Error& e) {
    showErrorBox(ui, e);
  } catch (const std::exception& e) {
    // A failure that is not a vb::Error is reported as runtime error kDeviceIo with the
    // exception's what() text, so the box has the same number-and-text form as for a vb::Error.
    showErrorBox(ui, vb::Error(vb::kDeviceIo, e.what()));
  }
  return false;
}

void showDataErrorBox(UserInterface& ui, std::string_view reason) {
  ui.message({std::string(reason) + "\r致命的なﾃﾞｰﾀｴﾗｰなので処理を中止します。\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。",
              "ZEPﾃﾞｰﾀ不良", MessageIcon::Critical, MessageButtons::Ok, 1});
}

void showNoRaceSelectedBox(UserInterface& ui) {
  ui.message({"ﾚｰｽを選択してください。", "ｴﾗｰ", MessageIcon::None, MessageButtons::Ok, 1});
}

void showResultsMissingBox(UserInterface& ui) {
  ui.message({"成績ﾃﾞｰﾀが登録されていない為、このﾃﾞｰﾀは表示できません。", "成績ﾃﾞｰﾀﾁｪｯｸ", MessageIcon::Information,
              MessageButtons::Ok, 1});
}

}  // namespace gallopex
