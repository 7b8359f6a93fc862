/*
 * Runs the per-runner figure steps of race-card registration, then the race-wide rankings.
 * visitRunner does the jockey, horse-work bucket, racehorse and past-run steps for runner i in
 * that order. It writes cells of the race-day record and keeps rates and derived figures in member
 * arrays. finishRace ranks runners 1..n from those arrays. files_ caches database files for the
 * object's life, resultsFiles_ caches results files per meeting, and results_ caches records per
 * race key until finishRace.
 */
#include "racecard_registration/figures/race_figure_steps.h"

#include <filesystem>

#include "registration/code_index.h"
#include "registration/input_checks.h"
#include "racecard_registration/figures/jockey_summary.h"
#include "racecard_registration/figures/racehorse_summary.h"
#include "racecard_registration/figures/work_buckets.h"
#include "racecard_registration/racehorse_files.h"
#include "results/horse_work_history.h"
#include "results/results_run.h"
#include "storage/horse_work_record.h"
#include "storage/jockey_record.h"
#include "storage/master_files.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::figures {

namespace {

using Day = RaceCardDayLayout;
using Horse = RacehorseLayout;

std::int32_t codeOf(std::string_view digits) { return vb::int32Of(digits); }

// mid is 1-based: characters 1..2 are the prefix, 3..7 the serial.
std::string prefixOf(std::string_view horseId) { return std::string(text::mid(horseId, 1, 2)); }
std::int32_t serialOf(std::string_view horseId) { return codeOf(text::mid(horseId, 3, 5)); }

// A record that is all zero bytes or blanks where its RaceKey belongs was
// never written for that race.
bool holdsARace(const ResultsRecord& r) {
  // Only the first 12 bytes, where the RaceKey lies, are tested.
  for (char c : r.span(0, 12))
    if (c != '\0' && c != ' ') return true;
  return false;
}

}  // namespace

// A critical box with only an OK button; its text breaks lines with "\r".
MessageBoxSpec noRacehorseBox() {
  MessageBoxSpec box;
  box.title = "競走馬ﾃﾞｰﾀ無し";
  box.icon = MessageIcon::Critical;
  box.buttons = MessageButtons::Ok;
  box.text =
      "このﾃﾞｰﾀは出馬表のみです。このﾃﾞｰﾀを使用する場合は成績+競走馬の登録が必要です。\r"
      "使用するﾃﾞｰﾀは「成績」と「出馬表+競走馬」のセットか\r"
      "「成績+競走馬」と「出馬表」のセットかどちらかに統一しましょう。";
  return box;
}

RaceFigureSteps::RaceFigureSteps(const AppContext& ctx) : ctx_(ctx) {}

bool RaceFigureSteps::visitRunner(int i, const RunnerEntry& runner, std::string_view dayKey, RacehorseRecord& horse,
                                  RaceCardDayRecord& day) {
  lookUpJockey(i, runner.jockeyCode, runner.cardJockeyName, day);
  copyHorseWorkBuckets(i, runner.horseId, day);
  // The jockey and bucket steps have already written their cells; a missing racehorse skips only
  // the racehorse and past-run steps for this runner.
  if (!lookUpRacehorse(runner.horseId, horse)) return false;
  racehorseFigures(i, horse, dayKey, day);
  pastRunFigures(i, horse, runner.weightCarried, day);
  return true;
}

// ---- jockey ----

void RaceFigureSteps::lookUpJockey(int i, std::string_view jockeyCode, std::string_view cardJockeyName,
                                   RaceCardDayRecord& day) {
  // Starts from the unregistered summary, which stays when the index file is missing or the code's
  // entry is 0.
  JockeySummary summary = unregisteredJockey(cardJockeyName);
  const auto indexName = jockeyIndexPath(ctx_.folder);
  if (files_.file(indexName, kCodeIndexEntryBytes)) {
    const std::int32_t entry = files_.indexEntry(indexName, codeOf(jockeyCode)).value_or(0);
    if (entry > 0) {
      RecordFile* jockeys = files_.file(jockeyFilePath(ctx_.folder), JockeyRecord::kSize);
      // The index names a record but the jockey file is missing, so file-not-found is raised with
      // the file's name.
      if (!jockeys) vb::raise(vb::kFileNotFound, "kishu.dbf");
      JockeyRecord jockey;
      jockeys->read(entry, jockey);
      using J = JockeyLayout;
      const JockeyFlatCounts counts{
          {jockey.text(J::thisYearFlatFirst), jockey.text(J::thisYearFlatSecond), jockey.text(J::thisYearFlatThird),
           jockey.text(J::thisYearFlatOther)},
          {jockey.text(J::careerFlatFirst), jockey.text(J::careerFlatSecond), jockey.text(J::careerFlatThird),
           jockey.text(J::careerFlatOther)}};
      summary = registeredJockey(cardJockeyName, counts);
    }
  }
  day.setText(Day::jockeyText, i, summary.text);
  // Kept for the ranking in finishRace.
  jockeyRates_(i) = summary.rate;
}

