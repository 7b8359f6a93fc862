/*
 * Reads and writes the venue-day odds file, whose record 1 holds a win-odds column and a
 * popularity column for each race number. Reads fall back to a cleared record and never create the
 * file. writeFinalOdds builds a race's column from its result texts and ranks it through
 * putRaceOdds. It rewrites record 1 only when a value changed or when the stored record was not
 * read whole.
 */
#include "racecard/race_odds.h"

#include <bit>
#include <cstdint>
#include <filesystem>

#include "masters/register_odds.h"
#include "registration/input_checks.h"
#include "storage/file_scope.h"
#include "storage/record_file.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// Exactly two characters, '0' then a digit: "00" through "09".
bool isJraVenueCode(std::string_view v) { return v.size() == 2 && v[0] == '0' && v[1] >= '0' && v[1] <= '9'; }

OddsRecord readStoredOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey) {
  OddsRecord odds;
  readStoredOdds(folder, venueCode, dayKey, odds);
  return odds;
}

void readStoredOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey,
                    OddsRecord& into) {
  // If a check fails or the file is missing, control falls through to the clear, so the caller
  // always gets a defined record.
  if (isJraVenueCode(venueCode) && isDayKey(dayKey))
    if (const auto path = oddsFilePath(folder, venueCode, dayKey); fileExists(path)) {
      RecordFile::openForReading(path, OddsLayout::size).read(1, into);
      return;
    }
  into.clear();
}

bool putRaceOdds(OddsRecord& record, int raceNo, const RaceOdds& odds, int n) {
  const RaceRanks ranks = popularityRanking(odds, n);
  bool changed = false;
  for (int h = 1; h <= n; ++h) {
    const auto i = static_cast<std::size_t>(h - 1);
    // Comparing bit patterns means any change counts, including 0.0 against -0.0, while an
    // unchanged NaN does not count.
    changed = changed || std::bit_cast<std::uint32_t>(record.get(OddsLayout::winOdds, raceNo, h)) !=
                             std::bit_cast<std::uint32_t>(odds[i]);
    changed = changed || record.get(OddsLayout::popularity, raceNo, h) != ranks[i];
    record.set(OddsLayout::winOdds, raceNo, h, odds[i]);
    record.set(OddsLayout::popularity, raceNo, h, ranks[i]);
  }
  return changed;
}

void writeFinalOdds(const ProgramFolder& folder, std::string_view venueCode, std::string_view dayKey, int raceNo,
                    const RaceResult& result, int n) {
  // Out-of-range arguments raise before anything is read.
  if (n < 0 || n > 18 || raceNo < 1 || raceNo > 12) vb::raise(vb::kSubscript);
  // The whole column and its check sum first: a bad text leaves the file as it was.
  RaceOdds odds{};
  std::int16_t checkSum = 0;
  for (int h = 1; h <= n; ++h) {
    const auto i = static_cast<std::size_t>(h - 1);
    odds[i] = finalOddsValue(result.finalOdds[i]);
    // Scratched runners get 999.9 in the column but add nothing to the check sum. The sum is
    // rounded at each step: odds of 2.4 and 10.6 give cint(2.4) = 2, then cint(2 + 10.6) = 13.
    if (result.finalOdds[i] != "     ") checkSum = vb::cint(static_cast<double>(checkSum) + odds[i]);
  }
  // If every runner was scratched or the odds round to 0, nothing is written.
  if (checkSum <= 0) return;
  if (!isJraVenueCode(venueCode) || !isDayKey(dayKey)) vb::raise(vb::kBadFileName);
  // A race shown again finds its odds stored and writes nothing, so that a
  // read-only database still shows it.
  const auto path = oddsFilePath(folder, venueCode, dayKey);
  // The buffer is reused across calls on one thread. Clearing it first means a missing file starts
  // from an all-zero record.
  thread_local OddsRecord record;  // read card after card into the same buffer
  record.clear();
  const bool whole = fileExists(path) && RecordFile::openForReading(path, OddsLayout::size).read(1, record);
  // A record that was not read whole is written even when nothing changed, which creates or
  // completes the file.
  if (!putRaceOdds(record, raceNo, odds, n) && whole) return;
  auto file = RecordFile::openForWriting(path, OddsLayout::size);
  file.write(1, record);
  file.close();
}

}  // namespace gallopex
