#include "racecard_registration/register_race_cards.h"

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "context/message_boxes.h"
#include "registration/code_index.h"
#include "registration/registration_frame.h"
#include "racecard_registration/race_card_lines.h"
#include "racecard_registration/race_card_run_tables.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/figures/race_figure_steps.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/venue_slots.h"
#include "storage/file_scope.h"
#include "storage/name_moves.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/text.h"

namespace gallopex {

namespace {

// A stop of the run with its own message already shown (a date refusal,
// Cancel on the gap question, a runner without racehorse data).
struct CardStop {};

// The venue slot of each meeting of a delivery, by the day flag of its
// first race line: blank flags take slots 0, 1, 2, flag "1" slots 3, 4, 5.
class MeetingSlots {
 public:
  // The slot of a new meeting. A flag of no known kind is bad input; a
  // seventh meeting, or a slot taken twice, is error 9.
  int start(char flag) {
    int slot = 0;
    if (flag == ' ') {
      meetings_ = vb::i16(meetings_ + 1);
      slot = meetings_ - 1;
    } else if (flag == '1') {
      meetings_ = vb::i16(meetings_ + 1);
      flagOnes_ = vb::i16(flagOnes_ + 1);
      slot = flagOnes_ + 2;
    } else {
      throw DataError{std::string(kReasonLayout)};  // a meeting of no known kind has no slot
    }
    if (meetings_ > 6 || slot > 5) vb::raise(vb::kSubscript);
    // Two meetings in one slot would write over each other's races.
    if (used_[static_cast<std::size_t>(slot)]) vb::raise(vb::kSubscript);
    used_[static_cast<std::size_t>(slot)] = true;
    return slot;
  }
  std::int16_t meetings() const { return meetings_; }

 private:
  std::int16_t meetings_ = 0;
  std::int16_t flagOnes_ = 0;
  std::array<bool, 6> used_{};
};

class RaceCardRun {
 public:
  // writing: set once the delivery has passed its checks and its writing
  // starts.
  RaceCardRun(RegistrationFrame& frame, bool& writing)
      : frame_(frame), ctx_(frame.ctx()), figures_(ctx_), writing_(writing) {}

  void run() {
    const std::string lastResultsDate = ctx_.settings.read("EndDay", "");
    InputLines races = frame_.open("zep_den1.zd2");
    InputLines runners(frame_.workPath("zep_den2.zd2"), kCardRunnerLineBytes);
    if (races.lineCount() == 0) throw DataError{std::string(kReasonIncomplete)};
    // A delivery refused by its checks leaves the recent race days as they
    // were: they give way only when its writing starts.
    checkDelivery(races, runners, lastResultsDate);
    races.rewind();
    runners.rewind();
    writing_ = true;
    clearVenueSlots(ctx_);

    writeRaces(races, runners);
    finish();
  }

 private:
  // The race cards, the day's records and the runners' figures, race by
  // race. The paths they read and write are resolved once for the delivery.
  void writeRaces(InputLines& races, InputLines& runners) {
    const FileScope paths(FileScope::Keep::Paths);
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
      if (newMeeting) {
        slot_ = slots_.start(line->at(330));
        raceOrdinal_ = 1;
      } else if (++raceOrdinal_ > 12) {
        throw DataError{std::string(kReasonLayout)};  // into the next slot's records
      }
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
  }

