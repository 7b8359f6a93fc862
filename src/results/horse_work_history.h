#pragma once
// The horse-work record of each racehorse (HorseWorkRecord in
// database\umaw_data\kyousouba_w.dbf, reached through the index file
// "<prefix>umaw.idx" of its HorseId prefix): the last 20 runs and the place
// counters by popularity and by predicted rank.
//
// A results run's statistics pass keeps the files open for the whole pass
// and, for each runner of each race in race and runner order, runs
//
//   HorseWorkFiles works(ctx);                       // once per pass
//   works.ensureIndex(run.horseId.substr(0, 2));     // EnsureHorseWorkIndex
//   works.update(run, buffer);                       // UpdateHorseWorkRecord
//
// so that each runner costs one entry and one record read and written. The
// free functions below do the same for a single runner, opening what they
// need each time.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "context/app_context.h"
#include "results/runner_stats_fields.h"
#include "storage/horse_work_record.h"
#include "storage/program_folder.h"
#include "storage/record_file.h"

namespace gallopex {

// One run of one runner, as the statistics pass hands it over.
struct HorseWorkRun {
  std::string_view horseId;         // 7 bytes: prefix (2 letters or digits) and 5-digit serial
  std::string_view raceKey;         // RaceKey of the race, 12 digits
  std::int16_t speedIndex = 0;      // speed index of the run, sentinels included
  std::int16_t predictedValue = 0;  // the runner's predictedValue1 in the race
  std::int16_t predictedRank = 0;   // the runner's predictedValue2 in the race (1 = best)
  std::string_view popularity;      // 2-byte win popularity text, "00" counts nowhere
  std::string_view placing;         // 2-byte place text, "00" counts nowhere
};

// A run from the runner's stats fields and the race's values.
HorseWorkRun horseWorkRunOf(const RunnerStatsFields& runner, std::string_view raceKey,
                            std::int16_t speedIndex, std::int16_t predictedValue, std::int16_t predictedRank);

// database\umaw_data\kyousouba_w.dbf.
std::filesystem::path horseWorkFilePath(const ProgramFolder& folder);
// database\umaw_data\<prefix>umaw.idx. A prefix that is not two ASCII
// letters or digits never names a file: it throws DataError (layout reason).
std::filesystem::path horseWorkIndexPath(const ProgramFolder& folder, std::string_view prefix);

// Opens (creating when missing) the horse-work file.
RecordFile openHorseWorkFile(const ProgramFolder& folder);

// Creates the prefix's index file, zero-filled with the index-creation
// captions, when it does not exist yet.
void ensureHorseWorkIndex(AppContext& ctx, std::string_view prefix);

// Adds one run to the runner's record in memory: the four histories move
// one slot back (slot 20 drops out) and slot 1 takes the run; the place
// counters count it (popularity always, predicted rank only when the
// predicted value is above -666). A counter beyond 32767 is error 6.
void addRunToHorseWork(HorseWorkRecord& record, const HorseWorkRun& run);

// Adds one run to the stored record of the runner's horse: reads the index
// entry of the serial, reads that record of horseWorkFile (or starts a
// cleared record appended at (file length / 481, halves to even) + 1 when
// the entry is 0), adds the run, writes the record and then the entry.
// The index file must exist (error 53 otherwise); a horseId whose prefix
// or 5-digit serial is malformed throws DataError; a negative entry is
// error 63. buffer ends holding the updated record; returns its number.
std::int32_t updateHorseWorkRecord(const ProgramFolder& folder, RecordFile& horseWorkFile,
                                   const HorseWorkRun& run, HorseWorkRecord& buffer);

// The horse-work file and the index files of one statistics pass. Every
// record and entry is written at once; the files stay open until close()
// or the end of the object. Errors as for updateHorseWorkRecord.
class HorseWorkFiles {
 public:
  // Opens (creating when missing) the horse-work file.
  explicit HorseWorkFiles(AppContext& ctx);
  // Creates the prefix's index file when it does not exist yet (with the
  // index-creation captions); a prefix met before in the pass is known.
  void ensureIndex(std::string_view prefix);
  // Adds one run to the stored record of the runner's horse, as
  // updateHorseWorkRecord does; returns the record number.
  std::int32_t update(const HorseWorkRun& run, HorseWorkRecord& buffer);
  RecordFile& workFile() { return work_; }
  void close();

 private:
  RecordFile& indexFile(std::string_view prefix);
  AppContext& ctx_;
  RecordFile work_;
  std::map<std::string, RecordFile, std::less<>> indexes_;
};

// The record number of a horse's horse-work record; 0 when it has none or
// its prefix's index file does not exist.
std::int32_t horseWorkRecordNumber(const ProgramFolder& folder, std::string_view horseId);

}  // namespace gallopex
