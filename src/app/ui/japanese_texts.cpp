/*
 * Gives Qt's own dialogs Japanese texts: installQtJapanese loads and installs Qt's Japanese
 * translation, and useJapaneseButtonTexts sets Japanese texts on a message box's standard buttons
 * where no translation did.
 */
#include "app/ui/japanese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <algorithm>

namespace gallopex::ui {

QTranslator* installQtJapanese(QCoreApplication& app, const QString& folder) {
  auto* translator = new QTranslator(&app);
  // An empty folder means Qt's own translations path.
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // When the file will not load or install, the translator is deleted and nullptr is returned, so
  // buttons need useJapaneseButtonTexts.
  if (!translator->load(QStringLiteral("qtbase_ja"), from) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

QString japaneseButtonText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("キャンセル");
    case QMessageBox::Yes: return QStringLiteral("はい(&Y)");
    case QMessageBox::No: return QStringLiteral("いいえ(&N)");
    case QMessageBox::Retry: return QStringLiteral("再試行");
    case QMessageBox::Close: return QStringLiteral("閉じる");
    case QMessageBox::Abort: return QStringLiteral("中止");
    case QMessageBox::Apply: return QStringLiteral("適用");
    // Any other button gives an empty text, which leaves that button as it is.
    default: return {};
  }
}

void useJapaneseButtonTexts(QMessageBox& box) {
  for (QAbstractButton* b : box.buttons()) {
    const QString text = b->text();
    // A text with a character beyond ASCII is translated already.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; })) continue;
    const QString japanese = japaneseButtonText(box.standardButton(b));
    if (!japanese.isEmpty()) b->setText(japanese);
  }
}

}  // namespace gallopex::ui