  // Every check of the delivery before anything of it is written, in line
  // order as the writing would meet them: the lines, each meeting's date
  // (with its boxes) and slot, the race ordinals and runner counts, and a
  // racehorse record for every runner.
  void checkDelivery(InputLines& races, InputLines& runners, const std::string& lastResultsDate) {
    std::int16_t lines = 0;
    MeetingSlots slots;
    int ordinal = 0;
    bool gapAccepted = false;
    std::string previousMeetingKey;
    while (const auto line = races.next()) {
      lines = vb::i16(lines + 1);
      if (lines > 96) vb::raise(vb::kSubscript);
      validateRaceLine(*line);
      const std::string meetingKey(line->substr(0, 10));
      if (meetingKey != previousMeetingKey) {
        const bool firstMeeting = slots.meetings() == 0;
        switch (checkMeetingDate(ctx_, lastResultsDate, line->substr(12, 8), firstMeeting, gapAccepted)) {
          case DateCheck::Accepted: break;
          case DateCheck::Refused:
          case DateCheck::Cancelled: throw CardStop{};
        }
        slots.start(line->at(330));
        ordinal = 1;
      } else if (++ordinal > 12) {
        throw DataError{std::string(kReasonLayout)};
      }
      previousMeetingKey = meetingKey;
      const std::int16_t n = vb::int16Of(text::mid(*line, 337, 2));
      if (n < 1 || n > 18) vb::raise(vb::kSubscript);
      const std::string_view raceKey = line->substr(0, 12);
      for (int r = 1; r <= n; ++r) {
        const auto runner = runners.next();
        if (!runner) vb::raise(vb::kPastEnd);  // the runner file ends early
        validateRunnerLine(*runner, raceKey);
        if (!hasRacehorse(text::mid(*runner, 26, 7))) {
          ctx_.ui.message(figures::noRacehorseBox());
          throw CardStop{};
        }
      }
    }
  }

  // Whether the racehorse index holds the horse (its prefix's index file
  // opened once for the checks).
  bool hasRacehorse(std::string_view horseId) {
    const std::string prefix(horseId.substr(0, 2));
    auto at = racehorseIndexes_.find(prefix);
    if (at == racehorseIndexes_.end()) {
      const auto path = racehorseIndexPath(ctx_.folder, prefix);
      std::optional<RecordFile> index;
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) index.emplace(RecordFile::openForReading(path, kCodeIndexEntryBytes));
      at = racehorseIndexes_.emplace(prefix, std::move(index)).first;
    }
    return at->second && readIndexEntry(*at->second, vb::int32Of(horseId.substr(2, 5))) > 0;
  }

  void presentMeeting(std::string_view line, const std::string& meetingKey) {
    gallopex::presentMeeting(ctx_, slot_, recentCardEntry(line, tables_.dayKey),
                             venueButtonName(meetingKey.substr(0, 2)));
    day_.setText(RaceCardDayLayout::meetingLabel, text::utf8ToSjis(meetingLabel(meetingKey)));
  }

  void finish() {
    const std::string& dayKey = tables_.dayKey;
    // The horses of the day come from the racehorse delivery registered
    // last; race cards alone may have none, and the day then has no
    // horse file of its own. The day's files take their names together.
    const auto dayHorses = dayHorseFilePath(ctx_.folder, dayKey);
    const auto pending = pendingDayHorseFilePath(ctx_.folder);
    moveFiles({{pendingRaceDayFilePath(ctx_.folder), raceDayFilePath(ctx_.folder, dayKey)},
               std::filesystem::exists(pending) ? NameMove{pending, dayHorses} : NameMove{dayHorses, {}}});
    frame_.succeed(dayKey.substr(0, 4));
  }

  RegistrationFrame& frame_;
  AppContext& ctx_;
  RaceCardRunTables tables_;
  figures::RaceFigureSteps figures_;
  bool& writing_;
  MeetingSlots slots_;
  std::map<std::string, std::optional<RecordFile>> racehorseIndexes_;
  RaceCardRecord card_;
  RaceCardDayRecord day_;
  RacehorseRecord horse_;
  std::int16_t lineNumber_ = 0;
  std::int16_t runnerNumber_ = 0;
  int slot_ = 0;
  int raceOrdinal_ = 0;
};

}  // namespace

void registerRaceCards(AppContext& ctx, const std::filesystem::path& archive) {
  // A data.dbf left by a stopped run must not mix into this day.
  const auto pendingDay = pendingRaceDayFilePath(ctx.folder);
  const auto removePendingDay = [&] {
    // What cannot be removed fails the writing with its own error.
    try {
      removeFile(pendingDay);
    } catch (const vb::Error&) {
    }
  };
  removePendingDay();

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
  bool writing = false;
  guarded([&] {
    try {
      RaceCardRun(frame, writing).run();
      done = true;
    } catch (const DataError& e) {
      frame.dataErrorExit(e.reason);
    } catch (const CardStop&) {
      frame.stopExit();
    }
  });
  if (!done) {
    // A run that stops while writing leaves no recent race days.
    if (writing) guarded([&] { clearVenueSlots(ctx); });
    removePendingDay();
  }
}

}  // namespace gallopex
