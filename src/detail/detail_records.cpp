#include "detail/detail_records.h"

#include <filesystem>
#include <string>

#include "racecard_registration/race_day_file.h"
#include "registration/code_index.h"
#include "registration/input_checks.h"
#include "storage/master_files.h"
#include "storage/record_file.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

namespace {

using D = RaceCardDayLayout;
using C = RaceCardLayout;

// Record n of a record file, when the file holds it.
template <class Layout>
std::optional<Record<Layout>> recordIfPresent(const std::filesystem::path& path, std::int32_t n) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  Record<Layout> record;
  if (!RecordFile::openForReading(path, Record<Layout>::kSize).read(n, record)) return std::nullopt;
  return record;
}

// The entry of a code in an index; the code (a callable, as it may fail
// to read as a number) is taken only once the index is known to exist.
template <class Code>
std::optional<std::int32_t> indexEntry(const std::filesystem::path& index, Code&& code) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(index, ec)) return std::nullopt;
  return readIndexEntry(index, code());
}

}  // namespace

std::optional<RaceCardDayRecord> shownRaceDayRecord(const ProgramFolder& folder, const RaceCardStateCells& cells) {
  const std::int16_t slot = vb::int16Of(cells.venueSlot);
  const std::int16_t race = vb::int16Of(cells.raceIndex);
  if (race >= 12 || !isDayKey(cells.dayKey)) return std::nullopt;
  const std::int16_t n = vb::i16(vb::i16(slot * 12) + race + 1);
  return recordIfPresent<D>(raceDayFilePath(folder, cells.dayKey), n);
}

std::optional<std::int32_t> jockeyIndexEntry(const ProgramFolder& folder, std::string_view code) {
  return indexEntry(jockeyIndexPath(folder), [&] { return vb::int32Of(code); });
}

std::optional<std::int32_t> trainerIndexEntry(const ProgramFolder& folder, std::string_view code) {
  return indexEntry(trainerIndexPath(folder), [&] { return vb::int32Of(code); });
}

std::optional<std::int32_t> trainerIndexEntry(const ProgramFolder& folder, std::int32_t code) {
  return indexEntry(trainerIndexPath(folder), [&] { return code; });
}

std::optional<JockeyRecord> jockeyRecord(const ProgramFolder& folder, std::int32_t entry) {
  if (entry <= 0) return std::nullopt;
  return recordIfPresent<JockeyLayout>(jockeyFilePath(folder), entry);
}

std::optional<TrainerRecord> trainerRecord(const ProgramFolder& folder, std::int32_t entry) {
  if (entry <= 0) return std::nullopt;
  return recordIfPresent<TrainerLayout>(trainerFilePath(folder), entry);
}

std::optional<RunnerCard> runnerRaceCard(const ProgramFolder& folder, const RaceCardDayRecord& day, int runner) {
  const std::string_view raceKey = day.text(D::raceKey);
  const std::string_view horseId = day.text(D::horseId, runner);
  if (!allDigits(raceKey) || horseId == std::string_view("       ")) return std::nullopt;
  const auto path = raceCardFilePath(folder, raceKey.substr(0, 10));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // A meeting day has a record per race; a graded race of the day shown in
  // a later venue slot may sit at any of them.
  const auto file = RecordFile::openForReading(path, RaceCardRecord::kSize);
  RunnerCard found;
  for (std::int32_t n = 1; n <= file.recordCount(); ++n) {
    if (!file.read(n, found.card)) break;
    if (found.card.span(0, 12) == raceKey && found.card.text(C::horseId, runner) == horseId) {
      found.slot = runner;
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace gallopex::runner_detail
