#pragma once
// The start window (start_form): the data button with its caption, counters
// and bar, the venue buttons of the latest race day, the past race days,
// the how-to button and the menus. Closing it asks first and ends the program.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <string>

#include "context/app_context.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace gallopex {

class HelpWindow;

class StartWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit StartWindow(AppContext& ctx, QWidget* parent = nullptr);
  ~StartWindow() override;

  // Shows what the start window's model holds; returns whether a text
  // (caption, counters, labels, button captions) changed.
  bool showModel();
  // Lists the past race days again (database/deumadata, "????????.dbf"),
  // as the playback of a run left waiting leaves the folder: the run is
  // played back first; while it cannot be (the disk still full) the list
  // stays as it was, read before the run, and the command that left or met
  // the run has shown its error box.
  void refreshPastCards();
  // Both of the above.
  void refreshAll();

  // The menu commands and buttons, as the user reaches them.
  void runDataIntake();
  void openSettingsDialog();
  void openSetupWizard();
  void runInitialResetCommand();
  void showHelpContents();
  void showHowToHelp();
  void showAboutBox();

  // The past race days the window lists (file names, in order).
  QStringList pastCardFiles() const;

 Q_SIGNALS:
  // A venue button with a caption was clicked: open race-day slot 0..5 of
  // the recent race days in the race-card window.
  void recentRaceDayChosen(int slot);
  // A past race day was double-clicked: its race-day file name ("20001224.dbf").
  void pastRaceDayChosen(const QString& fileName);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(QWidget* client);
  void buildMenus();
  // Reads the race-day folder into the list (no run waits).
  void listPastCards();

  AppContext& ctx_;
  QPushButton* command1_ = nullptr;
  QLabel* label4_ = nullptr;
  std::array<QLabel*, 2> label3_{};
  QLabel* label2_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  std::array<QPushButton*, 6> command2_{};
  QListWidget* file2_ = nullptr;
  QPointer<QWidget> setupWizard_;
  QPointer<HelpWindow> help_;
  // What the labels show, to tell changes cheaply.
  std::string shownCaption_, shownCounter_, shownTotal_, shownLastResults_;
  std::array<std::string, 6> shownButtons_;
};

// The program's icon (window icon and the start window's picture).
QIcon programIcon();

}  // namespace gallopex
