// Registers a synthetic season of results (about 3,400 races and 48,000
// runners, one archive per race day) into a fresh program folder and prints
// races per second and input megabytes per second, with the time of the
// first and the last tenth of the days to show that a day does not get
// slower as the database grows.
//
//   bench_results_season [program-folder] [race-days]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "results/register_results.h"
#include "storage/base_time_record.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

using namespace gallopex;

namespace {

// Builds a repeatable season of fixed-width race and runner lines in memory, writes a base-time
// table into a fresh program folder, then hands each race day to registerResults and times only
// that call. Season produces one Day per call from a fixed-seed generator and a horse counter it
// shares across days. Before each call, main writes that day's two input files and a placeholder
// archive into the folder, and it registers the days in date order. QuietUi counts message boxes
// instead of showing them, and the first box ends the run with exit code 1.
class QuietUi : public UserInterface {
 public:
  int boxes = 0;
  std::string last;
  Answer message(const MessageBoxSpec& box) override {
    ++boxes;
    last = box.title + ": " + box.text;
    return Answer::Ok;
  }
  void repaint() override {}
  void setBusy(bool) override {}
};

// Overwrites v.size() characters starting at the 1-based column pos, so the line must already be
// long enough; put(line, 13, date) fills columns 13 to 20.
void put(std::string& line, int pos, std::string_view v) { line.replace(static_cast<std::size_t>(pos - 1), v.size(), v); }

std::string digits(long long n, int width) { return text::zeroPadded(n, width); }

// Truncates the file, so each day's inputs replace the previous day's.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Column o of each surface block in the base-time table belongs to kDistances[o].
constexpr int kDistances[] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100,
                              2200, 2300, 2400, 2500, 2600, 2700, 2800, 3000, 3200, 3600};

// Base times in tenths: about 59 km/h on turf and 57 km/h on dirt.
BaseTimeRecord seasonBaseTimes() {
  BaseTimeRecord t;
  // For each of the 19 venue columns, rows 0-19 hold turf times and rows 20-39 hold dirt times;
  // 1600 m gives 960 tenths on turf and 992 on dirt. Rows 40-79 hold the constant second values 30
  // and 25.
  for (int v = 0; v < 19; ++v) {
    for (int o = 0; o < 20; ++o) {
      t.set(BaseTimeLayout::baseTimes, v, o, vb::cint(kDistances[o] * 0.6));
      t.set(BaseTimeLayout::baseTimes, v, 20 + o, vb::cint(kDistances[o] * 0.62));
      t.set(BaseTimeLayout::baseTimes, v, 40 + o, std::int16_t{30});
      t.set(BaseTimeLayout::baseTimes, v, 60 + o, std::int16_t{25});
    }
    // Rows 80-99 are four five-step class scales: -10 to 10 by 5, -8 to 8 by 4, -30 to 10 by 10
    // and -25 to 15 by 10.
    for (int o = 0; o < 5; ++o) {
      t.set(BaseTimeLayout::baseTimes, v, 80 + o, static_cast<std::int16_t>(-10 + 5 * o));
      t.set(BaseTimeLayout::baseTimes, v, 85 + o, static_cast<std::int16_t>(-8 + 4 * o));
      t.set(BaseTimeLayout::baseTimes, v, 90 + o, static_cast<std::int16_t>(-30 + 10 * o));
      t.set(BaseTimeLayout::baseTimes, v, 95 + o, static_cast<std::int16_t>(-25 + 10 * o));
    }
  }
  return t;
}

// One race day's two input files as CRLF-ended fixed-width lines, with their line counts for the
// throughput figures.
struct Day {
  std::string races;
  std::string runners;
  int raceCount = 0;
  int runnerCount = 0;
};

class Season {
 public:
  explicit Season(int horses) : horses_(horses) {}

