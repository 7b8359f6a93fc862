#include "results/results_index_pass.h"

#include <memory>
#include <optional>
#include <vector>

#include "context/start_window_labels.h"
#include "results/course_statistics.h"
#include "results/history_values.h"
#include "results/horse_work_history.h"
#include "results/odds_statistics.h"
#include "results/results_run.h"
#include "results/runner_stats_fields.h"
#include "results/speed_indices.h"
#include "results/time_values.h"
#include "storage/course_analysis_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/rollback_journal.h"
#include "storage/text.h"

namespace gallopex {

namespace {

class IndexPass {
 public:
  IndexPass(AppContext& ctx, const ResultsRunTables& tables, const BaseTimeRecord& baseTimes, DayGrouping& grouping)
      : ctx_(ctx),
        t_(tables),
        baseTimes_(baseTimes),
        grouping_(grouping),
        horseWorks_(ctx),
        histories_(ctx.folder, horseWorks_.workFile()),
        courseFile_(RecordFile::openForWriting(courseAnalysisPath(ctx.folder), CourseAnalysisRecord::kSize)) {
    courseFile_.read(1, course_);  // a new file: every counter 0
  }

  void runCourseDay(int g) {
    firstPass(g);
    dayValues_ = grouping_.dayValues();
    secondPass(g);
  }

  void close() {
    courseFile_.close();
    horseWorks_.close();
  }

 private:
  void firstPass(int g);
  void secondPass(int g);

  AppContext& ctx_;
  const ResultsRunTables& t_;
  const BaseTimeRecord& baseTimes_;
  DayGrouping& grouping_;

  // The files of the pass, open from its first course-day to its end.
  HorseWorkFiles horseWorks_;
  HorseHistoryReader histories_;
  RecordFile courseFile_;
  CourseAnalysisRecord course_;
  HorseWorkRecord horseWorkBuffer_;
  ResultsRecord record_;

