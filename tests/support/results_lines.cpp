/*
 * Builds fixed-width results lines of the current format for tests, and stages them as the work
 * files the data button reads. raceLine and runnerLine start from blank lines of fixed length and
 * write each field at its byte position; putPayouts, putRace and putRunner then overwrite parts of
 * a finished line. resultsFiles joins the lines of many races, and stageResults writes them next
 * to an archive file. The sample races and base times give figures that tests can compute by hand.
 */
#include "support/results_lines.h"

#include "storage/text.h"

namespace gallopex::testing {

namespace {
// Positions are 1-based, as the format counts bytes, and exactly value.size() bytes are replaced,
// so the line keeps its length: put(line, 13, "20200105") fills indexes 12 to 19.
void put(std::string& line, int pos, std::string_view value) { line.replace(static_cast<std::size_t>(pos - 1), value.size(), value); }
}  // namespace

// With the defaults, "0420200101" and race 1 give the 12-byte key "042020010101", which ends just
// before the date at byte 13.
std::string RaceSpec::raceKey() const { return meetingKey + text::zeroPadded(raceNo, 2); }

std::string raceLine(const RaceSpec& race) {
  std::string line(2754, ' ');
  put(line, 1, race.raceKey());
  put(line, 13, race.date);
  put(line, 26, race.kind);
  put(line, 30, text::utf8ToSjis("ﾃｽﾄ特別"));
  put(line, 101, race.classCode);
  put(line, 116, race.surface);
  put(line, 120, race.distance);
  // An empty runnerCount gives the real number of runners, two digits wide (4 runners give "04");
  // setting it lets a test make the count disagree with the runner lines.
  put(line, 366, race.runnerCount.empty() ? text::zeroPadded(static_cast<long long>(race.runners.size()), 2)
                                          : race.runnerCount);
  put(line, 408, "000150");  // place payouts 1-3
  put(line, 416, "000160");
  put(line, 424, "000170");
  put(line, 448, "00050003");             // bracket quinella payout and popularity
  put(line, 480, "0001230004");           // quinella payout and popularity
  put(line, 2475, "not stored");
  return line;
}

void putPayouts(std::string& line, bool quinella) {
  put(line, 446, "25");
  // This overwrites only the first six bytes that raceLine put at 448, so the last two bytes,
  // "03", stay in place.
  put(line, 448, "000740");
  put(line, 476, "0103");
  // Seven bytes are written over the ten raceLine put at 480, so its last three bytes, "004", stay
  // in place.
  put(line, 480, quinella ? "0001230" : "0000000");
  put(line, 518, "01030000410");
  put(line, 532, "01020000350");
  put(line, 546, "02030000990");
}

std::string runnerLine(const RaceSpec& race, const RunnerSpec& runner) {
  std::string line(472, ' ');
  put(line, 1, race.raceKey());
  put(line, 13, race.date);
  put(line, 28, runner.horseId);
  put(line, 35, text::utf8ToSjis("ﾃｽﾄﾎｰｽ"));
  put(line, 268, runner.popularity);
  put(line, 270, runner.odds);
  put(line, 275, runner.placing);
  put(line, 279, runner.placing);
  put(line, 283, runner.time);
  put(line, 296, runner.last3F);
  put(line, 305, runner.corner);
  put(line, 433, "end");
  return line;
}

void putRace(std::string& raceLine, const TextField& f, std::string_view utf8) {
  // Unlike put, f.offset is used as a 0-based index, and the text is cut or blank-padded to the
  // member's width so the line keeps its length.
  raceLine.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width),
                   text::fixedWidth(text::utf8ToSjis(utf8), f.width));
}

void putRunner(std::string& runnerLine, const TextField& f, std::string_view utf8) {
  // The member's offset counts from the start of the whole record; the race part is taken off and
  // the rest is divided by the member's count, which gives its place within a single runner line.
  const int pos = (f.offset - ResultsLayout::raceBytes) / f.d1.count;
  runnerLine.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(f.width),
                     text::fixedWidth(text::utf8ToSjis(utf8), f.width));
}