  // Runs three venues a day, 12 races each, and the venues change every 8 days: days 0-7 use 0, 3
  // and 6, and days 8-15 use 1, 4 and 7. For day 9 at venue 4 in 2020, the meeting key is
  // "0420200202", made of venue, year, meeting 02 and day 02.
  Day day(int dayNo, int year, int month, int dayOfMonth) {
    Day d;
    const int venues[3] = {(dayNo / 8) % 10, (dayNo / 8 + 3) % 10, (dayNo / 8 + 6) % 10};
    const std::string date = digits(year, 4) + digits(month, 2) + digits(dayOfMonth, 2);
    for (int v : venues) {
      const std::string meetingKey = digits(v, 2) + digits(year, 4) + digits(dayNo / 8 + 1, 2) + digits(dayNo % 8 + 1, 2);
      for (int raceNo = 1; raceNo <= 12; ++raceNo) addRace(d, meetingKey, raceNo, date);
    }
    return d;
  }

 private:
  // Every draw comes from rng_ in a fixed order, so adding or reordering a draw changes every
  // later race of the season. Jumps come out at about 3 in 100 and turf at 55 in 100. Turf takes
  // distances from 1200 to 2400 m and dirt from 1000 to 1800 m.
  void addRace(Day& d, const std::string& meetingKey, int raceNo, const std::string& date) {
    std::uniform_int_distribution<int> pick(0, 99);
    const bool jump = pick(rng_) < 3;
    const bool turf = pick(rng_) < 55;
    const int distance = turf ? kDistances[1 + pick(rng_) % 12] : kDistances[pick(rng_) % 7];
    static constexpr const char* kClasses[] = {"00001", "00002", "00003", "05000", "09000", "16000", "00004"};
    const std::string classCode = kClasses[pick(rng_) % 7];
    const int runners = 10 + pick(rng_) % 9;  // 10..18

    // The race line is 2754 spaces with fields dropped in at fixed columns; columns 1-12 hold the
    // meeting key and the race number.
    std::string line(2754, ' ');
    put(line, 1, meetingKey + digits(raceNo, 2));
    put(line, 13, date);
    put(line, 26, jump ? "1" : "0");
    put(line, 30, text::utf8ToSjis("ｼｰｽﾞﾝ特別"));
    put(line, 101, classCode);
    put(line, 116, turf ? "1" : "0");
    put(line, 120, digits(distance, 4));
    put(line, 366, digits(runners, 2));
    put(line, 408, "000150000160000170");
    put(line, 448, "00050003");
    put(line, 480, "0001230004");
    d.races += line;
    d.races += "\r\n";
    ++d.raceCount;

    // Matches the base time stored in the table for this distance and surface, so the generated
    // times sit near it.
    const double base = distance * (turf ? 0.6 : 0.62);
    for (int i = 1; i <= runners; ++i) {
      std::string r(472, ' ');
      put(r, 1, meetingKey + digits(raceNo, 2));
      put(r, 13, date);
      // Pairs runners into frames, capped at 8: runners 1-2 go in frame 1, and 15-18 all go in
      // frame 8.
      put(r, 23, digits((i + 1) / 2 > 8 ? 8 : (i + 1) / 2, 1));
      put(r, 24, digits(i, 2));
      // The counter runs across all days, so horse ids repeat once the pool of horses_ has been
      // used up.
      const int horse = nextHorse_++ % horses_;
      // Makes a seven-character id: horse 12345 becomes "f112345".
      put(r, 28, std::string(1, static_cast<char>('a' + horse % 10)) + "1" + digits(horse, 5));
      put(r, 35, text::utf8ToSjis("ｼｰｽﾞﾝﾎｰｽ"));
      // Columns 268 and 270 come from the same index; with 10 runners in race 1, runner 1 has
      // index 8 and gets "09" and "00175".
      put(r, 268, digits(1 + (i * 7 + raceNo) % runners, 2));
      put(r, 270, digits(15 + 20 * ((i * 7 + raceNo) % runners), 5));
      put(r, 275, digits(i, 2));
      put(r, 279, digits(i, 2));
      // Adds 2 tenths per runner plus 0-4 random tenths, then splits the time into a minute digit
      // and three tenths digits: 960 tenths is written "1360".
      const int tenths = static_cast<int>(base) - 5 + 2 * i + pick(rng_) % 5;
      put(r, 283, digits(tenths / 600, 1) + digits(tenths % 600, 3));
      put(r, 296, digits(340 + i + pick(rng_) % 10, 3));
      put(r, 305, digits(1 + (i + pick(rng_)) % runners, 2));
      d.runners += r;
      d.runners += "\r\n";
      ++d.runnerCount;
    }
  }

