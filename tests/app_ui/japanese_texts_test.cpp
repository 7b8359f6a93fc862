// The program's boxes and Qt's own dialogs speak Japanese, whatever the
// system's locale, with or without Qt's translation installed.

#include "app/ui/japanese_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTranslator>
#include <utility>
#include <vector>

#include "app/ui/qt_user_interface.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using Texts = std::vector<std::pair<QMessageBox::StandardButton, QString>>;

void expectJapaneseButtons() {
  const std::vector<std::pair<MessageButtons, Texts>> cases = {
      {MessageButtons::Ok, {{QMessageBox::Ok, "OK"}}},
      {MessageButtons::OkCancel, {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "キャンセル"}}},
      {MessageButtons::YesNo, {{QMessageBox::Yes, "はい(&Y)"}, {QMessageBox::No, "いいえ(&N)"}}},
      {MessageButtons::YesNoCancel,
       {{QMessageBox::Yes, "はい(&Y)"}, {QMessageBox::No, "いいえ(&N)"}, {QMessageBox::Cancel, "キャンセル"}}},
      {MessageButtons::RetryCancel, {{QMessageBox::Retry, "再試行"}, {QMessageBox::Cancel, "キャンセル"}}},
  };
  for (const auto& [buttons, texts] : cases) {
    auto box = QtUserInterface::makeBox({"x", "t", MessageIcon::Question, buttons, 1}, nullptr);
    for (const auto& [button, text] : texts) {
      ASSERT_NE(box->button(button), nullptr);
      EXPECT_EQ(box->button(button)->text(), text);
    }
  }
}

TEST(JapaneseTexts, MessageBoxButtonsReadJapaneseWithQtsTranslation) {
  QTranslator* translator = ui::installQtJapanese(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "qtbase_ja.qm is missing (scripts/install-deps installs it)";
  // Qt's own texts are translated, not only the program's boxes.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), "いいえ(&N)");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "キャンセル");
  expectJapaneseButtons();
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(JapaneseTexts, MessageBoxButtonsReadJapaneseWithoutTheTranslation) {
  // A folder without Qt's translations: nothing is installed, and the boxes
  // set their button texts themselves.
  EXPECT_EQ(ui::installQtJapanese(*QCoreApplication::instance(),
                                  QString::fromStdString(testing::freshDirectory("no-translations").string())),
            nullptr);
  ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  expectJapaneseButtons();
}

}  // namespace
}  // namespace gallopex
