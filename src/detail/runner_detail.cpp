/*
 * Composes the runner detail window from the shown race's race-day record. It then fills the horse
 * profile and statistics, the past runs, the jockey, the trainer and the workouts. Each part runs
 * inside compose, so an error in one part is recorded in detail.errors under that part and the
 * later parts still run. Without a race-day record, the detail is returned with nothing filled.
 */
#include "detail/runner_detail.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "detail/detail_records.h"
#include "detail/horse_tab.h"
#include "detail/jockey_tab.h"
#include "detail/shown_text.h"
#include "detail/trainer_tab.h"
#include "racecard/contents/racehorse_source.h"

namespace gallopex {

namespace {

using namespace runner_detail;
using D = RaceCardDayLayout;
using Part = RunnerDetail::Part;

// Runs one part; a runtime error ends it and is kept for the error box.
template <class Body>
void compose(RunnerDetail& detail, Part part, Body&& body) {
  // A vb::Error is kept as it is, while any other std::exception becomes a kDeviceIo error
  // carrying its message. Exceptions not derived from std::exception are not caught here.
  try {
    body();
  } catch (const vb::Error& e) {
    detail.errors.push_back({part, e});
  } catch (const std::exception& e) {
    detail.errors.push_back({part, vb::Error(vb::kDeviceIo, e.what())});
  }
}

// The stable line's text for the jockey's stable code.
std::optional<std::string> stableName(const ProgramFolder& folder, std::int32_t code) {
  const auto entry = trainerIndexEntry(folder, code);
  // With no index entry or a negative one, the stable line is left out. With an entry whose record
  // cannot be read, the line shows "？".
  if (!entry || *entry < 0) return std::nullopt;
  const auto trainer = trainerRecord(folder, *entry);
  if (!trainer) return "？";
  return shown(trainer->text(TrainerLayout::trainerName));
}

void composeJockey(const ProgramFolder& folder, const RaceCardDayRecord& day, int runner, RunnerDetail& detail) {
  const auto entry = jockeyIndexEntry(folder, day.text(D::jockeyCode, runner));
  // With no index entry or record, the jockey panels are left as they were and no error is
  // recorded.
  if (!entry) return;
  const auto jockey = jockeyRecord(folder, *entry);
  if (!jockey) return;
  // The profile goes into panel 0, and the thirteen statistics captions are copied from panel 1
  // onward.
  appendJockeyProfile(*jockey, [&](std::int32_t code) { return stableName(folder, code); }, detail.jockeyPanels[0]);
  const auto captions = jockeyStatisticCaptions(*jockey);
  std::copy(captions.begin(), captions.end(), detail.jockeyPanels.begin() + 1);
}

void composeTrainer(const ProgramFolder& folder, const RaceCardDayRecord& day, int runner, RunnerDetail& detail) {
  const auto entry = trainerIndexEntry(folder, day.text(D::trainerCode, runner));
  if (!entry) return;
  const auto trainer = trainerRecord(folder, *entry);
  if (!trainer) return;
  appendTrainerProfile(*trainer, detail.trainerPanels[0]);
  const auto captions = trainerStatisticCaptions(*trainer);
  // Caption 0 goes to panel 1, and the remaining captions are copied from panel 8 onward; panels
  // 2..7 are not written here.
  detail.trainerPanels[1] = captions[0];
  std::copy(captions.begin() + 1, captions.end(), detail.trainerPanels.begin() + 8);
}

}  // namespace

RunnerDetail composeRunnerDetail(const ProgramFolder& folder, const RaceCardStateCells& cells, CardSource source,
                                 int runner) {
  RunnerDetail detail;
  std::optional<RaceCardDayRecord> day;
  // Reading the day record counts as the horse part, so a failure there is reported under
  // Part::Horse.
  compose(detail, Part::Horse, [&] { day = shownRaceDayRecord(folder, cells); });
  if (!day) return detail;

  // The horse and its past runs share one racehorse record; a failure to
  // find it is reported once.
  std::optional<RacehorseRecord> horse;
  compose(detail, Part::Horse, [&] {
    horse = card::readRunnerRacehorse(folder, source, *day, runner);
    if (!horse) return;
    appendHorseProfile(*horse, detail.horsePanels[0]);
    const auto captions = horseStatisticCaptions(*horse, *day, runner);
    std::copy(captions.begin(), captions.end(), detail.horsePanels.begin() + 1);
  });
  // The past runs need only the record itself. If the profile or statistics throw after the record
  // is read, horse is still set and the past runs are still filled.
  if (horse) compose(detail, Part::PastRuns, [&] { fillPastRuns(*horse, *day, runner, detail.pastRuns); });
  compose(detail, Part::Jockey, [&] { composeJockey(folder, *day, runner, detail); });
  compose(detail, Part::Trainer, [&] { composeTrainer(folder, *day, runner, detail); });
  compose(detail, Part::Workouts, [&] {
    // The workout panel is filled only when the runner's race card is found.
    if (const auto card = runnerRaceCard(folder, *day, runner)) detail.workouts = workoutPanel(card->card, card->slot);
  });
  return detail;
}

}  // namespace gallopex
