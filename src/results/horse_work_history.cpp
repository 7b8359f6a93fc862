/*
 * Keeps each horse's horse-work record up to date: a history of its last 20 runs and place
 * counters by popularity bucket and by predicted-rank bucket. The record is found through a
 * per-prefix index file, whose entry at serial + 1 holds the record number in kyousouba_w.dbf.
 * updateThrough reads that entry, reads the record or appends a new one for entry 0, and applies
 * addRunToHorseWork. It then writes the record and, after it, the entry. HorseWorkFiles keeps the
 * horse-work file and each prefix's index open for a whole pass, while the free functions open
 * what they need per call. horseWorkRecordNumber only looks an entry up.
 */
#include "results/horse_work_history.h"

#include <cstring>
#include <string>

#include "context/message_boxes.h"
#include "registration/code_index.h"
#include "registration/input_checks.h"
#include "registration/registration_frame.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

using L = HorseWorkLayout;

// The index record of a horse (serial + 1); a serial that is not five
// digits is bad input.
std::int32_t indexRecordOf(std::string_view horseId) {
  // Example: "AB01234" gives serial "01234" and index record 1235; an id of any other length
  // leaves the serial empty.
  const std::string_view serial = horseId.size() == 7 ? horseId.substr(2, 5) : std::string_view{};
  if (!allDigits(serial)) throw DataError{std::string(kReasonLayout)};
  return vb::int32Of(serial) + 1;
}

// Bucket 1..7 of a popularity text; 0 for "00".
int popularityBucket(std::string_view p) {
  if (p == "00") return 0;
  if (p == "01") return 1;
  if (p == "02") return 2;
  if (p == "03") return 3;
  // Popularities 4-5, 6-7 and 8-10 share buckets; any other text, such as "11" or higher, lands in
  // bucket 7.
  if (p == "04" || p == "05") return 4;
  if (p == "06" || p == "07") return 5;
  if (p == "08" || p == "09" || p == "10") return 6;
  return 7;
}

// Bucket 1..7 of a predicted rank; 0 for rank 0.
int rankBucket(int rank) {
  if (rank == 0) return 0;
  if (rank >= 1 && rank <= 3) return rank;
  if (rank == 4 || rank == 5) return 4;
  if (rank == 6 || rank == 7) return 5;
  if (rank >= 8 && rank <= 10) return 6;
  return 7;
}

// Place 1..4 of a place text; 0 for "00".
int placeOf(std::string_view q) {
  if (q == "00") return 0;
  if (q == "01") return 1;
  if (q == "02") return 2;
  if (q == "03") return 3;
  // Every text other than "00" to "03", such as "05", is place 4.
  return 4;
}

std::int32_t entryOf(const std::string& bytes) {
  std::int32_t v = 0;
  // The entry's first four bytes hold the record number in host byte order.
  std::memcpy(&v, bytes.data(), sizeof v);
  return v;
}

// The update itself, on the open index file of the runner's prefix.
std::int32_t updateThrough(RecordFile& index, RecordFile& work, const HorseWorkRun& run,
                           HorseWorkRecord& buffer) {
  const std::int32_t indexRecord = indexRecordOf(run.horseId);
  std::string entryBytes;
  index.read(indexRecord, entryBytes);
  std::int32_t recNo = entryOf(entryBytes);
  HorseWorkRecord record;
  // A positive entry points at an existing record; entry 0 means the horse has none yet, and the
  // new record takes the number appendNumber gives.
  if (recNo > 0) {
    work.read(recNo, record);
  } else if (recNo == 0) {
    recNo = work.appendNumber();
  } else {
    vb::raise(vb::kBadRecordNumber, index.path().string());
  }
  // The record is written before the entry that points at it, so an entry never names a record
  // that was not yet written.
  addRunToHorseWork(record, run);
  work.write(recNo, record);
  // Only the first four bytes of the entry are replaced; the rest of the entry is written back as
  // read.
  std::memcpy(entryBytes.data(), &recNo, sizeof recNo);
  index.write(indexRecord, entryBytes);
  buffer = std::move(record);
  return recNo;
}

// Opens an index file that must exist (error 53 otherwise).
RecordFile openExistingIndex(const std::filesystem::path& path) {
  std::error_code ec;
  // A missing index file raises kFileNotFound with its path rather than being opened.
  if (!std::filesystem::is_regular_file(path, ec)) vb::raise(vb::kFileNotFound, path.string());
  return RecordFile::openForWriting(path, kCodeIndexEntryBytes);
}

void countRun(HorseWorkRecord& r, const I16Field& counters, int bucket, int place) {
  // A bucket or place of 0 (text "00" or rank 0) counts nowhere; counters are indexed by place,
  // then bucket.
  if (bucket == 0 || place == 0) return;
  r.set(counters, place, bucket, vb::i16(r.get(counters, place, bucket) + 1));
}

}  // namespace

HorseWorkRun horseWorkRunOf(const RunnerStatsFields& runner, std::string_view raceKey,
                            std::int16_t speedIndex, std::int16_t predictedValue,
                            std::int16_t predictedRank) {
  return {.horseId = runner.horseId,
          .raceKey = raceKey,
          .speedIndex = speedIndex,
          .predictedValue = predictedValue,
          .predictedRank = predictedRank,
          .popularity = runner.popularity,
          .placing = runner.placing};
}

