#include "results/results_run.h"

#include <optional>

#include "context/message_boxes.h"
#include "registration/input_checks.h"
#include "registration/pass_recovery.h"
#include "results/date_gap_check.h"
#include "results/day_track_values.h"
#include "results/results_index_pass.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

using L = ResultsLayout;

// The long-gap warning of this format.
constexpr std::string_view kGapWarning =
    "このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀから６日以上の間隔があります。\r"
    "このまま処理を続けると、この間のﾃﾞｰﾀが欠落してしまいます。\r"
    "（悪天候・ストによる開催の延期、正月の不定期開催等の場合は問題ありません。）\r"
    "このまま続ける場合は[OK]を、中止する場合は[Cancel]を押してください。";

bool isRaceKey(std::string_view key) {
  if (key.size() != 12) return false;
  for (const char c : key)
    if (c < '0' || c > '9') return false;
  return key.substr(10) != "00";
}

// The race date of a line as "yyyy/mm/dd".
std::string raceDateOf(std::string_view raceLine) {
  return text::slashedDate(text::mid(raceLine, 13, 8));
}

// The races of a meeting come one after another: its results file, once
// written, stays open for the next ones.
struct MeetingFile {
  std::string key;
  std::optional<RecordFile> file;
};

class Run {
 public:
  Run(RegistrationFrame& frame, const BaseTimeRecord& baseTimes)
      : frame_(frame), ctx_(frame.ctx()), baseTimes_(baseTimes), t_(std::make_unique<ResultsRunTables>()) {}

  ResultsRunEnd run();

 private:
  // Reading.
  // The races and their runners, each race registered as it is read; false
  // when the run stops at a course-day.
  bool registerRaces(InputLines& raceLines, InputLines& runnerLines);
  // The date check and the tables of a line that starts a course-day;
  // false when the run stops there.
  bool startCourseDay(std::string_view raceLine, std::int16_t ordinal);
  void registerRace(std::string_view raceLine, std::int16_t ordinal, InputLines& runnerLines, MeetingFile& meeting);

  RegistrationFrame& frame_;
  AppContext& ctx_;
  const BaseTimeRecord& baseTimes_;
  std::unique_ptr<ResultsRunTables> t_;
  std::string lastResultsDate_;
  // A Yes to a question: the records are written, the pass does not run.
  bool updateOnly_ = false;
  // The date each course-day was accepted at; empty when it was not.
  vb::Array<std::string, 1, kRunCourseDays> acceptedDate_;
  ResultsRecord record_;
};

ResultsRunEnd Run::run() {
  // A pass cut short is undone before "EndDay" is read.
  playBackInterruptedPass(ctx_);
  lastResultsDate_ = ctx_.settings.read("EndDay");
  InputLines raceLines = frame_.open(kResultsRaceFile);
  InputLines runnerLines(frame_.workPath(kResultsRunnerFile), kResultsRunnerLineBytes);

  if (!registerRaces(raceLines, runnerLines)) {
    frame_.stopExit();
    return ResultsRunEnd::Stopped;
  }
  if (updateOnly_) {
    frame_.stopExit();
    return ResultsRunEnd::UpdatedOnly;
  }
  // The day values come from every race of class code 4 or more; only the
  // dates of accepted course-days are stored.
  UpperClassDayGrouping grouping;
  runResultsIndexPass(ctx_, *t_, baseTimes_, grouping, acceptedDate_);
  frame_.succeed(t_->resultsYear);
  return ResultsRunEnd::Indexed;
}

bool Run::registerRaces(InputLines& raceLines, InputLines& runnerLines) {
  // Each course-day's results file is looked up once.
  FileScope paths(FileScope::Keep::Paths);
  MeetingFile meeting;
  std::int16_t ordinal = 0;
  std::string previousKey;
  while (const auto line = frame_.nextLine(raceLines)) {
    ordinal = vb::i16(ordinal + 1);
    // The race key names a file and a record: ten digits and a race number from 01.
    if (!isRaceKey(text::mid(*line, 1, 12))) throw DataError{std::string(kReasonLayout)};
    // Every line's race date is a real date, not only a course-day's first.
    if (!isDayKey(text::mid(*line, 13, 8))) throw DataError{std::string(kReasonLayout)};
    const std::string_view key = text::mid(*line, 1, 10);
    if (key != previousKey) {
      if (!startCourseDay(*line, ordinal)) return false;
    } else {
      t_->addRaceToCourseDay();
    }
    previousKey = std::string(key);
    registerRace(*line, ordinal, runnerLines, meeting);
  }
  return true;
}

