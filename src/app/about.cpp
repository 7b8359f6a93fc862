/*
 * Turns the base-time table version, stored as an integer of hundredths, into a short decimal
 * text, and builds the version line from record 1 of time.dbf. It falls back to the unknown text
 * when the record is missing, cannot be read, or throws.
 */
#include "app/about.h"

#include <cstdlib>

#include "storage/base_time_record.h"
#include "storage/record_file.h"

namespace gallopex {

// Drops a trailing zero of the hundredths: 250 gives "2.5", 205 gives "2.05", 300 gives "3" and
// -125 gives "-1.25".
std::string tableVersionText(std::int16_t tableVersion) {
  const int v = tableVersion;
  const int whole = std::abs(v) / 100;
  int hundredths = std::abs(v) % 100;
  std::string text = (v < 0 ? "-" : "") + std::to_string(whole);
  if (hundredths != 0) {
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text;
}

std::string baseTimeVersionLine(const ProgramFolder& folder) {
  const std::string prefix = "ﾀｲﾑﾃﾞｰﾀ　Ver. ";
  const auto path = folder / "time.dbf";
  if (!hasRecord(path, BaseTimeRecord::kSize)) return prefix + "不明";
  try {
    const auto file = RecordFile::openForReading(path, BaseTimeRecord::kSize);
    BaseTimeRecord record;
    if (!file.read(1, record)) return prefix + "不明";
    return prefix + tableVersionText(record.get(BaseTimeLayout::tableVersion));
  } catch (const std::exception&) {
    return prefix + "不明";
  }
}

}  // namespace gallopex
