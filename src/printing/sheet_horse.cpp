/*
 * Finds a runner's racehorse record in one of two places: by its record number in the race day's
 * horse file, or through the index into the master file. Each file is checked for existence before
 * it is opened for reading.
 */
#include "printing/sheet_horse.h"

#include <filesystem>

#include "racecard_registration/racehorse_files.h"
#include "storage/record_file.h"

namespace gallopex {

namespace {
using D = RaceCardDayLayout;

std::optional<RacehorseRecord> readHorse(const std::filesystem::path& file, std::int32_t n) {
  RacehorseRecord horse;
  // Record numbers start at 1. A number of 0 or below, or a missing file, gives nothing without
  // opening any file.
  if (n <= 0 || !std::filesystem::exists(file)) return std::nullopt;
  // A read that fails, for example past the end of the file, also gives nothing.
  if (!RecordFile::openForReading(file, RacehorseRecord::kSize).read(n, horse)) return std::nullopt;
  return horse;
}
}  // namespace

std::optional<RacehorseRecord> lookUpSheetHorse(const AppContext& ctx, const RaceCardDayRecord& day, int i,
                                                CardSource source) {
  if (source == CardSource::DayHorseFile)
    return readHorse(dayHorseFilePath(ctx, day.text(D::raceDate)), day.get(D::dayHorseRecordNo, i));
  const auto horseId = day.text(D::horseId, i);
  // The first two characters of the horse ID choose the index file. Without that file the lookup
  // stops before racehorseRecordNumber is called.
  if (!std::filesystem::exists(racehorseIndexPath(ctx, horseId.substr(0, 2)))) return std::nullopt;
  return readHorse(racehorseFilePath(ctx), racehorseRecordNumber(ctx, horseId));
}

}  // namespace gallopex
