#pragma once
// What the runner detail window shows for one runner of the shown race:
// the horse tab (profile, statistics, past five runs with the workout kept
// for each), the jockey tab, and the trainer tab with the runner's workouts
// for the race. Composed afresh from the record files for every runner;
// nothing is written and no file is created.
//
// Every part starts empty and shows this runner's data or nothing: a
// missing file or record, an unregistered horse, jockey or trainer, or an
// error in a part leaves that part (or the rest of it) empty. Errors are
// kept, one per part that met one, for the error box.
//
// Texts are UTF-8; the lines of a multi-line caption are separated by "\r".

#include <array>
#include <string>
#include <vector>

#include "detail/past_runs.h"
#include "detail/workout_panel.h"
#include "racecard/race_card_state.h"
#include "storage/program_folder.h"
#include "storage/vb_runtime.h"

namespace gallopex {

struct RunnerDetail {
  // Tab 0: Label1(0) the profile .. Label1(11); the past runs Label4(1..5)
  // and their workout rows Label5..Label20 (1..5).
  std::array<std::string, 12> horsePanels;
  runner_detail::PastRunsPanel pastRuns;
  // Tab 1: Label2(0) the profile .. Label2(13).
  std::array<std::string, 14> jockeyPanels;
  // Tab 2: trainerPanels[i] is Label3(i) for i = 0, 1, 8..13 (2..7 are not
  // used); the runner's workouts for the race.
  std::array<std::string, 14> trainerPanels;
  runner_detail::WorkoutPanel workouts;

  // The parts of the window, in the order they are composed.
  enum class Part { Horse, PastRuns, Jockey, Trainer, Workouts };
  struct PartError {
    Part part;
    vb::Error error;
  };
  std::vector<PartError> errors;
};

// The detail of runner (1..18: the horse number, element runner of the
// race's per-runner arrays) of the race the cells show, its racehorse
// record taken from the master file or the race day's copy as source says,
// by the reader the card reads its runners' records with.
RunnerDetail composeRunnerDetail(const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source,
                                 int runner);

}  // namespace gallopex