// ---- horse-work buckets ----

void RaceFigureSteps::copyHorseWorkBuckets(int i, std::string_view horseId, RaceCardDayRecord& day) {
  BucketCells cells = noRecordBucketCells();
  const std::int32_t serial = serialOf(horseId);
  const std::string prefix = prefixOf(horseId);
  // An unknown prefix skips the lookup; entry 0 keeps the no-record cells.
  const std::int32_t entry =
      isHorseIdPrefix(prefix) ? files_.indexEntry(horseWorkIndexPath(ctx_.folder, prefix), serial).value_or(0) : 0;
  if (entry > 0) {
    RecordFile* work = files_.file(horseWorkFilePath(ctx_.folder), HorseWorkRecord::kSize);
    if (!work) vb::raise(vb::kFileNotFound, "kyousouba_w.dbf");
    HorseWorkRecord record;
    work->read(entry, record);
    BucketCounters counters{};
    for (int b = 1; b <= 7; ++b) {
      for (int p = 1; p <= 4; ++p) {
        // The record is read by (place p, bucket b) into counters indexed [bucket][place]; slot 0
        // comes from the popularity counters, slot 1 from the rank counters.
        counters[0][static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(p - 1)] =
            record.get(HorseWorkLayout::popCounters, p, b);
        counters[1][static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(p - 1)] =
            record.get(HorseWorkLayout::rankCounters, p, b);
      }
    }
    cells = bucketCells(counters);
  }
  // Every bucket cell is written, from the record or from the no-record defaults, so the cells
  // hold this runner's values either way.
  for (int b = 1; b <= 7; ++b) {
    const auto bi = static_cast<std::size_t>(b - 1);
    for (int p = 1; p <= 4; ++p) {
      const auto pi = static_cast<std::size_t>(p - 1);
      day.setText(Day::popularityBucketCounts, i, Day::bucketCell(b, p), cells.counts[0][bi][pi]);
      day.setText(Day::predictionBucketCounts, i, Day::bucketCell(b, p), cells.counts[1][bi][pi]);
    }
    day.setText(Day::popularityBucketRate, i, b, cells.rates[0][bi]);
    day.setText(Day::predictionBucketRate, i, b, cells.rates[1][bi]);
  }
}

// ---- racehorse ----

bool RaceFigureSteps::lookUpRacehorse(std::string_view horseId, RacehorseRecord& horse) {
  const std::string prefix = prefixOf(horseId);
  if (!isHorseIdPrefix(prefix)) return false;
  const std::int32_t entry = files_.indexEntry(racehorseIndexPath(ctx_.folder, prefix), serialOf(horseId)).value_or(0);
  // Entry 0, or no index file (value_or gives 0), means no racehorse record.
  if (entry <= 0) return false;
  RecordFile* horses = files_.file(racehorseFilePath(ctx_.folder), RacehorseRecord::kSize);
  if (!horses) vb::raise(vb::kFileNotFound, "kyousouba.dbf");
  horses->read(entry, horse);
  return true;
}

