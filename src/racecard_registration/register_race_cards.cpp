#include "racecard_registration/register_race_cards.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "context/message_boxes.h"
#include "registration/registration_frame.h"
#include "racecard_registration/race_card_lines.h"
#include "racecard_registration/race_card_run_tables.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/figures/race_figure_steps.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/venue_slots.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace gallopex {

namespace {

// A stop of the run with its own message already shown (a date refusal,
// Cancel on the gap question, a runner without racehorse data).
struct CardStop {};

class RaceCardRun {
 public:
  explicit RaceCardRun(RegistrationFrame& frame) : frame_(frame), ctx_(frame.ctx()), figures_(ctx_) {}

  void run() {
    const std::string lastResultsDate = ctx_.settings.read("EndDay", "");
    InputLines races = frame_.open("zep_den1.zd2");
    InputLines runners(frame_.workPath("zep_den2.zd2"), kCardRunnerLineBytes);
    clearVenueSlots(ctx_);
    if (races.lineCount() == 0) throw DataError{std::string(kReasonIncomplete)};

    std::optional<RecordFile> dayFile;
    dayFile.emplace(RecordFile::openForWriting(pendingRaceDayFilePath(ctx_.folder), RaceCardDayRecord::kSize));
    std::string previousMeetingKey;
    while (const auto line = frame_.nextLine(races)) {
      lineNumber_ = vb::i16(lineNumber_ + 1);
      if (lineNumber_ > 96) vb::raise(vb::kSubscript);
      validateRaceLine(*line);
      const std::string meetingKey(line->substr(0, 10));
      const bool newMeeting = meetingKey != previousMeetingKey;
      previousMeetingKey = meetingKey;
      if (newMeeting) startMeeting(*line, lastResultsDate);
      else if (++raceOrdinal_ > 12) throw DataError{std::string(kReasonLayout)};  // into the next slot's records
      const std::int16_t n = vb::int16Of(text::mid(*line, 337, 2));
      if (n < 1 || n > 18) vb::raise(vb::kSubscript);

      // The race card of the meeting, with its runners.
      fillRaceCardRace(card_, *line);
      const std::string raceKey(line->substr(0, 12));
      for (int r = 1; r <= n; ++r) {
        const auto runner = runners.next();
        if (!runner) vb::raise(vb::kPastEnd);  // the runner file ends early
        validateRunnerLine(*runner, raceKey);
        fillRaceCardRunner(card_, r, *runner);
        auto& entry = tables_.runners(lineNumber_, r);
        entry.jockeyCode = text::mid(*runner, 152, 5);
        entry.horseId = text::mid(*runner, 26, 7);
        entry.weightCarried = text::mid(*runner, 149, 3);
        runnerNumber_ = vb::i16(runnerNumber_ + 1);
        fillDayRunnerCodes(day_, r, *runner, runnerNumber_);
      }
      RecordFile::openForWriting(raceCardFilePath(ctx_.folder, meetingKey), RaceCardRecord::kSize).write(raceOrdinal_, card_);

      fillDayHeader(day_, *line);
      tables_.raceKeys(lineNumber_) = raceKey;
      tables_.runnerCounts(lineNumber_) = n;
      if (lineNumber_ == 1) tables_.dayKey = std::string(line->substr(12, 8));
      if (newMeeting) presentMeeting(*line, meetingKey);

      // The runners' figures; every runner needs its racehorse record.
      for (int r = 1; r <= n; ++r) {
        const auto& entry = tables_.runners(lineNumber_, r);
        if (!figures_.visitRunner(r, {entry.jockeyCode, entry.horseId, entry.weightCarried, card_.text(RaceCardLayout::jockeyName, r)},
                                  tables_.dayKey, horse_, day_)) {
          ctx_.ui.message(figures::noRacehorseBox());
          throw CardStop{};
        }
      }
      figures_.finishRace(n, day_);

      dayFile->write(dayRecordNumber(slot_, raceOrdinal_), day_);
      figures::RaceFigureSteps::afterRaceWritten(day_);
    }
    dayFile.reset();
    finish();
  }

