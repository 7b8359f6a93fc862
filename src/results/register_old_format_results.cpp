#include "results/register_old_format_results.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "context/message_boxes.h"
#include "registration/pass_recovery.h"
#include "registration/registration_frame.h"
#include "results/base_times.h"
#include "results/date_gap_check.h"
#include "results/old_format_day_groups.h"
#include "results/old_format_line.h"
#include "results/results_index_pass.h"
#include "results/results_run.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

constexpr std::string_view kWorkFile = "zep_sei.dat";
// The long-gap warning of this format.
constexpr std::string_view kGapWarning =
    "このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀから６日以上の間隔があります。\r"
    "このまま処理を続けると、この間のﾃﾞｰﾀが欠落してしまいます。\r"
    "（悪天候による開催の延期、正月の不定期開催等の場合は問題ありません。）\r"
    "このまま続ける場合は[OK]を、中止する場合は[キャンセル]を押してください。";

// The run stops where it stands: the archive goes to Err-BackUp/.
struct StopRun {};

// The run's tables: those of the current format, which the old lines are
// kept in the shape of, and two of the old format's own.
struct OldFormatRunTables : ResultsRunTables {
  // Line byte 102 of each race (the results record's raceLine378): the
  // race's group for the day values.
  vb::Array<std::string, 1, kRunRaces> raceGroupCodes;
  // Race date of each course-day, "yyyy/mm/dd".
  vb::Array<std::string, 1, kRunCourseDays> courseDayDates;
};

class OldFormatRegistration {
 public:
  explicit OldFormatRegistration(RegistrationFrame& frame) : frame_(frame), ctx_(frame.ctx()) {}

  void execute(const BaseTimeRecord& baseTimes) {
    // A pass cut short is undone before "EndDay" is read.
    playBackInterruptedPass(ctx_);
    lastResultsDate_ = ctx_.settings.read("EndDay", "");
    InputLines input = frame_.open(kWorkFile);
    std::string previousKey;
    std::int16_t n = 0;
    while (auto line = frame_.nextLine(input)) {
      n = vb::i16(n + 1);
      if (n > kRunRaces) vb::raise(vb::kSubscript, "more race lines than one run holds");
      if (!oldFormatLineNamesAreSound(*line)) throw DataError{std::string(kReasonLayout)};
      const std::string_view key = text::mid(*line, 1, 10);
      if (key == previousKey) {
        run_.addRaceToCourseDay();
      } else {
        if (run_.courseDayCount == kRunCourseDays) vb::raise(vb::kSubscript, "more course-days than one run holds");
        const std::string date = oldFormatRaceDate(*line);
        dateWindow(date, key);
        run_.startCourseDay(key, n);
        run_.courseDayDates(run_.courseDayCount) = date;
      }
      previousKey = std::string(key);
      const ResultsRecord record = writeRecord(*line);
      keepRace(n, *line, record);
    }

    if (updateOnly_) throw StopRun{};

    // Where the old format differs in the pass: the races that give a
    // course-day its day values are grouped by their group codes. Every
    // course-day's date is stored once it has its indices.
    OldFormatDayGrouping grouping(run_.raceGroupCodes);
    runResultsIndexPass(ctx_, run_, baseTimes, grouping, run_.courseDayDates);
    frame_.succeed(run_.raceCount > 0 ? text::mid(run_.raceKeys(1), 3, 4) : std::string_view{});
  }

 private:
  // The date check of a course-day's first line against the last registered
  // results date. Later course-days of the run are dated from an accepted
  // date at once; it is stored only when its course-day has been through
  // the pass.
  void dateWindow(const std::string& date, std::string_view meetingKey) {
    std::error_code ec;
    const bool firstDayOnFile =
        run_.courseDayCount == 0 && std::filesystem::exists(resultsFilePath(ctx_.folder, meetingKey), ec);
    switch (checkCourseDayDate(ctx_.ui, lastResultsDate_, date, firstDayOnFile, kGapWarning)) {
      case DateCheck::Accepted:
        lastResultsDate_ = date;
        break;
      case DateCheck::SameDay:
        break;
      case DateCheck::UpdateOnly:
        updateOnly_ = true;
        break;
      case DateCheck::Refused:
      case DateCheck::Cancelled:
        throw StopRun{};
    }
  }

  // Writes the line's record at its race number. The computed members keep
  // what the file holds for that race (zeros for a new record) until the
  // pass sets them.
  ResultsRecord writeRecord(std::string_view line) {
    auto file = RecordFile::openForWriting(resultsFilePath(ctx_.folder, text::mid(line, 1, 10)), ResultsRecord::kSize);
    const std::int32_t raceNo = vb::int16Of(text::mid(line, 11, 2));
    ResultsRecord record;
    file.read(raceNo, record);
    fillFromOldFormatLine(record, line);
    file.write(raceNo, record);
    file.close();
    return record;
  }

  // The race's entries in the run tables, in the current format's shape,
  // taken from the record just written, and its group code.
  void keepRace(std::int16_t n, std::string_view line, const ResultsRecord& record) {
    run_.keepRace(n, record.span(0, ResultsLayout::raceBytes));
    for (int i = 1; i <= kRaceRunners; ++i) run_.runnerStrings(n, i) = resultsRunnerTextOf(record, i);
    run_.raceGroupCodes(n) = std::string(text::mid(line, 102, 1));
  }

  RegistrationFrame& frame_;
  AppContext& ctx_;
  std::string lastResultsDate_;
  // A Yes to a question: the records are written, the pass does not run.
  bool updateOnly_ = false;
  OldFormatRunTables run_;
};

}  // namespace

void registerOldFormatResults(AppContext& ctx, const std::filesystem::path& archive) {
  RegistrationFrame frame(ctx, resultsRegistrationKind(kOldResultsLineBytes), archive);
  frame.addWorkFile(kWorkFile);

  // Without the base-time table nothing is read or written.
  const auto baseTimes = baseTimesForRegistration(frame);
  if (!baseTimes) return;
  // The tables are large; they live on the heap for the run.
  auto registration = std::make_unique<OldFormatRegistration>(frame);
  frame.run([&] {
    try {
      registration->execute(*baseTimes);
    } catch (const StopRun&) {
      // A No, a Cancel or an update only: what was written stays, the
      // archive goes to Err-BackUp/ without a box.
      frame.stopExit();
    }
  });
}

}  // namespace gallopex
