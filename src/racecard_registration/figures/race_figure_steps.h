#pragma once
// The per-runner figures of the race-card registration, bound to the
// records: one RaceFigureSteps lives for a whole registration run.
//
//   figures::RaceFigureSteps steps(ctx);                 // at the start of the run
//   for each race, after its runner codes are in the day buffer:
//     for i = 1..N:
//       if (!steps.lookUpRacehorse(horseId, racehorseBuffer))
//         -> show figures::noRacehorseBox() and stop the run
//       steps.visitRunner(i, {jockeyCode, horseId, weightCarried,
//                             card.text(RaceCardLayout::jockeyName, i)},
//                         runDayKey, racehorseBuffer, dayBuffer);
//     steps.finishRace(N, dayBuffer);                    // ranks, own figures, raceLevel
//     write dayBuffer at its record number
//     figures::RaceFigureSteps::afterRaceWritten(dayBuffer);  // weeksBetweenRuns to 0
//
// A runner's visit runs the jockey step, the horse-work bucket step, the
// racehorse figures (weeks, position points, horseText) and the past-run
// step with the runner's own figures, in this order, filling the runner's
// fields of the day buffer. Errors (numbers that are no numbers, 16-bit
// overflows, a horse number outside 1..18, distance 0) are raised as
// vb::Error for the run's error trap. Nothing is written to any file; the
// files read stay open for the life of the object (none is written while
// race cards are registered).

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "context/app_context.h"
#include "platform/user_interface.h"
#include "racecard_registration/figures/figure_files.h"
#include "racecard_registration/figures/figure_rules.h"
#include "racecard_registration/figures/past_run_figures.h"
#include "racecard_registration/figures/runner_rankings.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"
#include "storage/results_record.h"

namespace gallopex::figures {

// What the run's runner table holds for one runner.
struct RunnerEntry {
  std::string_view jockeyCode;     // runner line bytes 152-156
  std::string_view horseId;        // bytes 26-32
  std::string_view weightCarried;  // bytes 149-151, tenths of a kilogram
  std::string_view cardJockeyName; // the race card's jockeyName of the runner (32 bytes)
};

// "競走馬ﾃﾞｰﾀ無し": a runner whose horse has no racehorse record.
MessageBoxSpec noRacehorseBox();

class RaceFigureSteps {
 public:
  // "Handi" and "Kg" come from the settings globals.
  explicit RaceFigureSteps(const AppContext& ctx);

  // Reads the horse's racehorse record into horse; false when it has none
  // (no index file for its prefix, or entry 0). Creates no file.
  bool lookUpRacehorse(std::string_view horseId, RacehorseRecord& horse);

  // The visit of runner i (1..18): its jockey, its horse-work buckets,
  // then its racehorse record (read into horse) and the figures drawn from
  // it. Returns false, with the racehorse figures not written, when the
  // horse has no racehorse record. dayKey is the run's DayKey (yyyymmdd),
  // which the weeks count to.
  bool visitRunner(int i, const RunnerEntry& runner, std::string_view dayKey, RacehorseRecord& horse,
                   RaceCardDayRecord& day);

  // The steps of a visit one by one, in the order visitRunner runs them.
  void lookUpJockey(int i, std::string_view jockeyCode, std::string_view cardJockeyName, RaceCardDayRecord& day);
  void copyHorseWorkBuckets(int i, std::string_view horseId, RaceCardDayRecord& day);
  // Weeks between runs, position points, horseText and the racehorse rate.
  void racehorseFigures(int i, const RacehorseRecord& horse, std::string_view dayKey, RaceCardDayRecord& day);
  // The five past-run cells and the runner's own figures (vunPoint now,
  // the rest at finishRace).
  void pastRunFigures(int i, const RacehorseRecord& horse, std::string_view weightCarried, RaceCardDayRecord& day);

  // After runner n's visit: every ranking of the race (jockeyRank,
  // runnerInt2173, spMark, prevMark, runnerInt3901, vunMark, prevMark2),
  // each runner's own spIndex, prevValue, runnerInt3865 and
  // runningStyleValue, and raceLevel. n = 0 is error 11.
  void finishRace(int n, RaceCardDayRecord& day);

  // After the day record is written: weeksBetweenRuns back to zeros.
  static void afterRaceWritten(RaceCardDayRecord& day);

  // The cells one past run gets (exposed for the registration's tests).
  PastRunCells pastRunCells(const RacehorseRecord& horse, int k, std::string_view weightCarried);

 private:
  const ResultsRecord* resultsOf(const std::string& raceKey);

  const AppContext& ctx_;
  FigureFiles files_;
  RunnerValues<float> jockeyRates_;
  RunnerValues<float> horseRates_;
  RunnerValues<RunnerOwnFigures> own_;
  // Results records of the past runs met in the current race, by RaceKey.
  std::map<std::string, std::optional<ResultsRecord>> results_;
  // The results file of each MeetingKey met in the run, open for reading;
  // null when missing. At most kResultsFilesKept are kept.
  static constexpr std::size_t kResultsFilesKept = 64;
  std::map<std::string, std::unique_ptr<RecordFile>> resultsFiles_;
};

}  // namespace gallopex::figures
