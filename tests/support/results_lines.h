#pragma once
// Race and runner lines of the current results format, built at test time,
// and a program folder with a base-time table of known figures.

#include <string>
#include <string_view>
#include <vector>

#include "storage/base_time_record.h"
#include "storage/results_record.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

struct RunnerSpec {
  std::string horseId;          // 7 characters
  std::string placing = "01";   // statsPlacing, also the finish position
  std::string time = "1352";    // runTime
  std::string last3F = "355";
  std::string corner = "01";    // fourth-corner code
  std::string popularity = "01";
  std::string odds = "00023";
};

struct RaceSpec {
  std::string meetingKey = "0420200101";  // venue, year, meeting, day
  int raceNo = 1;
  std::string date = "20200105";
  std::string kind = "0";        // race byte 26
  std::string surface = "1";     // "1" turf, "0" dirt
  std::string distance = "1600";
  std::string classCode = "05000";
  std::vector<RunnerSpec> runners;
  std::string runnerCount;       // bytes 366-367; by default the runners' number
  std::string raceKey() const;
};

std::string raceLine(const RaceSpec& race);
// Fills the payouts a race card shows into a race line: bracket quinella
// 2-5 (740 yen), quinella 01-03 (1230 yen, or 0 when quinella is false) and
// the wide pairs 01-03, 01-02, 02-03 (410, 350 and 990 yen).
void putPayouts(std::string& raceLine, bool quinella);
std::string runnerLine(const RaceSpec& race, const RunnerSpec& runner);

// Puts UTF-8 text, as Shift-JIS blank-padded to the member's width, at its
// place in a race line (2754 bytes, a race member) or in a runner line (472
// bytes, a runner member).
void putRace(std::string& raceLine, const TextField& f, std::string_view utf8);
void putRunner(std::string& runnerLine, const TextField& f, std::string_view utf8);

// The two work files of a list of races (lines with CR LF).
struct ResultsFiles {
  std::string races;
  std::string runners;
};
ResultsFiles resultsFiles(const std::vector<RaceSpec>& races);

// Puts the two files into Work/ and an archive named name into ReName/;
// returns the archive's path.
std::filesystem::path stageResults(ProgramFixture& f, const ResultsFiles& files,
                                   std::string_view name = "20200105SS.lzh");

// Four runners, horses ab00001..ab00004: a turf 1600 m race of class 5000
// at venue 04 on 2020/01/05, and a dirt 1200 m race of class 9000 at venue
// 05 on the same day.
RaceSpec sampleTurfRace();
RaceSpec sampleDirtRace();

// time.dbf with: venue 04 turf 1600 B 970 B2 30, turf class 5000 c1 -10
// c2 -30; venue 05 dirt 1200 B 720 B2 20, dirt class 9000 c1 2 c2 -4;
// everything else 0.
BaseTimeRecord sampleBaseTimes();
void writeSampleBaseTimes(ProgramFixture& f);

}  // namespace gallopex::testing
