/*
 * Three fixed message boxes, each with its own title, icon and a single OK button: the error box
 * shows the number, "\r", then the text (61 with "x" gives "61\rx"); the data-error box adds the
 * fatal-error notice after the reason.
 */
#include "app/message_boxes.h"

namespace gallopex {

void showErrorBox(UserInterface& ui, const vb::Error& error) {
  ui.message({std::to_string(error.number()) + "\r" + error.text(), "エラー", MessageIcon::Exclamation,
              MessageButtons::Ok, 1});
}

void showDataErrorBox(UserInterface& ui, std::string_view reason) {
  ui.message({std::string(reason) + "\r致命的なﾃﾞｰﾀｴﾗｰなので処理を中止します。\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。",
              "ZEPﾃﾞｰﾀ不良", MessageIcon::Critical, MessageButtons::Ok, 1});
}

void showNoRaceSelectedBox(UserInterface& ui) {
  ui.message({"ﾚｰｽを選択してください。", "ｴﾗｰ", MessageIcon::None, MessageButtons::Ok, 1});
}

}  // namespace gallopex
