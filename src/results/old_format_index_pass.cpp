#include "results/old_format_index_pass.h"

#include <vector>

#include "results/course_statistics.h"
#include "results/history_values.h"
#include "results/horse_work_history.h"
#include "results/odds_statistics.h"
#include "results/results_run.h"
#include "results/old_format_day_groups.h"
#include "results/speed_indices.h"
#include "results/time_values.h"
#include "storage/course_analysis_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/text.h"

namespace gallopex {

struct OldFormatIndexPass::State {
  // Per race of the pass (36 at most): predicted values and ranks of its
  // runners; emptied after each course-day.
  vb::Array<RaceValues, 1, kPassRaces> predictedValues;
  vb::Array<RaceValues, 1, kPassRaces> predictedRanks;
  // Per race of the run.
  vb::Array<std::int16_t, 1, kRunRaces> raceLevels;
  vb::Array<RaceTimeValues, 1, kRunRaces> timeValues;
  // Carried from race to race through the run.
  ClassAdjustments classAdjustments;
  ClassPace classPace;
  WorkSpeedValues workSpeed;
  // The course-day's day values, from its first stage.
  DayTrackValues dayValues;
};

OldFormatIndexPass::OldFormatIndexPass(AppContext& ctx, const OldFormatRunTables& run,
                                       const BaseTimeRecord& baseTimes)
    : ctx_(ctx), run_(run), baseTimes_(baseTimes), state_(std::make_unique<State>()) {}

OldFormatIndexPass::~OldFormatIndexPass() = default;

void OldFormatIndexPass::runCourseDay(int k) {
  State& s = *state_;
  const int first = run_.courseDayFirstRace(k);
  const int last = first + run_.courseDayRaceCount(k) - 1;
  RecordFile works = openHorseWorkFile(ctx_.folder);

  // First stage, race by race: predicted values, ranks and race level; the
  // course statistics; the race's time values and its day group.
  {
    HorseHistoryReader history(ctx_.folder, works);
    auto course = RecordFile::openForWriting(courseAnalysisPath(ctx_.folder), CourseAnalysisRecord::kSize);
    OldFormatDayGroups groups;
    groups.startDay();
    for (int r = first; r <= last; ++r) {
      const int n = run_.raceRunners(r);
      RaceValues& values = s.predictedValues(r);
      for (int i = 1; i <= n; ++i) {
        const std::string& runner = run_.runnerStrings(r, i);
        const auto runs = history.newestRuns(runnerBytes(runner, 28, 2), runnerBytes(runner, 30, 5));
        values(i) = runs ? predictedValueOf(*runs) : kNoValue;
      }
      s.predictedRanks(r) = predictedRanksOf(values, n);
      s.raceLevels(r) = raceLevelOf(values, n);

      CourseAnalysisRecord stats;
      course.read(1, stats);
      const RaceKind kind = raceKindOf(run_.raceCourseText(r));
      if (isTimed(kind)) {
        countCourseRace(stats, surfaceOf(kind), run_, r);
        course.write(1, stats);
      }
      RaceTimeValues time = timeValuesOfRace(baseTimes_, run_, r, s.raceLevels(r), s.classAdjustments);
      if (isTimed(kind) && time.hasRaceValue) {
        const DayGroup group = dayGroupOf(classCodeOf(run_.raceClassText(r)), run_.raceGroupCodes(r));
        if (group == DayGroup::Refused) {
          time.hasRaceValue = false;
          time.raceValue = 0;
          time.raceIndex = 0;
        }
        groups.add(group, surfaceOf(kind), time.raceValue, time.raceIndex);
      }
      s.timeValues(r) = time;
    }
    s.dayValues = groups.dayValues();
  }

  // Second stage: each record gets its computed members; then the race's
  // odds statistics and its runners' horse-work histories.
  auto results = RecordFile::openForWriting(
      resultsFilePath(ctx_.folder, run_.courseDayKey(k)), ResultsRecord::kSize);
  ResultsRecord record;
  HorseWorkRecord workBuffer;
  for (int r = first; r <= last; ++r) {
    const std::int32_t raceNo = vb::int16Of(text::mid(run_.raceKeys(r), 11, 2));
    results.read(raceNo, record);
    ctx_.setProgress(ctx_.start.progress + 1);
    updateClassPace(s.classPace, classCodeOf(run_.raceClassText(r)));
    const RaceIndexInputs in{.kind = raceKindOf(run_.raceCourseText(r)),
                             .time = &s.timeValues(r),
                             .day = s.dayValues,
                             .pace = s.classPace,
                             .raceLevel = s.raceLevels(r)};
    fillRaceIndices(record, run_, r, in, s.predictedValues(r), s.predictedRanks(r), s.workSpeed);
    results.write(raceNo, record);

    const int n = run_.raceRunners(r);
    std::vector<RunnerStatsFields> runners;
    for (int i = 1; i <= n; ++i) runners.push_back(statsFieldsOfResultsRunner(run_.runnerStrings(r, i)));
    OddsRace race{.runnerCount = static_cast<std::int16_t>(n),
                  .runners = runners,
                  .pairPayout = run_.racePayout(r),
                  .pairPopularity = run_.racePopularity(r),
                  .placePayouts = {run_.racePlacePayouts(1, r), run_.racePlacePayouts(2, r),
                                   run_.racePlacePayouts(3, r)}};
    recordOddsStatistics(ctx_.folder, race);

    for (int i = 1; i <= n; ++i) {
      const RunnerStatsFields& runner = runners[static_cast<std::size_t>(i - 1)];
      ensureHorseWorkIndex(ctx_, runner.horseId.substr(0, 2));
      updateHorseWorkRecord(ctx_.folder, works,
                            horseWorkRunOf(runner, run_.raceKeys(r), s.workSpeed(i), s.predictedValues(r)(i),
                                           s.predictedRanks(r)(i)),
                            workBuffer);
    }
  }
  results.close();
  for (auto& v : s.predictedValues) v.fill(0);
  for (auto& v : s.predictedRanks) v.fill(0);
}

}  // namespace gallopex