void RaceFigureSteps::racehorseFigures(int i, const RacehorseRecord& horse, std::string_view dayKey,
                                       RaceCardDayRecord& day) {
  // Cell 0 runs from the latest run to the race day, cells 1..4 between consecutive past runs, and
  // cell 5 from the older race date 6 to run 5; the earlier date is always passed first.
  day.set(Day::weeksBetweenRuns, i, 0, weeksBetween(horse.text(Horse::pastRaceDate, 1), dayKey));
  for (int k = 1; k <= 4; ++k)
    day.set(Day::weeksBetweenRuns, i, k,
            weeksBetween(horse.text(Horse::pastRaceDate, k + 1), horse.text(Horse::pastRaceDate, k)));
  day.set(Day::weeksBetweenRuns, i, 5,
          weeksBetween(horse.text(Horse::olderRaceDate, 6), horse.text(Horse::pastRaceDate, 5)));

  std::array<PastPosition, 5> runs;
  for (int k = 1; k <= 5; ++k)
    runs[static_cast<std::size_t>(k - 1)] = {horse.text(Horse::pastRaceDate, k), horse.text(Horse::pastCorner4, k),
                                             horse.text(Horse::pastRunByte371, k)};
  const PositionPoints points = positionPoints(runs);
  day.set(Day::positionValue2, i, points.a);
  day.set(Day::positionTrend, i, points.b);

  auto counts = [&](const TextField& f, const TextField& s, const TextField& t, const TextField& o) {
    return FourCounts{horse.text(f), horse.text(s), horse.text(t), horse.text(o)};
  };
  const HorseSummary summary = horseSummary(
      horse.text(Horse::horseName),
      counts(Horse::turfRightFirst, Horse::turfRightSecond, Horse::turfRightThird, Horse::turfRightOther),
      counts(Horse::turfLeftFirst, Horse::turfLeftSecond, Horse::turfLeftThird, Horse::turfLeftOther),
      counts(Horse::dirtRightFirst, Horse::dirtRightSecond, Horse::dirtRightThird, Horse::dirtRightOther),
      counts(Horse::dirtLeftFirst, Horse::dirtLeftSecond, Horse::dirtLeftThird, Horse::dirtLeftOther));
  day.setText(Day::horseText, i, summary.text);
  // Kept for the ranking in finishRace.
  horseRates_(i) = summary.rate;
}

// ---- past runs ----

const ResultsRecord* RaceFigureSteps::resultsOf(const std::string& raceKey) {
  auto it = results_.find(raceKey);
  // A key cached without a record returns nullptr again without any file access.
  if (it != results_.end()) return it->second ? &*it->second : nullptr;
  // Results files are named by digits only: any other key has none.
  if (raceKey.size() != 12 || !allDigits(raceKey)) {
    results_.emplace(raceKey, std::nullopt);
    return nullptr;
  }

  // Characters 1..10 name the meeting's results file, and 11..12 give the race's record number.
  const std::string meetingKey = raceKey.substr(0, 10);
  auto fileIt = resultsFiles_.find(meetingKey);
  if (fileIt == resultsFiles_.end()) {
    // Past runs lie in many meetings: a few dozen files stay open at a time.
    if (resultsFiles_.size() >= kResultsFilesKept) resultsFiles_.clear();
    const auto path = resultsFilePath(ctx_.folder, meetingKey);
    std::error_code ec;
    std::unique_ptr<RecordFile> file;
    if (std::filesystem::is_regular_file(path, ec))
      file = std::make_unique<RecordFile>(RecordFile::openForReading(path, ResultsRecord::kSize));
    // A missing file is cached as null as well.
    fileIt = resultsFiles_.emplace(meetingKey, std::move(file)).first;
  }

  std::optional<ResultsRecord> record;
  if (fileIt->second) {
    const std::int16_t raceNo = vb::int16Of(text::mid(raceKey, 11, 2));
    ResultsRecord r;
    // Kept only when the read succeeded and the RaceKey area is neither zero bytes nor blanks.
    if (fileIt->second->read(raceNo, r) && holdsARace(r)) record = std::move(r);
  }
  // The outcome, record or none, is cached under the full race key.
  it = results_.emplace(raceKey, std::move(record)).first;
  return it->second ? &*it->second : nullptr;
}

