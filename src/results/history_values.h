#pragma once
// A runner's predicted value from the newest runs of its horse's history,
// the predicted ranks of a race and its race level.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "storage/horse_work_record.h"
#include "storage/program_folder.h"
#include "storage/record_file.h"
#include "storage/vb_runtime.h"

namespace gallopex {

inline constexpr std::int16_t kNoTime = -555;      // no time, no index
inline constexpr std::int16_t kNoValue = -666;     // no value
inline constexpr std::int16_t kExcluded = -777;    // runner excluded (a race that is not timed)
inline constexpr std::int16_t kLowestReal = -554;  // values below it are markers, never numbers

// One run of a horse's history: whether its slot holds a 12-digit race key,
// and the speed value stored with it.
struct HistoryRun {
  bool keyed = false;
  std::int16_t value = 0;
};
using NewestRuns = std::array<HistoryRun, 5>;  // newest first

// The predicted value of a runner from its horse's five newest runs; only
// runs with a key and a real value count, newest first. kNoValue without one.
std::int16_t predictedValueOf(const NewestRuns& runs);

// Per race: predicted values of runners 1..n (n <= 18).
using RaceValues = vb::Array<std::int16_t, 1, 18>;

// Ranks 1..n of runners 1..n by predicted value, highest first (the list
// fully ordered by the gap step sort); runners of equal value are ranked in
// the order the sort leaves them.
RaceValues predictedRanksOf(const RaceValues& values, int n);
// The mean of the 2nd, 3rd and 4th best predicted values (the best left
// out); kNoValue unless all three are real values.
std::int16_t raceLevelOf(const RaceValues& values, int n);

// Reads the newest runs of horses' histories (kyousouba_w.dbf through the
// per-prefix umaw.idx files). Files are opened once and kept open; entries
// and records are read where they lie, so the cost per runner does not grow
// with the files. Records written meanwhile through other handles are seen.
class HorseHistoryReader {
 public:
  // horseWorkFile: kyousouba_w.dbf, open for the whole pass.
  HorseHistoryReader(const ProgramFolder& folder, const RecordFile& horseWorkFile);
  // The five newest runs of the horse (prefix: runner line bytes 28-29,
  // serial: bytes 30-34); nothing when the prefix has no index file or the
  // horse no record. A serial that is not a number is error 13.
  std::optional<NewestRuns> newestRuns(std::string_view prefix, std::string_view serial);

 private:
  const RecordFile* indexFile(std::string_view prefix);

  const ProgramFolder& folder_;
  const RecordFile& works_;
  std::map<std::string, RecordFile, std::less<>> indexes_;
  HorseWorkRecord record_;
  std::string entry_;
};

}  // namespace gallopex
