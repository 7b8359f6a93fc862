/*
 * Reads the racehorse record behind each runner row. It comes either from the day's horse file by
 * the runner's day record number, or from the master racehorse file through a code index chosen by
 * the first two characters of the HorseId. RunnerRacehorseReader keeps the paths and opened files
 * so that later reads reuse them. RunnerRacehorses calls it for runners 1..n up front, keeps each
 * result or exception, and hands out references afterwards. Its buffer vector moves in from a
 * thread-local spare at construction and goes back at destruction.
 */
#include "racecard/contents/racehorse_source.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "racecard/contents/card_texts.h"
#include "racecard_registration/racehorse_files.h"
#include "registration/code_index.h"
#include "registration/input_checks.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::card {

namespace {

using D = RaceCardDayLayout;

}  // namespace

std::string dayHorseFileDate(std::string_view raceDate, std::string_view dayFlag) {
  if (dayFlag != "1") return std::string(raceDate);
  // Subtracting one day through sys_days handles month and year ends: the first of a month gives
  // the last day of the month before.
  if (!vb::isValidDate(raceDate)) vb::raise(vb::kTypeMismatch);
  using namespace std::chrono;
  const auto digits = [&](int pos, int len) { return std::stoi(std::string(text::mid(raceDate, pos, len))); };
  const year_month_day race{year{digits(1, 4)}, month{static_cast<unsigned>(digits(5, 2))},
                            day{static_cast<unsigned>(digits(7, 2))}};
  const year_month_day before{sys_days{race} - days{1}};
  return text::zeroPadded(static_cast<int>(before.year()), 4) +
         text::zeroPadded(static_cast<unsigned>(before.month()), 2) +
         text::zeroPadded(static_cast<unsigned>(before.day()), 2);
}

std::filesystem::path runnerDayHorseFile(const ProgramFolder& folder, const RaceCardDayRecord& day) {
  return dayHorseFilePath(folder, dayHorseFileDate(day.text(D::raceDate), day.text(D::dayFlag)));
}

RunnerRacehorseReader::RunnerRacehorseReader(const ProgramFolder& folder, const RaceCardDayRecord& day)
    : folder_(folder), day_(day) {}

bool RunnerRacehorseReader::read(CardSource source, int i, RacehorseRecord& into) {
  return source == CardSource::DayHorseFile ? readDayCopy(i, into) : readMaster(i, into);
}

bool RunnerRacehorseReader::readRecord(std::optional<RecordFile>& file, const std::filesystem::path& path,
                                       std::int32_t number, RacehorseRecord& into) {
  if (!file) {
    if (!fileExists(path)) return false;
    // Opened only once the file is known to exist; later calls reuse the open file held in the
    // optional.
    file = RecordFile::openForReading(path, RacehorseRecord::kSize);
  }
  return file->read(number, into);
}

bool RunnerRacehorseReader::readDayCopy(int i, RacehorseRecord& into) {
  if (!dayPath_) dayPath_ = runnerDayHorseFile(folder_, day_);
  // The existence check comes before the record number check, so a missing file returns false
  // rather than raising.
  if (!dayFile_ && !fileExists(*dayPath_)) return false;
  const std::int16_t number = day_.get(D::dayHorseRecordNo, i);
  if (number < 1) vb::raise(vb::kBadRecordNumber);
  return readRecord(dayFile_, *dayPath_, number, into);
}

std::optional<std::int32_t> RunnerRacehorseReader::masterRecordNumber(int i) {
  const std::string_view horseId = day_.text(D::horseId, i);
  const std::string_view prefix = text::mid(horseId, 1, 2);
  auto index =
      std::find_if(indexFiles_.begin(), indexFiles_.end(), [&](const IndexFile& f) { return f.prefix == prefix; });
  if (index == indexFiles_.end()) {
    // A prefix with a folder separator or a dot could name another file.
    if (!isHorseIdPrefix(prefix)) return std::nullopt;
    index = indexFiles_.insert(indexFiles_.end(), {std::string(prefix), racehorseIndexPath(folder_, prefix), {}});
  }
  if (!index->file && !fileExists(index->path)) return std::nullopt;
  const std::int32_t code = vb::int32Of(text::mid(horseId, 3, 5));
  // The five characters after the prefix are the code, one index entry each; a code outside the
  // table raises before the index file is opened.
  if (code < 0 || code >= kCodeIndexEntries) vb::raise(vb::kBadRecordNumber);
  if (!index->file) index->file = RecordFile::openForReading(index->path, kCodeIndexEntryBytes);
  return readIndexEntry(*index->file, code);
}

bool RunnerRacehorseReader::readMaster(int i, RacehorseRecord& into) {
  const std::optional<std::int32_t> entry = masterRecordNumber(i);
  if (!entry || *entry < 1) return false;
  if (!racehorsePath_) racehorsePath_ = racehorseFilePath(folder_);
  return readRecord(racehorseFile_, *racehorsePath_, *entry, into);
}

std::optional<RacehorseRecord> readRunnerRacehorse(const ProgramFolder& folder, CardSource source,
                                                   const RaceCardDayRecord& day, int i) {
  std::optional<RacehorseRecord> record(std::in_place);
  if (!RunnerRacehorseReader(folder, day).read(source, i, *record)) return std::nullopt;
  return record;
}

std::vector<RunnerRacehorses::ReadAhead>& RunnerRacehorses::spareAhead() {
  thread_local std::vector<ReadAhead> spare;
  return spare;
}

RunnerRacehorses::RunnerRacehorses(const ProgramFolder& folder, CardSource source, const RaceCardDayRecord& day)
    : reader_(folder, day), source_(source), ahead_(std::move(spareAhead())) {
  // Leaves the moved-from spare empty, so another card built on this thread while this one lives
  // starts with no buffers.
  spareAhead().clear();
}

// Gives the buffers back, so the next card on this thread reuses records already allocated.
RunnerRacehorses::~RunnerRacehorses() { spareAhead() = std::move(ahead_); }

const std::optional<RacehorseRecord>& RunnerRacehorses::read(int i) const {
  if (i < 1 || i > aheadCount_) return none_;
  const ReadAhead& a = ahead_[static_cast<std::size_t>(i - 1)];
  if (a.error) std::rethrow_exception(a.error);
  return a.found ? a.record : none_;
}

void RunnerRacehorses::readAhead(int n) {
  // Reset first, so if growing the buffers throws, read treats every runner as not read ahead.
  aheadCount_ = 0;
  if (n < 1) return;
  // The vector only grows; a card with fewer runners leaves the extra buffers for later cards.
  if (ahead_.size() < static_cast<std::size_t>(n)) ahead_.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    ReadAhead& a = ahead_[static_cast<std::size_t>(i - 1)];
    a.error = nullptr;
    if (!a.record) a.record.emplace();
    try {
      a.found = reader_.read(source_, i, *a.record);
    } catch (...) {
      a.found = false;
      a.error = std::current_exception();
    }
  }
  aheadCount_ = n;
}

std::string memoText(const RacehorseRecord& horse) {
  const std::string_view memo = horse.text(RacehorseLayout::memo);
  // Most memos are blank: compared whole against blanks.
  static const std::string blank(static_cast<std::size_t>(RacehorseLayout::memo.width), ' ');
  // A memo equal to a prefix of the blank string, including an empty memo, counts as blank.
  if (memo.size() <= blank.size() && memo == std::string_view(blank).substr(0, memo.size())) return {};
  const std::string m = utf8(memo);
  return text::utf8Mid(m, 1, 9) + "\n" + text::utf8Mid(m, 10, 9);
}

}  // namespace gallopex::card