  int horses_;
  int nextHorse_ = 0;
  // A fixed seed gives the same season on every run, so timings can be compared.
  std::mt19937 rng_{20200105};
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "gallopex-season-bench";
  // The default of 96 days produces 96 × 36 = 3456 races.
  const int days = argc > 2 ? std::atoi(argv[2]) : 96;
  // Anything already at the folder path is deleted before the run.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);

  MemorySettingsStore settings;
  QuietUi ui;
  AppContext ctx(ProgramFolder(root), settings, ui);
  // The folder tree must exist before time.dbf and the daily files are written into it.
  ctx.folder.createFolderTree();
  writeFile(root / "time.dbf", seasonBaseTimes().bytes());

  // Race days: Saturdays and Sundays from 2020-01-04.
  Season season(8000);
  std::vector<Day> archives;
  std::vector<std::string> names;
  // Starts on 2020-01-04; mktime normalises tm_mday overflow, so January 32 becomes February 1.
  std::tm when{};
  when.tm_year = 120;
  when.tm_mon = 0;
  when.tm_mday = 4;
  when.tm_hour = 12;
  for (int d = 0; d < days; ++d) {
    std::mktime(&when);
    archives.push_back(season.day(d, when.tm_year + 1900, when.tm_mon + 1, when.tm_mday));
    names.push_back(digits(when.tm_year + 1900, 4) + digits(when.tm_mon + 1, 2) + digits(when.tm_mday, 2) + "SS.lzh");
    // Adds 1 day and then 6 days in turn, moving Saturday to Sunday and then to the next Saturday.
    when.tm_mday += (d % 2 == 0) ? 1 : 6;
  }

  using Clock = std::chrono::steady_clock;
  double total = 0;
  double firstTenth = 0;
  double lastTenth = 0;
  long long races = 0;
  long long runners = 0;
  long long bytes = 0;
  // The tenth is at least one day: 96 days gives 9, and 5 days gives 1.
  const int tenth = days / 10 > 0 ? days / 10 : 1;
  for (int d = 0; d < days; ++d) {
    const Day& day = archives[static_cast<std::size_t>(d)];
    // The inputs are written under fixed names and the archive holds only placeholder bytes. Only
    // registerResults falls inside the timed span.
    writeFile(ctx.folder / "Work\\zep_sei1.zd2", day.races);
    writeFile(ctx.folder / "Work\\zep_sei2.zd2", day.runners);
    const auto archive = ctx.folder / ("ReName\\" + names[static_cast<std::size_t>(d)]);
    writeFile(archive, "archive");
    const auto start = Clock::now();
    registerResults(ctx, archive);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Any box means a day was not registered cleanly, so the figures would be meaningless.
    if (ui.boxes > 0) {
      std::fprintf(stderr, "day %d stopped with a box: %s\n", d + 1, ui.last.c_str());
      return 1;
    }
    total += seconds;
    if (d < tenth) firstTenth += seconds;
    if (d >= days - tenth) lastTenth += seconds;
    races += day.raceCount;
    runners += day.runnerCount;
    bytes += static_cast<long long>(day.races.size() + day.runners.size());
  }

  std::printf("season: %d archives, %lld races, %lld runners, %.1f MB of input\n", days, races, runners,
              bytes / 1e6);
  std::printf("registration: %.2f s, %.0f races/s, %.0f runners/s, %.1f MB/s\n", total, races / total,
              runners / total, bytes / 1e6 / total);
  // The sums are divided by the day count of each tenth to give milliseconds per archive.
  std::printf("per archive: first tenth %.1f ms, last tenth %.1f ms\n", 1000 * firstTenth / tenth,
              1000 * lastTenth / tenth);
  // Prints the EndDay setting left behind by the last registration.
  std::printf("EndDay %s\n", settings.read("EndDay").c_str());
  return 0;
}
