#pragma once
// A program folder with an old-format archive at hand: zep_sei.dat in
// Work/ and the archive in ReName/, as the intake leaves them.

#include <filesystem>
#include <string>
#include <vector>

#include "old_format/old_format_lines.h"
#include "results/register_old_format_results.h"
#include "storage/base_time_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

// Ten runners placed 1..10 in runner order, popularity = placing, times
// from 1.34.5 on, a tenth slower each; the prefix of their ids is "AB".
inline std::vector<OldRunner> tenRunners(int serialBase = 0) {
  std::vector<OldRunner> runners;
  for (int i = 1; i <= 10; ++i) {
    OldRunner r;
    r.horseId = "AB" + text::zeroPadded(serialBase + i, 5);
    r.placing = text::zeroPadded(i, 2);
    r.popularity = text::zeroPadded(i, 2);
    r.winOdds = text::zeroPadded(10 * i + 5, 5);
    r.runTime = "1" + text::zeroPadded(345 + i, 3);
    r.corner = text::zeroPadded(i, 2);
    runners.push_back(r);
  }
  return runners;
}

// A course-day of `races` turf races of ten runners on one venue and date.
inline std::vector<std::string> courseDay(const std::string& meetingKey, const std::string& date, int races,
                                          int serialBase = 0) {
  std::vector<std::string> lines;
  for (int n = 1; n <= races; ++n) {
    OldRace race;
    race.meetingKey = meetingKey;
    race.raceNo = n;
    race.date = date;
    race.runners = tenRunners(serialBase + 100 * n);
    lines.push_back(oldLineOf(race));
  }
  return lines;
}

struct OldFormatFixture : ProgramFixture {
  std::filesystem::path archive;

  explicit OldFormatFixture(bool withTimeTable = true) : ProgramFixture(withTimeTable) {
    archive = ctx.folder / "ReName\\20010106SS.lzh";
    writeFile(archive, "archive bytes");
  }
  void deliver(const std::vector<std::string>& lines) {
    writeFile(ctx.folder / "Work\\zep_sei.dat", oldFileOf(lines));
    if (!std::filesystem::exists(archive)) writeFile(archive, "archive bytes");
  }
  void registerArchive() { registerOldFormatResults(ctx, archive); }

  std::filesystem::path resultsFile(const std::string& meetingKey) const {
    return ctx.folder / ("database\\sei_data\\" + meetingKey + ".dbf");
  }
  // Record n of a results file; an all-zero record when it is not there.
  ResultsRecord results(const std::string& meetingKey, int n) const {
    ResultsRecord r;
    if (std::filesystem::exists(resultsFile(meetingKey)))
      RecordFile::openForReading(resultsFile(meetingKey), ResultsRecord::kSize).read(n, r);
    return r;
  }
  bool inErrBackUp() const { return std::filesystem::exists(ctx.folder / "Err-BackUp\\20010106SS.lzh"); }
  bool inReName() const { return std::filesystem::exists(archive); }
  bool workFileLeft() const { return std::filesystem::exists(ctx.folder / "Work\\zep_sei.dat"); }
};

// A base-time table with every cell 0 but those given.
struct BaseTimeCell {
  int row;
  int column;
  std::int16_t value;
};
inline void writeBaseTimes(const std::filesystem::path& path, const std::vector<BaseTimeCell>& cells) {
  BaseTimeRecord t;
  for (const auto& c : cells) t.set(BaseTimeLayout::baseTimes, c.column, c.row, c.value);
  writeFile(path, t.bytes());
}

}  // namespace gallopex::testing