  // Per race of the pass (36 at most): predicted values and ranks of its
  // runners; emptied after each course-day.
  vb::Array<RaceValues, 1, kPassRaces> predictedValues_;
  vb::Array<RaceValues, 1, kPassRaces> predictedRanks_;
  // Per race of the run.
  vb::Array<std::int16_t, 1, kRunRaces> raceLevels_;
  vb::Array<RaceTimeValues, 1, kRunRaces> raceTimes_;
  // Carried from race to race through the run.
  ClassAdjustments classAdjustments_;
  ClassPace classPace_;
  WorkSpeedValues workSpeedValues_;
  // The day track values of the course-day at hand.
  DayTrackValues dayValues_;
};

// Race by race: predicted values, ranks and race level from the horses'
// histories as they stand before this course-day's runs are added; the
// course statistics; the race's time values, and its place in the
// course-day's day grouping.
void IndexPass::firstPass(int g) {
  grouping_.startDay();
  const int first = t_.courseDayFirstRace(g);
  for (int r = first; r < first + t_.courseDayRaceCount(g); ++r) {
    const int n = t_.raceRunners(r);
    RaceValues& values = predictedValues_(r);
    for (int i = 1; i <= n; ++i) {
      const std::string& runner = t_.runnerStrings(r, i);
      const auto runs = histories_.newestRuns(runnerBytes(runner, 28, 2), runnerBytes(runner, 30, 5));
      values(i) = runs ? predictedValueOf(*runs) : kNoValue;
    }
    predictedRanks_(r) = predictedRanksOf(values, n);
    raceLevels_(r) = raceLevelOf(values, n);

    const RaceKind kind = raceKindOf(t_.raceCourseText(r));
    if (isTimed(kind)) {
      grouping_.countTimedRace(surfaceOf(kind));
      countCourseRace(course_, surfaceOf(kind), t_, r);
      courseFile_.write(1, course_);
    }
    RaceTimeValues time = timeValuesOfRace(baseTimes_, t_, r, raceLevels_(r), classAdjustments_);
    if (time.hasRaceValue &&
        !grouping_.take(r, classCodeOf(t_.raceClassText(r)), surfaceOf(kind), time.raceValue, time.raceIndex))
      time = RaceTimeValues{
          .k = time.k, .hasBaseTime = time.hasBaseTime, .baseTime = time.baseTime, .secondBase = time.secondBase};
    raceTimes_(r) = time;
  }
}

// Each record gets its computed members; then the race's odds statistics
// and its runners' horse-work histories.
void IndexPass::secondPass(int g) {
  auto file = RecordFile::openForWriting(resultsFilePath(ctx_.folder, t_.courseDayKey(g)), ResultsRecord::kSize);
  std::vector<RunnerStatsFields> stats;
  const int first = t_.courseDayFirstRace(g);
  for (int r = first; r < first + t_.courseDayRaceCount(g); ++r) {
    const std::int32_t recordNumber = vb::int16Of(text::mid(t_.raceKeys(r), 11, 2));
    file.read(recordNumber, record_);
    ctx_.setProgress(ctx_.start.progress + 1);

    updateClassPace(classPace_, classCodeOf(t_.raceClassText(r)));
    const RaceIndexInputs inputs{.kind = raceKindOf(t_.raceCourseText(r)),
                                 .time = &raceTimes_(r),
                                 .day = dayValues_,
                                 .pace = classPace_,
                                 .raceLevel = raceLevels_(r)};
    const RaceValues& values = predictedValues_(r);
    const RaceValues& ranks = predictedRanks_(r);
    fillRaceIndices(record_, t_, r, inputs, values, ranks, workSpeedValues_);
    file.write(recordNumber, record_);

    const int n = t_.raceRunners(r);
    stats.clear();
    for (int j = 1; j <= n; ++j) stats.push_back(statsFieldsOfResultsRunner(t_.runnerStrings(r, j)));
    OddsRace race{.runnerCount = t_.raceRunners(r),
                  .runners = stats,
                  .pairPayout = t_.racePayout(r),
                  .pairPopularity = t_.racePopularity(r),
                  .placePayouts = {t_.racePlacePayouts(1, r), t_.racePlacePayouts(2, r), t_.racePlacePayouts(3, r)}};
    recordOddsStatistics(ctx_.folder, race);

    for (int j = 1; j <= n; ++j) {
      const RunnerStatsFields& runner = stats[static_cast<std::size_t>(j - 1)];
      horseWorks_.ensureIndex(runner.horseId.substr(0, 2));
      horseWorks_.update(horseWorkRunOf(runner, t_.raceKeys(r), workSpeedValues_(j), values(j), ranks(j)),
                         horseWorkBuffer_);
    }
  }
  file.close();
  for (RaceValues& v : predictedValues_) v.fill(0);
  for (RaceValues& v : predictedRanks_) v.fill(0);
}

}  // namespace

void runResultsIndexPass(AppContext& ctx, const ResultsRunTables& tables, const BaseTimeRecord& baseTimes,
                         DayGrouping& grouping, const vb::Array<std::string, 1, kRunCourseDays>& datesToSave) {
  ctx.setCaption(std::string(kIndexPassCaption));
  ctx.setProgressMax(tables.raceCount);
  ctx.setProgress(0);
  // Every record the pass changes goes through a journal opened before
  // any file of the pass: the journal of the archive's registration, or
  // the pass's own.
  RollbackJournal* archiveJournal = RollbackJournal::active();
  std::optional<RollbackJournal> own;
  if (!archiveJournal) own.emplace(ctx.folder, ctx.settings);
  const auto failed = [&] {
    // A pass that fails leaves nothing of itself: its own journal is
    // played back at once, the archive's journal undoes the archive.
    if (own) own->rollBack();
    else archiveJournal->fail(RollbackJournal::Failure::Other);
  };
  try {
    // The tables of the pass are large; they live on the heap for the pass.
    auto pass = std::make_unique<IndexPass>(ctx, tables, baseTimes, grouping);
    std::optional<std::string> lastDate;
    for (int g = 1; g <= tables.courseDayCount; ++g) {
      pass->runCourseDay(g);
      if (!datesToSave(g).empty()) lastDate = datesToSave(g);
    }
    pass->close();
    // The changed records and the last course-day's date are stored together.
    if (own) own->commit(lastDate);
    else if (lastDate) ctx.settings.write("EndDay", *lastDate);
    if (lastDate) {
      ctx.start.lastResultsLabel = lastResultsLabelText(*lastDate);
      ctx.ui.repaint();
    }
  } catch (const vb::Error&) {
    failed();
    throw;
  } catch (const std::filesystem::filesystem_error&) {
    failed();
    throw;
  } catch (const std::bad_alloc&) {
    failed();
    throw;
  }
}

}  // namespace gallopex
