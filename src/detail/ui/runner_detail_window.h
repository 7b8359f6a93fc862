#pragma once
// The runner detail window kyousouba_form ("競走馬・騎手・調教師詳細データ"):
// one modeless window for the program with three tabs, the horse with its
// past five runs, the jockey, and the trainer with the runner's workouts.
// Every double-click on a runner row of the race card refills it; the
// user's tab and the window's place stay. Closing it unloads it: the next
// runner opens a new one, on its first tab and centred.

#include <QPointer>
#include <QWidget>

#include "detail/runner_detail.h"
#include "platform/user_interface.h"

class QLabel;
class QTabWidget;

namespace gallopex {

class RunnerDetailWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RunnerDetailWindow(UserInterface& ui, QWidget* parent = nullptr);

  // Composes the detail of runner (1..18) of the race the cells show and
  // shows it: every caption replaced, the window shown and raised, then an
  // error box for each part that met a runtime error.
  void showRunner(const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source, int runner);
  // The same for a detail already composed.
  void showDetail(const RunnerDetail& detail);

 private:
  QWidget* buildHorseTab();
  QWidget* buildJockeyTab();
  QWidget* buildTrainerTab();

  UserInterface& ui_;
  QTabWidget* tabs_ = nullptr;
  bool placed_ = false;
  std::array<QLabel*, 12> horsePanels_{};
  std::array<QLabel*, 5> pastRunLines_{};
  std::array<std::array<QLabel*, 16>, 5> pastWorkouts_{};
  std::array<QLabel*, 14> jockeyPanels_{};
  std::array<QLabel*, 14> trainerPanels_{};  // 2..7 stay null
  std::array<std::array<QLabel*, 16>, 3> workoutCells_{};
  std::array<QLabel*, 3> workoutComments_{};
  std::array<QLabel*, 2> partnerLine_{};
};

// What the race card's double-click on runner row runner does: opens the
// window (a new one when window is empty, owned by raceCard so that it
// closes with it) and shows the runner in it. Returns the window.
RunnerDetailWindow* openRunnerDetail(QPointer<RunnerDetailWindow>& window, QWidget* raceCard, UserInterface& ui,
                                     const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source,
                                     int runner);

}  // namespace gallopex
