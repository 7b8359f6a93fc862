// Gallopex: start-up, then the start window until the user quits.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "context/app_context.h"
#include "app/startup.h"
#include "context/message_boxes.h"
#include "platform/ui/fonts.h"
#include "app/ui/japanese_texts.h"
#include "app/ui/qt_user_interface.h"
#include "app/ui/race_card_opener.h"
#include "app/ui/start_window.h"
#include "storage/settings_store.h"

int main(int argc, char** argv) {
  using namespace gallopex;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gallopex"));
  // The start window decides when the program ends (after its question).
  QApplication::setQuitOnLastWindowClosed(false);
  ui::useProgramFont();
  // Qt's own buttons and dialogs speak Japanese like the rest of the program;
  // without the translation the message boxes set their button texts.
  ui::installQtJapanese(app);
  QApplication::setWindowIcon(programIcon());

  const auto settings = openUserSettings();
  QtUserInterface ui;
  AppContext ctx(ProgramFolder(ProgramFolder::defaultRoot()), *settings, ui);
  InstanceLock lock;
  try {
    // Another instance running: this one ends without a word.
    if (startUpProgram(ctx, lock) == StartUpResult::OtherInstanceRunning) return 0;
  } catch (const vb::Error& e) {
    // A storage failure (a full disk: 61, a folder that may not be written:
    // 70) is told in the error box of every other one.
    showErrorBox(ui, e, "Gallopex を起動できません。");
    return 1;
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Gallopex"),
                          QStringLiteral("Gallopex を起動できません。\n%1").arg(QString::fromLocal8Bit(e.what())));
    return 1;
  }

  StartWindow window(ctx);
  RaceCardOpener raceCards(ctx, window);
  ui.setOwner(&window);
  ui.setDrawModels([&window] { return window.showModel(); });
  window.show();
  return app.exec();
}