 private:
  void startMeeting(std::string_view line, const std::string& lastResultsDate) {
    const bool firstMeeting = meetingCount_ == 0;
    switch (checkMeetingDate(ctx_, lastResultsDate, line.substr(12, 8), firstMeeting, gapAccepted_)) {
      case DateCheck::Accepted: break;
      case DateCheck::Refused:
      case DateCheck::Cancelled: throw CardStop{};
    }
    const char flag = line[330];
    if (flag == ' ') {
      meetingCount_ = vb::i16(meetingCount_ + 1);
      slot_ = meetingCount_ - 1;
    } else if (flag == '1') {
      meetingCount_ = vb::i16(meetingCount_ + 1);
      flagOneCount_ = vb::i16(flagOneCount_ + 1);
      slot_ = flagOneCount_ + 2;
    } else {
      throw DataError{std::string(kReasonLayout)};  // a meeting of no known kind has no slot
    }
    if (meetingCount_ > 6 || slot_ > 5) vb::raise(vb::kSubscript);
    // Two meetings in one slot would write over each other's races.
    if (usedSlots_[static_cast<std::size_t>(slot_)]) vb::raise(vb::kSubscript);
    usedSlots_[static_cast<std::size_t>(slot_)] = true;
    raceOrdinal_ = 1;
  }

  void presentMeeting(std::string_view line, const std::string& meetingKey) {
    gallopex::presentMeeting(ctx_, slot_, recentCardEntry(line, tables_.dayKey),
                             venueButtonName(meetingKey.substr(0, 2)));
    day_.setText(RaceCardDayLayout::meetingLabel, text::utf8ToSjis(meetingLabel(meetingKey)));
  }

  void finish() {
    const std::string& dayKey = tables_.dayKey;
    replaceFile(pendingRaceDayFilePath(ctx_.folder), raceDayFilePath(ctx_.folder, dayKey));
    // The horses of the day come from the racehorse delivery registered
    // last; race cards alone may have none, and the day then has no
    // horse file of its own.
    std::error_code ec;
    std::filesystem::remove(dayHorseFilePath(ctx_.folder, dayKey), ec);
    const auto pending = pendingDayHorseFilePath(ctx_.folder);
    if (std::filesystem::exists(pending)) replaceFile(pending, dayHorseFilePath(ctx_.folder, dayKey));
    frame_.succeed(dayKey.substr(0, 4));
  }

  RegistrationFrame& frame_;
  AppContext& ctx_;
  RaceCardRunTables tables_;
  figures::RaceFigureSteps figures_;
  RaceCardRecord card_;
  RaceCardDayRecord day_;
  RacehorseRecord horse_;
  std::int16_t lineNumber_ = 0;
  std::int16_t meetingCount_ = 0;
  std::int16_t flagOneCount_ = 0;
  std::int16_t runnerNumber_ = 0;
  int slot_ = 0;
  int raceOrdinal_ = 0;
  bool gapAccepted_ = false;
  std::array<bool, 6> usedSlots_{};
};

}  // namespace

void registerRaceCards(AppContext& ctx, const std::filesystem::path& archive) {
  // A data.dbf left by a stopped run must not mix into this day.
  const auto pendingDay = pendingRaceDayFilePath(ctx.folder);
  std::error_code ec;
  std::filesystem::remove(pendingDay, ec);

  RegistrationFrame frame(ctx, {"出馬表データを登録中　：", "出馬表", kCardRaceLineBytes, WithoutBackup::Delete},
                          archive);
  frame.addWorkFile("zep_den1.zd2");
  frame.addWorkFile("zep_den2.zd2");
  const auto errorBox = [&](int number) {
    // The error number alone; the archive and the work files stay for the intake.
    ctx.ui.message({std::to_string(number), "エラー", MessageIcon::Exclamation, MessageButtons::Ok, 1});
    frame.clearProgress();
  };
  // Runs one step of the run or of its stop; a failure in it ends the run
  // through the error box.
  const auto guarded = [&](const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const vb::Error& e) {
      errorBox(e.number());
    } catch (const std::exception&) {
      errorBox(vb::kDeviceIo);
    }
    return false;
  };
  bool done = false;
  guarded([&] {
    try {
      RaceCardRun(frame).run();
      done = true;
    } catch (const DataError& e) {
      frame.dataErrorExit(e.reason);
    } catch (const CardStop&) {
      frame.stopExit();
    }
  });
  if (!done) {
    guarded([&] { clearVenueSlots(ctx); });
    std::filesystem::remove(pendingDay, ec);
  }
}

}  // namespace gallopex
