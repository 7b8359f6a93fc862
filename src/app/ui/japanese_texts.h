#pragma once
// The program is Japanese throughout, Qt's own buttons and dialogs included,
// whatever the system's locale: Qt's Japanese translation is loaded at
// start, and a message box whose buttons are still in English (no
// translation installed) gets their Japanese texts set one by one.

#include <QMessageBox>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace gallopex::ui {

// Installs Qt's own Japanese texts ("qtbase_ja" from Qt's translations
// folder, or from folder when given) into the application. Returns the
// installed translator (owned by the application), or nullptr when the
// translation is missing.
QTranslator* installQtJapanese(QCoreApplication& app, const QString& folder = {});

// The Japanese text of a standard button, as Qt's translation words it
// ("はい(&Y)", "いいえ(&N)", "キャンセル", "OK", "再試行").
QString japaneseButtonText(QMessageBox::StandardButton button);

// Gives the box's standard buttons their Japanese texts where the platform
// left them in English.
void useJapaneseButtonTexts(QMessageBox& box);

}  // namespace gallopex::ui
