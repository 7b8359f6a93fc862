// The same two course-days delivered once in the current two-file format and
// once in the old single-file format (every race of class 4 or more in day
// group A, so that both formats take the same races into the day values)
// give the same computed members in every record and the same course, odds
// and horse-work files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "old_format/old_format_fixture.h"
#include "results/register_results.h"
#include "support/results_lines.h"

namespace gallopex {
namespace {

using namespace testing;

// Builds two course-days of races from a fixed table of race shapes and a seeded generator. It
// writes them once as current-format race and runner lines at fixed columns and once as old-format
// lines, each in its own program folder with the same base-time table. It registers each folder,
// then compares each race's computed byte span and four statistics files. Runner and Race keep
// every field as the fixed-width text both formats carry.
struct Runner {
  std::string horseId, placing, popularity, odds, time, last3F, corner;
};
struct Race {
  std::string meetingKey, date, kind, surface, distance, classCode;
  int raceNo;
  std::vector<Runner> runners;
};

// A small deterministic generator, so that the fields vary from runner to runner.
struct Numbers {
  // The seed is fixed and each call takes one linear congruential step, returning bits 16 and up
  // modulo `below`, so every run builds the same season.
  std::uint32_t state = 12345;
  int next(int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(below));
  }
};

std::vector<Race> season() {
  Numbers rnd;
  struct Shape {
    const char* key;
    const char* date;
    const char* kind;
    const char* surface;
    const char* distance;
    const char* classCode;
    int runners;
  } shapes[] = {
      {"0420200101", "20200104", "0", "1", "1600", "05000", 4},
      {"0420200101", "20200104", "0", "0", "1200", "09000", 10},
      {"0420200101", "20200104", "0", "1", "1600", "00003", 6},
      {"0420200101", "20200104", "1", "1", "1600", "05000", 5},
      {"0420200101", "20200104", "0", "1", "1800", "00004", 9},
      {"0520200102", "20200105", "0", "1", "1600", "00004", 10},
      {"0520200102", "20200105", "0", "0", "1200", "16000", 8},
      {"0520200102", "20200105", "0", "1", "1600", "05000", 12},
      {"0520200102", "20200105", "0", "0", "1200", "09000", 6},
      {"0520200102", "20200105", "0", "1", "1800", "15000", 7},
  };
  std::vector<Race> races;
  int raceNo = 0;
  std::string lastKey;
  for (const Shape& s : shapes) {
    // Race numbers restart at 1 whenever the meeting key changes: the first five shapes become
    // races 1-5 of 0420200101 and the last five races 1-5 of 0520200102.
    raceNo = s.key == lastKey ? raceNo + 1 : 1;
    lastKey = s.key;
    Race race{s.key, s.date, s.kind, s.surface, s.distance, s.classCode, raceNo, {}};
    // Surface "1" starts at 340, otherwise 110; with the leading "1" below, runner 1 of a
    // surface-1 race with draw 0 gets "1342".
    const int base = std::string(s.surface) == "1" ? 340 : 110;  // tenths past the minute
    const int first = rnd.next(12);
    for (int i = 1; i <= s.runners; ++i) {
      Runner r;
      // Only twenty ids exist, offset by one draw per race, so horses repeat across races and
      // build up histories.
      r.horseId = "ab" + text::zeroPadded(1 + (first + i) % 20, 5);
      r.placing = text::zeroPadded(i, 2);
      // Popularity is the placing or the next one, wrapped into 1..runners: with 4 runners, runner
      // 4 and draw 0 give 1 + 4 % 4 = 1.
      r.popularity = text::zeroPadded(1 + (i + rnd.next(2)) % s.runners, 2);
      r.odds = text::zeroPadded(15 + 8 * i + rnd.next(9), 5);
      r.time = "1" + text::zeroPadded(base + 2 * i + rnd.next(3), 3);
      // Only the taken branch draws, so a blank last three furlongs consumes no number; reordering
      // these draws changes every later field.
      r.last3F = i == 3 && s.runners > 8 ? "   " : text::zeroPadded(340 + rnd.next(30), 3);
      // About one draw in five gives a corner code of 40 plus the placing, such as 43 for the
      // third.
      const int corner = rnd.next(5) == 0 ? 40 + i : i;
      // The second runner of each six-runner race gets a blank corner.
      r.corner = i == 2 && s.runners == 6 ? "  " : text::zeroPadded(corner, 2);
      race.runners.push_back(r);
    }
    races.push_back(race);
  }
  return races;
}

// Base times for venues 4 and 5 sit on rows 4, 6 and 21, matching the shapes' distances. Rows
// 40-79 hold row - 50 (-10 to 29) and rows 80-99 hold (row x 7) % 23 - 11, so row 80 gives 560 %
// 23 - 11 = 8 - 11 = -3.
BaseTimeRecord baseTimes() {
  BaseTimeRecord t;
  for (int venue : {4, 5}) {
    t.set(BaseTimeLayout::baseTimes, venue, 4, std::int16_t{960});   // turf 1600
    t.set(BaseTimeLayout::baseTimes, venue, 6, std::int16_t{1080});  // turf 1800
    t.set(BaseTimeLayout::baseTimes, venue, 21, std::int16_t{715});  // dirt 1200
    for (int row = 40; row < 80; ++row)
      t.set(BaseTimeLayout::baseTimes, venue, row, static_cast<std::int16_t>(row - 50));
    for (int row = 80; row < 100; ++row)
      t.set(BaseTimeLayout::baseTimes, venue, row, static_cast<std::int16_t>((row * 7) % 23 - 11));
  }
  return t;
}

std::string currentRaceLine(const Race& race) {
  // `put` takes 1-based columns, so the value given for column 1 lands at index 0 of the blank
  // line.
  std::string line(2754, ' ');
  const auto put = [&line](int pos, std::string_view v) {
    line.replace(static_cast<std::size_t>(pos - 1), v.size(), v);
  };
  // The race key is the meeting key plus a two-digit race number, e.g. "042020010101".
  put(1, race.meetingKey + text::zeroPadded(race.raceNo, 2));
  put(13, race.date);
  put(26, race.kind);
  put(101, race.classCode);
  put(116, race.surface);
  put(120, race.distance);
  put(366, text::zeroPadded(static_cast<long long>(race.runners.size()), 2));
  put(408, "000150");
  put(416, "000160");
  put(424, "000170");
  put(448, "00050003");
  // The current line carries both pair payouts, 000500/03 at column 448 and 001230/04 here, while
  // oldLine keeps one by field size.
  put(480, "001230 004");
  return line;
}

std::string currentRunnerLine(const Race& race, const Runner& r) {
  std::string line(472, ' ');
  const auto put = [&line](int pos, std::string_view v) {
    line.replace(static_cast<std::size_t>(pos - 1), v.size(), v);
  };
  put(1, race.meetingKey + text::zeroPadded(race.raceNo, 2));
  put(28, r.horseId);
  put(268, r.popularity);
  put(270, r.odds);
  put(275, r.placing);
  put(279, r.placing);
  put(283, r.time);
  put(296, r.last3F);
  put(305, r.corner);
  return line;
}

std::string oldLine(const Race& race) {
  OldRace o;
  o.meetingKey = race.meetingKey;
  o.raceNo = race.raceNo;
  o.date = race.date;
  o.raceKind = race.kind;
  o.surface = race.surface;
  o.distance = race.distance;
  o.classCode = race.classCode;
  o.groupCode = "0";
  // Nine or more runners select 001230 with popularity 04, otherwise 000500 with 03.
  const bool quinella = race.runners.size() >= 9;
  o.pairPayout = quinella ? "001230" : "000500";
  o.pairPopularity = quinella ? "04" : "03";
  o.placePayouts[0] = "000150";
  o.placePayouts[1] = "000160";
  o.placePayouts[2] = "000170";
  for (const Runner& r : race.runners)
    o.runners.push_back({r.horseId, r.placing, r.popularity, r.odds, r.time, r.last3F, r.corner});
  return oldLineOf(o);
}

TEST(OldAndCurrentFormat, TheSameRacesGiveTheSameFiguresAndStatistics) {
  const std::vector<Race> races = season();

  ProgramFixture current(false);
  // Both folders get the same base-time table, so any difference comes from the format read.
  writeFile(current / "time.dbf", baseTimes().bytes());
  ResultsFiles files;
  for (const Race& race : races) {
    files.races += currentRaceLine(race) + "\r\n";
    for (const Runner& r : race.runners) files.runners += currentRunnerLine(race, r) + "\r\n";
  }
  registerResults(current.ctx, stageResults(current, files, "20200104SS.lzh"));
  // The streamed message reads shown[0] only when the assertion fails, that is, when the list is
  // not empty.
  ASSERT_TRUE(current.ui.shown.empty()) << current.ui.shown[0].text;

  OldFormatFixture old(false);
  writeFile(old / "time.dbf", baseTimes().bytes());
  std::vector<std::string> lines;
  for (const Race& race : races) lines.push_back(oldLine(race));
  old.deliver(lines);
  old.registerArchive();
  ASSERT_TRUE(old.ui.shown.empty()) << old.ui.shown[0].text;

  EXPECT_EQ(old.settings.read("EndDay"), current.settings.read("EndDay"));
  bool levelled = false;  // the comparison reaches race levels and day values
  bool dayValues = false;
  for (const Race& race : races) {
    SCOPED_TRACE(race.meetingKey + " race " + std::to_string(race.raceNo));
    ResultsRecord a;
    ResultsRecord b;
    // Each meeting key has its own results file, read at the record numbered by the race.
    RecordFile::openForReading(current / ("database\\sei_data\\" + race.meetingKey + ".dbf"), ResultsRecord::kSize)
        .read(race.raceNo, a);
    RecordFile::openForReading(old / ("database\\sei_data\\" + race.meetingKey + ".dbf"), ResultsRecord::kSize)
        .read(race.raceNo, b);
    EXPECT_EQ(a.span(kResultsComputedOffset, kResultsComputedBytes),
              b.span(kResultsComputedOffset, kResultsComputedBytes));
    EXPECT_NE(a.get(ResultsLayout::spIndex, 1), 0);
    // -666 marks a race without a level. These flags make sure the equal spans include at least
    // one race level and one record with both turf day value and dirt course index.
    levelled = levelled || a.get(ResultsLayout::raceLevel) != -666;
    dayValues = dayValues || (a.get(ResultsLayout::turfDayValue2) != 0 && a.get(ResultsLayout::dirtCourseIndex) != 0);
  }
  EXPECT_TRUE(levelled);
  EXPECT_TRUE(dayValues);
  for (const char* file : {"database\\seiw_data\\odds_analyze.dbf", "database\\seiw_data\\course_analyze.dbf",
                           "database\\umaw_data\\kyousouba_w.dbf", "database\\umaw_data\\abumaw.idx"}) {
    SCOPED_TRACE(file);
    // The four files must match byte for byte.
    EXPECT_EQ(readFile(old / file), readFile(current / file));
  }
}

}  // namespace
}  // namespace gallopex