bool Run::startCourseDay(std::string_view raceLine, std::int16_t ordinal) {
  const std::string date = raceDateOf(raceLine);
  std::error_code ec;
  const bool firstDayOnFile = t_->courseDayCount == 0 &&
                              std::filesystem::exists(resultsFilePath(ctx_.folder, text::mid(raceLine, 1, 10)), ec);
  const DateCheck check = checkCourseDayDate(ctx_.ui, lastResultsDate_, date, firstDayOnFile, kGapWarning);
  // A Cancel stops before the course-day is counted, a No right after.
  if (check == DateCheck::Cancelled) return false;
  if (check == DateCheck::UpdateOnly) updateOnly_ = true;
  t_->startCourseDay(text::mid(raceLine, 1, 10), ordinal);
  // "EndDay" is stored once the course-day has its indices; the run's own
  // last date moves on now.
  if (check == DateCheck::Accepted) {
    acceptedDate_(t_->courseDayCount) = date;
    lastResultsDate_ = date;
  }
  return check != DateCheck::Refused;
}

void Run::registerRace(std::string_view raceLine, std::int16_t ordinal, InputLines& runnerLines,
                       MeetingFile& meeting) {
  const std::int16_t n = vb::int16Of(text::mid(raceLine, 366, 2));
  const std::string_view raceKey = text::mid(raceLine, 1, 12);
  const std::int32_t recordNumber = vb::int16Of(text::mid(raceLine, 11, 2));

  const std::string_view meetingKey = text::mid(raceLine, 1, 10);
  if (meeting.key != meetingKey) meeting = {std::string(meetingKey), std::nullopt};
  const auto path = resultsFilePath(ctx_.folder, meetingKey);
  // A race registered again keeps the computed members it had until the
  // pass sets them anew; a new race starts from zeros.
  std::string computed(static_cast<std::size_t>(kResultsComputedBytes), '\0');
  std::error_code ec;
  if (recordNumber >= 1 &&
      (meeting.file ? meeting.file->read(recordNumber, record_)
                    : std::filesystem::exists(path, ec) &&
                          RecordFile::openForReading(path, L::size).read(recordNumber, record_)))
    computed = record_.span(kResultsComputedOffset, kResultsComputedBytes);
  cutResultsRace(record_, raceLine);
  record_.setSpan(kResultsComputedOffset, computed);

  for (int i = 1; i <= n; ++i) {
    const auto runnerLine = runnerLines.next();
    if (!runnerLine) vb::raise(vb::kPastEnd, std::string(kResultsRunnerFile));
    if (text::mid(*runnerLine, 1, 12) != raceKey) throw DataError{std::string(kReasonLayout)};
    cutResultsRunner(record_, i, *runnerLine);
    t_->runnerStrings(ordinal, i) = std::string(text::mid(*runnerLine, 23, 450));
  }
  // The file is created only once the race is whole: refused input leaves
  // no results file that a later archive would take for registered.
  if (!meeting.file) meeting.file = RecordFile::openForWriting(path, L::size);
  meeting.file->write(recordNumber, record_);

  t_->keepRace(ordinal, raceLine);
}

}  // namespace

std::filesystem::path resultsFilePath(const ProgramFolder& folder, std::string_view meetingKey) {
  return folder / ("database\\sei_data\\" + std::string(meetingKey) + ".dbf");
}

void cutResultsRace(ResultsRecord& record, std::string_view raceLine) {
  record.setSpan(0, raceLine.substr(0, L::raceBytes));
  // Runner elements the race does not use hold blanks.
  record.setSpan(L::raceBytes, std::string(static_cast<std::size_t>(kResultsComputedOffset - L::raceBytes), ' '));
}

void cutResultsRunner(ResultsRecord& record, int runner, std::string_view runnerLine) {
  int pos = 1;
  for (const TextField& member : kResultsRunnerMembers) {
    record.setSpan(member.at(1, runner), text::mid(runnerLine, pos, member.width));
    pos += member.width;
  }
}

ResultsRunEnd runResultsRegistration(RegistrationFrame& frame, const BaseTimeRecord& baseTimes) {
  Run run(frame, baseTimes);
  return run.run();
}

}  // namespace gallopex