PastRunCells RaceFigureSteps::pastRunCells(const RacehorseRecord& horse, int k, std::string_view weightCarried) {
  // The key joins the venue, year, meeting number, day and race number fields; resultsOf accepts
  // it only when it is 12 digits.
  const std::string raceKey =
      std::string(horse.text(Horse::pastVenueCode, k)) + std::string(horse.text(Horse::pastYear, k)) +
      std::string(horse.text(Horse::pastMeetingNo, k)) + std::string(horse.text(Horse::pastMeetingDay, k)) +
      std::string(horse.text(Horse::pastRaceNo, k));
  // Computed before the absence check; an absent run ignores it.
  const double a = weightAdjustment(horse.text(Horse::pastWeightCarried, k), weightCarried, ctx_.globals.handi,
                                    ctx_.globals.kg);
  const std::string_view horseNo = horse.text(Horse::pastHorseNo, k);
  // A text comparison: a blank or "0" horse number makes the run absent.
  if (!(horseNo > std::string_view("0"))) return absentRun();

  const ResultsRecord* r = resultsOf(raceKey);
  if (!r) return runWithoutResults();

  using R = ResultsLayout;
  // The horse number selects this runner's elements in the results record.
  const std::int16_t h = vb::int16Of(horseNo);
  RunResults in;
  in.distance = r->text(R::distance);
  in.raceLevel = r->get(R::raceLevel);
  in.raceIndex = r->get(R::raceIndex);
  in.turfCourseIndex = r->get(R::turfCourseIndex);
  in.dirtCourseIndex = r->get(R::dirtCourseIndex);
  in.spIndex = r->get(R::spIndex, h);
  in.threeFIndex = r->get(R::threeFIndex, h);
  in.paceIndex = r->get(R::paceIndex, h);
  in.paceDayIndex = r->get(R::paceDayIndex, h);
  in.predictedValue1 = r->get(R::predictedValue1, h);
  in.predictedValue2 = r->get(R::predictedValue2, h);
  in.statsPlacing = r->text(R::statsPlacing, h);
  // The runnerLine290 field supplies the 3-digit time behind.
  in.timeBehind = r->text(R::runnerLine290, h);
  return runWithResults(in, a);
}

void RaceFigureSteps::pastRunFigures(int i, const RacehorseRecord& horse, std::string_view weightCarried,
                                     RaceCardDayRecord& day) {
  std::array<PastRunCells, 5> runs;
  for (int k = 1; k <= 5; ++k) {
    const PastRunCells c = pastRunCells(horse, k, weightCarried);
    // All five runs are written, including the -888 defaults of absent runs and runs without
    // results.
    day.set(Day::pastSpeedIndex, i, k, c.speedIndex);
    day.set(Day::pastPredicted, i, k, c.predicted);
    day.set(Day::pastMarkCode, i, k, c.markCode);
    day.set(Day::pastLast3FIndex, i, k, c.last3FIndex);
    day.set(Day::pastFirstHalfIndex, i, k, c.firstHalfIndex);
    day.set(Day::pastLevel, i, k, c.level);
    day.set(Day::pastRaceIndex, i, k, c.raceIndex);
    day.set(Day::pastInt7737, i, k, c.turfCourseIndex);
    day.set(Day::pastCourseIndex, i, k, c.dirtCourseIndex);
    day.setText(Day::pastTimeDiffIndex, i, k, c.timeDiff);
    day.set(Day::pastVunPoint, i, k, c.vunPoint);
    runs[static_cast<std::size_t>(k - 1)] = c;
  }
  // Stored for finishRace, which ranks the runners by these figures.
  own_(i) = deriveRunnerFigures(pastRunLists(runs));
  day.set(Day::vunPoint, i, own_(i).vunPoint);
}

// ---- the race ----

void RaceFigureSteps::finishRace(int n, RaceCardDayRecord& day) {
  // Ranks from the arrays filled by visitRunner; runners beyond n are not written.
  const RunnerRanks jockeyRanks = rankJockeys(jockeyRates_, n);
  const RunnerRanks horseRanks = rankHorses(horseRates_, n);
  const RaceRankings r = rankRunners(own_, n);
  for (int i = 1; i <= n; ++i) {
    day.set(Day::jockeyRank, i, jockeyRanks(i));
    day.set(Day::runnerInt2173, i, horseRanks(i));
    day.set(Day::spMark, i, r.spMark(i));
    day.set(Day::prevMark, i, r.prevMark(i));
    day.set(Day::runnerInt3901, i, r.levelMark(i));
    day.set(Day::vunMark, i, r.vunMark(i));
    day.set(Day::prevMark2, i, r.prevMark2(i));
    day.set(Day::spIndex, i, own_(i).sp);
    day.set(Day::prevValue, i, own_(i).bestOfLastTwo);
    day.set(Day::runnerInt3865, i, own_(i).level);
    day.set(Day::runningStyleValue, i, own_(i).runningStyle);
  }
  day.set(Day::raceLevel, r.raceLevel);
  // Only the per-race record cache is cleared; results files and database files stay open for the
  // next race.
  results_.clear();
}

void RaceFigureSteps::afterRaceWritten(RaceCardDayRecord& day) {
  // Resets cells 0..5 of all 18 runners regardless of how many ran.
  for (int i = 1; i <= 18; ++i)
    for (int k = 0; k <= 5; ++k) day.set(Day::weeksBetweenRuns, i, k, std::int16_t{0});
}

}  // namespace gallopex::figures