std::filesystem::path horseWorkFilePath(const ProgramFolder& folder) {
  return folder / "database\\umaw_data\\kyousouba_w.dbf";
}

std::filesystem::path horseWorkIndexPath(const ProgramFolder& folder, std::string_view prefix) {
  requireHorseIdPrefix(prefix);
  return folder / ("database\\umaw_data\\" + std::string(prefix) + "umaw.idx");
}

RecordFile openHorseWorkFile(const ProgramFolder& folder) {
  return RecordFile::openForWriting(horseWorkFilePath(folder), HorseWorkRecord::kSize);
}

void ensureHorseWorkIndex(AppContext& ctx, std::string_view prefix) {
  ensureCodeIndex(ctx, horseWorkIndexPath(ctx.folder, prefix));
}

void addRunToHorseWork(HorseWorkRecord& record, const HorseWorkRun& run) {
  // All changes go to a copy that replaces the record only at the end.
  HorseWorkRecord r = record;  // a failing run leaves the record as it was
  r.setText(L::horseId, run.horseId);
  // Slots 1..19 move to 2..20 as one block in each history.
  const auto shift = [&r](int offset, int slotBytes) {
    // The 19 slots are copied out first because source and target overlap; writing them one slot
    // further on pushes slot 20 out.
    const std::string kept(r.span(offset, 19 * slotBytes));
    r.setSpan(offset + slotBytes, kept);
  };
  shift(L::recentRaceKeys.offset, L::recentRaceKeys.width);
  shift(L::recentSpeedIndex.offset, 2);
  shift(L::recentPredictedValue.offset, 2);
  shift(L::recentPredictedRank.offset, 2);
  r.setText(L::recentRaceKeys, 1, run.raceKey);
  r.set(L::recentSpeedIndex, 1, run.speedIndex);
  r.set(L::recentPredictedValue, 1, run.predictedValue);
  r.set(L::recentPredictedRank, 1, run.predictedRank);

  const int place = placeOf(run.placing);
  countRun(r, L::popCounters, popularityBucket(run.popularity), place);
  // Runs whose predicted value is -666 (kNoValue) or -777 (kExcluded) stay out of the rank
  // counters.
  if (run.predictedValue > -666) countRun(r, L::rankCounters, rankBucket(run.predictedRank), place);
  record = std::move(r);
}

std::int32_t updateHorseWorkRecord(const ProgramFolder& folder, RecordFile& horseWorkFile,
                                   const HorseWorkRun& run, HorseWorkRecord& buffer) {
  // Building the path checks the prefix, and the next call checks the serial, both before the
  // index file is opened.
  const std::filesystem::path indexPath = horseWorkIndexPath(folder, run.horseId.substr(0, 2));
  indexRecordOf(run.horseId);  // a bad serial is refused before any file is touched
  RecordFile index = openExistingIndex(indexPath);
  return updateThrough(index, horseWorkFile, run, buffer);
}

HorseWorkFiles::HorseWorkFiles(AppContext& ctx) : ctx_(ctx), work_(openHorseWorkFile(ctx.folder)) {}

void HorseWorkFiles::ensureIndex(std::string_view prefix) {
  // A prefix already open in this pass needs no existence check; otherwise the file is created if
  // missing and then opened and cached.
  if (indexes_.find(prefix) != indexes_.end()) return;
  ensureHorseWorkIndex(ctx_, prefix);
  indexFile(prefix);
}

RecordFile& HorseWorkFiles::indexFile(std::string_view prefix) {
  if (const auto at = indexes_.find(prefix); at != indexes_.end()) return at->second;
  RecordFile index = openExistingIndex(horseWorkIndexPath(ctx_.folder, prefix));
  return indexes_.emplace(std::string(prefix), std::move(index)).first->second;
}

std::int32_t HorseWorkFiles::update(const HorseWorkRun& run, HorseWorkRecord& buffer) {
  // Validates the serial before the index file is looked up or opened.
  indexRecordOf(run.horseId);
  return updateThrough(indexFile(run.horseId.substr(0, 2)), work_, run, buffer);
}

void HorseWorkFiles::close() {
  // Index handles are dropped first, then the horse-work file is closed.
  indexes_.clear();
  work_.close();
}

std::int32_t horseWorkRecordNumber(const ProgramFolder& folder, std::string_view horseId) {
  const std::filesystem::path indexPath = horseWorkIndexPath(folder, horseId.substr(0, 2));
  // The id is validated before the existence check, so a malformed id fails even when no index
  // file exists.
  const std::int32_t indexRecord = indexRecordOf(horseId);
  std::error_code ec;
  // No index file for the prefix means no record, reported as 0.
  if (!std::filesystem::is_regular_file(indexPath, ec)) return 0;
  const RecordFile index = RecordFile::openForReading(indexPath, kCodeIndexEntryBytes);
  std::string entryBytes;
  index.read(indexRecord, entryBytes);
  return entryOf(entryBytes);
}

}  // namespace gallopex
