/*
 * Works out a runner's predicted value from its five newest runs, the predicted ranks of a field
 * and a race level. It also reads horse histories through the per-prefix index files.
 * predictedValueOf blends the best of the two newest counting runs with a pair taken from the
 * sorted runs. predictedRanksOf and raceLevelOf sort copies of a race's values. HorseHistoryReader
 * keeps index handles in a map keyed by prefix, reads the entry at serial + 1 to find the
 * horse-work record number, and reads the five newest race-key and speed-index slots from that
 * record.
 */
#include "results/history_values.h"

#include <algorithm>
#include <cstring>

#include "registration/code_index.h"
#include "registration/gap_step_sort.h"
#include "registration/input_checks.h"
#include "results/horse_work_history.h"

namespace gallopex {

namespace {

// Once this many index files are cached, the whole cache is emptied and refilled on demand.
constexpr std::size_t kOpenIndexesKept = 64;

bool isReal(std::int16_t v) { return v >= kLowestReal; }

bool isRaceKey(std::string_view key) {
  return key.size() == 12 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::int16_t predictedValueOf(const NewestRuns& runs) {
  // The counting runs, newest first.
  vb::Array<std::int16_t, 1, 5> c;
  int n = 0;
  // Runs without a race key or with a marker value are skipped, so c(1) is the newest run that
  // counts.
  for (const HistoryRun& run : runs)
    if (run.keyed && isReal(run.value)) c(++n) = run.value;
  if (n == 0) return kNoValue;
  if (n == 1) return c(1);
  // recent is the better of the two newest counting runs.
  const std::int16_t recent = std::max(c(1), c(2));
  vb::Array<std::int16_t, 1, 5> s = c;
  gapStepSortFully(s, n, SortOrder::Descending);
  if (n == 2) return vb::cint(vb::i16(s(1) + recent) / 2.0);
  // With four or five runs the best one is left out.
  const int top = n == 3 ? 1 : 2;
  // Example with three runs 40, 55, 50 (newest first): recent = 55, sorted 55, 50, 40, pair =
  // 52.5, result (52.5 + 55) / 2 = 53.75, which becomes 54. With four runs 40, 55, 50, 70, the
  // sorted list is 70, 55, 50, 40, so top = 2 drops the 70.
  const double pair = vb::i16(s(top) + s(top + 1)) / 2.0;
  return vb::cint((pair + recent) / 2.0);
}

RaceValues predictedRanksOf(const RaceValues& values, int n) {
  RaceValues keys = values;
  RaceValues runners;
  // Runner numbers are sorted alongside the values so each sorted position still names its runner;
  // ranks is then indexed by runner number.
  for (int i = 1; i <= 18; ++i) runners(i) = static_cast<std::int16_t>(i);
  RaceValues ranks;
  if (n <= 0) return ranks;
  gapStepSortFully(keys, n, SortOrder::Descending, runners);
  for (int j = 1; j <= n; ++j) ranks(runners(j)) = static_cast<std::int16_t>(j);
  return ranks;
}

std::int16_t raceLevelOf(const RaceValues& values, int n) {
  if (n < 4) return kNoValue;
  RaceValues e = values;
  gapStepSortFully(e, n, SortOrder::Descending);
  // Markers are all below kLowestReal, so in a descending sort they sink to the end, and a marker
  // in 2nd to 4th place means too few rated runners.
  if (!isReal(e(2)) || !isReal(e(3)) || !isReal(e(4))) return kNoValue;
  // A field of six or more needs six runners with a value to be rated.
  if (n >= 6 && !isReal(e(6))) return kNoValue;
  // Example: values 60, 55, 50, 45 give (55 + 50 + 45) / 3 = 50.
  return vb::cint(vb::i16(vb::i16(e(2) + e(3)) + e(4)) / 3.0);
}

HorseHistoryReader::HorseHistoryReader(const ProgramFolder& folder, const RecordFile& horseWorkFile)
    : folder_(folder), works_(horseWorkFile) {}

const RecordFile* HorseHistoryReader::indexFile(std::string_view prefix) {
  if (auto it = indexes_.find(prefix); it != indexes_.end()) return &it->second;
  // Only two letters or digits name an index file.
  if (!isHorseIdPrefix(prefix)) return nullptr;
  const auto path = horseWorkIndexPath(folder_, prefix);
  std::error_code ec;
  // A missing file is not cached, so one created later in the pass is found.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;  // looked for again next time
  // Clearing drops every cached handle; any prefix needed again is reopened.
  if (indexes_.size() >= kOpenIndexesKept) indexes_.clear();  // keeps the open files few
  return &indexes_.emplace(std::string(prefix), RecordFile::openForReading(path, kCodeIndexEntryBytes)).first->second;
}

std::optional<NewestRuns> HorseHistoryReader::newestRuns(std::string_view prefix, std::string_view serial) {
  const RecordFile* index = indexFile(prefix);
  if (!index) return std::nullopt;
  const std::int32_t code = vb::int32Of(serial);
  std::int32_t number = 0;
  // A negative serial reads no entry, so number stays 0 and no history is returned.
  if (code >= 0) {
    index->read(code + 1, entry_);
    std::memcpy(&number, entry_.data(), sizeof number);
  }
  if (number <= 0) return std::nullopt;
  works_.read(number, record_);
  NewestRuns runs;
  for (int k = 1; k <= 5; ++k) {
    // A slot counts as keyed only when it holds a 12-digit all-digit race key.
    runs[static_cast<std::size_t>(k - 1)] = {isRaceKey(record_.text(HorseWorkLayout::recentRaceKeys, k)),
                                             record_.get(HorseWorkLayout::recentSpeedIndex, k)};
  }
  return runs;
}

}  // namespace gallopex
