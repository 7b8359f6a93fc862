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
  explicit State(AppContext& ctx)
      : horseWorks(ctx),
        histories(ctx.folder, horseWorks.workFile()),
        courseFile(RecordFile::openForWriting(courseAnalysisPath(ctx.folder), CourseAnalysisRecord::kSize)) {
    courseFile.read(1, course);  // a new file: every counter 0
  }

  // The files of the pass, open from its first course-day to its end.
  HorseWorkFiles horseWorks;
  HorseHistoryReader histories;
  RecordFile courseFile;
  CourseAnalysisRecord course;
  HorseWorkRecord horseWorkBuffer;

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
  // The course-day's day groups and the day values taken from them.
  OldFormatDayGroups dayGroups;
  DayTrackValues dayValues;
};

OldFormatIndexPass::OldFormatIndexPass(AppContext& ctx, const OldFormatRunTables& run,
                                       const BaseTimeRecord& baseTimes)
    : ctx_(ctx), run_(run), baseTimes_(baseTimes), state_(std::make_unique<State>(ctx)) {}

OldFormatIndexPass::~OldFormatIndexPass() = default;

void OldFormatIndexPass::runCourseDay(int k) {
  firstPass(k);
  state_->dayValues = state_->dayGroups.dayValues();
  secondPass(k);
}

// Race by race: predicted values, ranks and race level from the horses'
// histories as they stand before this course-day; the course statistics;
// the race's time values and its day group.
void OldFormatIndexPass::firstPass(int k) {
  State& s = *state_;
  s.dayGroups.startDay();
  const int first = run_.courseDayFirstRace(k);
  for (int r = first; r < first + run_.courseDayRaceCount(k); ++r) {
    const int n = run_.raceRunners(r);
    RaceValues& values = s.predictedValues(r);
    for (int i = 1; i <= n; ++i) {
      const std::string& runner = run_.runnerStrings(r, i);
      const auto runs = s.histories.newestRuns(runnerBytes(runner, 28, 2), runnerBytes(runner, 30, 5));
      values(i) = runs ? predictedValueOf(*runs) : kNoValue;
    }
    s.predictedRanks(r) = predictedRanksOf(values, n);
    s.raceLevels(r) = raceLevelOf(values, n);

    const RaceKind kind = raceKindOf(run_.raceCourseText(r));
    if (isTimed(kind)) {
      countCourseRace(s.course, surfaceOf(kind), run_, r);
      s.courseFile.write(1, s.course);
    }
    RaceTimeValues time = timeValuesOfRace(baseTimes_, run_, r, s.raceLevels(r), s.classAdjustments);
    if (time.hasRaceValue) {
      // Where the old format differs: the race's day group.
      const DayGroup group = dayGroupOf(classCodeOf(run_.raceClassText(r)), run_.raceGroupCodes(r));
      if (group == DayGroup::Refused) time = RaceTimeValues{.k = time.k,
                                                            .hasBaseTime = time.hasBaseTime,
                                                            .baseTime = time.baseTime,
                                                            .secondBase = time.secondBase};
      s.dayGroups.add(group, surfaceOf(kind), time.raceValue, time.raceIndex);
    }
    s.timeValues(r) = time;
  }
}

// Each record gets its computed members; then the race's odds statistics
// and its runners' horse-work histories.
void OldFormatIndexPass::secondPass(int k) {
  State& s = *state_;
  auto file = RecordFile::openForWriting(resultsFilePath(ctx_.folder, run_.courseDayKey(k)), ResultsRecord::kSize);
  ResultsRecord record;
  std::vector<RunnerStatsFields> stats;
  const int first = run_.courseDayFirstRace(k);
  for (int r = first; r < first + run_.courseDayRaceCount(k); ++r) {
    const std::int32_t raceNo = vb::int16Of(text::mid(run_.raceKeys(r), 11, 2));
    file.read(raceNo, record);
    ctx_.setProgress(ctx_.start.progress + 1);
    updateClassPace(s.classPace, classCodeOf(run_.raceClassText(r)));
    const RaceIndexInputs in{.kind = raceKindOf(run_.raceCourseText(r)),
                             .time = &s.timeValues(r),
                             .day = s.dayValues,
                             .pace = s.classPace,
                             .raceLevel = s.raceLevels(r)};
    const RaceValues& values = s.predictedValues(r);
    const RaceValues& ranks = s.predictedRanks(r);
    fillRaceIndices(record, run_, r, in, values, ranks, s.workSpeed);
    file.write(raceNo, record);

    const int n = run_.raceRunners(r);
    stats.clear();
    for (int i = 1; i <= n; ++i) stats.push_back(statsFieldsOfResultsRunner(run_.runnerStrings(r, i)));
    OddsRace race{.runnerCount = run_.raceRunners(r),
                  .runners = stats,
                  .pairPayout = run_.racePayout(r),
                  .pairPopularity = run_.racePopularity(r),
                  .placePayouts = {run_.racePlacePayouts(1, r), run_.racePlacePayouts(2, r),
                                   run_.racePlacePayouts(3, r)}};
    recordOddsStatistics(ctx_.folder, race);

    for (int i = 1; i <= n; ++i) {
      const RunnerStatsFields& runner = stats[static_cast<std::size_t>(i - 1)];
      s.horseWorks.ensureIndex(runner.horseId.substr(0, 2));
      s.horseWorks.update(horseWorkRunOf(runner, run_.raceKeys(r), s.workSpeed(i), values(i), ranks(i)),
                          s.horseWorkBuffer);
    }
  }
  file.close();
  for (auto& v : s.predictedValues) v.fill(0);
  for (auto& v : s.predictedRanks) v.fill(0);
}

}  // namespace gallopex