ResultsFiles resultsFiles(const std::vector<RaceSpec>& races) {
  ResultsFiles f;
  for (const auto& race : races) {
    // Every line ends in CR LF, and the runner lines follow the order of the races and then of the
    // runners within each race.
    f.races += raceLine(race) + "\r\n";
    for (const auto& runner : race.runners) f.runners += runnerLine(race, runner) + "\r\n";
  }
  return f;
}

std::filesystem::path stageResults(ProgramFixture& f, const ResultsFiles& files, std::string_view name) {
  writeFile(f / "Work\\zep_sei1.zd2", files.races);
  writeFile(f / "Work\\zep_sei2.zd2", files.runners);
  const auto archive = f / ("ReName\\" + std::string(name));
  // The work files already hold the lines, so the archive file only needs to exist under name; its
  // bytes are a short fixed text.
  writeFile(archive, "archive bytes");
  return archive;
}

// Venue 04, turf 1600, class 5000.
RaceSpec sampleTurfRace() {
  // Every other field keeps the RaceSpec defaults: venue 04, 2020/01/05, turf, 1600 m and class
  // 05000.
  RaceSpec r;
  r.runners = {{.horseId = "ab00001", .placing = "01", .time = "1350", .last3F = "350", .corner = "02", .popularity = "01"},
               {.horseId = "ab00002", .placing = "02", .time = "1355", .last3F = "352", .corner = "05", .popularity = "02"},
               {.horseId = "ab00003", .placing = "03", .time = "1358", .last3F = "355", .corner = "10", .popularity = "03"},
               {.horseId = "ab00004", .placing = "04", .time = "1361", .last3F = "360", .corner = "12", .popularity = "04"}};
  return r;
}

// Venue 05 on the same date, dirt 1200, class 9000, the same horses.
RaceSpec sampleDirtRace() {
  RaceSpec r;
  r.meetingKey = "0520200101";
  r.surface = "0";
  r.distance = "1200";
  r.classCode = "09000";
  r.runners = {{.horseId = "ab00001", .placing = "01", .time = "1110", .last3F = "360", .corner = "01", .popularity = "02"},
               {.horseId = "ab00002", .placing = "02", .time = "1112", .last3F = "362", .corner = "03", .popularity = "01"},
               {.horseId = "ab00003", .placing = "03", .time = "1114", .last3F = "365", .corner = "06", .popularity = "03"},
               {.horseId = "ab00004", .placing = "05", .time = "1120", .last3F = "370", .corner = "09", .popularity = "04"}};
  return r;
}

BaseTimeRecord sampleBaseTimes() {
  // The figures match those the header lists, so a test can work out expected times from them;
  // every cell not set here stays 0.
  BaseTimeRecord t;
  const auto& cells = BaseTimeLayout::baseTimes;
  t.set(cells, 4, 4, std::int16_t{970});    // turf 1600, venue 04
  t.set(cells, 4, 44, std::int16_t{30});
  t.set(cells, 4, 81, std::int16_t{-10});   // turf class 5000
  t.set(cells, 4, 91, std::int16_t{-30});
  t.set(cells, 5, 21, std::int16_t{720});   // dirt 1200, venue 05
  t.set(cells, 5, 61, std::int16_t{20});
  t.set(cells, 5, 87, std::int16_t{2});     // dirt class 9000
  t.set(cells, 5, 97, std::int16_t{-4});
  t.set(BaseTimeLayout::tableVersion, std::int16_t{113});
  return t;
}

// The table is written at the top of the program folder under the name time.dbf.
void writeSampleBaseTimes(ProgramFixture& f) { writeFile(f.root() / "time.dbf", sampleBaseTimes().bytes()); }

}  // namespace gallopex::testing
