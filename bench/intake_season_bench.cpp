// Takes a synthetic season of every kind of delivery in through the data
// button: per race day (three venues, 36 races) the race cards with their
// racehorses, the results with their racehorses and the odds, and on
// alternate days the jockeys or the trainers, each an LHA archive in the
// download folder. The season is taken in rounds, each into an empty
// program folder, with the journal syncing to disk; before and after each
// intake the same input and output bytes are copied plainly, and the floor
// is the median of those copies. Prints the median intake beside the floor
// and their ratio, the cost of a race day in the first and the last tenth
// of the season, and one more round without syncs (with the cost of a race
// day in each tenth).
//
//   bench_intake_season [folder] [race-days] [rounds]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "build_paths.h"
#include "context/app_context.h"
#include "intake/intake_run.h"
#include "support/card_lines.h"
#include "storage/program_folder.h"
#include "storage/rollback_journal.h"
#include "storage/settings_store.h"
#include "storage/text.h"
#include "support/lha_writer.h"
#include "support/results_lines.h"

using namespace gallopex;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Answers every question as the user who goes ahead would, and notes when
// each archive's turn comes (the start window's counter).
class QuietUi : public UserInterface {
 public:
  std::vector<std::string> titles;
  long repaints = 0;
  const StartWindowModel* start = nullptr;
  std::string counter;
  // When the counter moved to each archive: the rename phase, then the
  // registration phase.
  std::vector<std::vector<Clock::time_point>> archiveStarts;
  Answer message(const MessageBoxSpec& box) override {
    titles.push_back(box.title);
    switch (box.buttons) {
      case MessageButtons::YesNo:
      case MessageButtons::YesNoCancel: return Answer::Yes;
      case MessageButtons::RetryCancel: return Answer::Retry;
      default: return Answer::Ok;
    }
  }
  void repaint() override {
    ++repaints;
    if (start && start->counter != counter) {
      counter = start->counter;
      if (counter == "1") archiveStarts.emplace_back();
      if (counter != "0" && !archiveStarts.empty()) archiveStarts.back().push_back(Clock::now());
    }
  }
  void setBusy(bool) override {}
};

void set(std::string& line, int pos, std::string_view v) { line.replace(static_cast<std::size_t>(pos - 1), v.size(), v); }
std::string digits(long long n, int width) { return text::zeroPadded(n, width); }

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::string jockeyLine(int code, const std::string& date) {
  std::string l(1727, ' ');
  set(l, 1, digits(code, 5));
  set(l, 6, text::utf8ToSjis("ｷｼｭ"));
  set(l, 160, date);
  for (int k = 0; k < 8; ++k) set(l, 208 + 5 * k, digits((code * 7 + k) % 400, 5));
  return l;
}

std::string trainerLine(int code, const std::string& date) {
  std::string l(1246, ' ');
  set(l, 1, digits(code, 5));
  set(l, 6, text::utf8ToSjis("ﾁｮｳｷｮｳｼ"));
  set(l, 111, date);
  for (int k = 0; k < 8; ++k) set(l, 159 + 5 * k, digits((code * 3 + k) % 300, 5));
  return l;
}

std::string oddsLine(const std::string& raceKey, const std::string& date, int runners) {
  std::string l(1502, ' ');
  set(l, 1, raceKey);
  set(l, 13, date);
  set(l, 110, digits(runners, 2));
  for (int h = 0; h < runners; ++h) set(l, 162 + 5 * h, digits(15 + 37 * ((h * 5 + 3) % runners), 5));
  return l;
}

constexpr int kTurf[] = {1200, 1400, 1600, 1800, 2000, 2200, 2400};
constexpr int kDirt[] = {1000, 1200, 1400, 1700, 1800, 2100};

struct LastRun {
  std::string raceKey;
  std::string date;
  std::string horseNo;
};

class Season {
 public:
  explicit Season(int horses) {
    static const char* kPrefixes[] = {"97", "98", "99", "00", "01", "02", "03", "04"};
    for (int i = 0; i < horses; ++i) horses_.push_back(std::string(kPrefixes[i % 8]) + digits(1 + i / 8, 5));
  }

  // The archives of one race day: name -> members.
  std::map<std::string, std::vector<testing::LhaMember>> day(int dayNo, const std::string& date) {
    std::map<std::string, std::vector<testing::LhaMember>> archives;
    const std::string year = date.substr(0, 4);
    std::vector<std::string> cardRaces, cardRunners, odds;
    std::vector<testing::RaceSpec> results;
    std::vector<std::string> dayHorses;
    std::shuffle(horses_.begin(), horses_.end(), rng_);
    std::size_t nextHorse = 0;
    for (int v = 0; v < 3; ++v) {
      const int venue = (dayNo / 8 + 3 * v) % 10;
      const std::string meetingKey = digits(venue, 2) + year + digits(dayNo / 8 + 1, 2) + digits(dayNo % 8 + 1, 2);
      for (int raceNo = 1; raceNo <= 12; ++raceNo) {
        const bool turf = pick(2) == 0;
        const int distance = turf ? kTurf[pick(7)] : kDirt[pick(6)];
        const int runners = 10 + pick(7);
        const std::string raceKey = meetingKey + digits(raceNo, 2);

        testing::RaceLineSpec card{.meetingKey = meetingKey, .raceNo = raceNo, .date = date, .runners = runners,
                                   .distance = digits(distance, 4)};
        cardRaces.push_back(testing::raceLine(card));
        odds.push_back(oddsLine(raceKey, date, runners));
        testing::RaceSpec race;
        race.meetingKey = meetingKey;
        race.raceNo = raceNo;
        race.date = date;
        race.surface = turf ? "1" : "0";
        race.distance = std::to_string(distance);
        race.classCode = raceNo <= 4 ? "00001" : raceNo <= 8 ? "05000" : "16000";
        const double base = distance * (turf ? 0.6 : 0.62);
        for (int i = 1; i <= runners; ++i) {
          const std::string& id = horses_[nextHorse++ % horses_.size()];
          std::string runner = testing::runnerLine({.raceKey = raceKey, .horseId = id,
                                                    .jockeyCode = digits(1 + pick(120), 5)});
          set(runner, 13, date);
          set(runner, 24, digits(i, 2));
          cardRunners.push_back(runner);
          dayHorses.push_back(id);
          const int place = 1 + (i * 7 + raceNo) % runners;
          const int tenths = static_cast<int>(base) - 5 + 2 * place + pick(5);
          race.runners.push_back({.horseId = id,
                                  .placing = digits(place, 2),
                                  .time = digits(tenths / 600, 1) + digits(tenths % 600, 3),
                                  .last3F = digits(340 + place + pick(10), 3),
                                  .corner = digits(1 + pick(runners), 2),
                                  .popularity = digits(1 + (place + pick(3)) % runners, 2),
                                  .odds = digits(15 + 20 * place, 5)});
        }
        results.push_back(race);
      }
    }
    // Race cards with their racehorses as they stood before the day.
    archives["d" + date + "a_den.lzh"] = {{"zep_den1.zd2", crlf(cardRaces)},
                                           {"zep_den2.zd2", crlf(cardRunners)},
                                           {"zep_uma.zd2", horseLines(dayHorses, date)}};
    // The results, then the racehorses with the day's run.
    const auto files = testing::resultsFiles(results);
    for (const auto& race : results)
      for (std::size_t i = 0; i < race.runners.size(); ++i)
        last_[race.runners[i].horseId] = {race.raceKey(), date, digits(static_cast<long long>(i + 1), 2)};
    archives["d" + date + "b_sei.lzh"] = {{"zep_sei1.zd2", files.races},
                                           {"zep_sei2.zd2", files.runners},
                                           {"zep_uma.zd2", horseLines(dayHorses, date)}};
    archives["d" + date + "c_ods.lzh"] = {{"zep_ods.zd2", crlf(odds)}};
    std::vector<std::string> masters;
    for (int code = 1; code <= 120; ++code)
      masters.push_back(dayNo % 2 == 0 ? jockeyLine(code, date) : trainerLine(1000 + code, date));
    archives["d" + date + (dayNo % 2 == 0 ? "d_kis.lzh" : "d_kyu.lzh")] = {
        {dayNo % 2 == 0 ? "zep_kis.zd2" : "zep_kyu.zd2", crlf(masters)}};
    races_ += static_cast<long>(results.size());
    for (const auto& r : results) runners_ += static_cast<long>(r.runners.size());
    return archives;
  }

  long races() const { return races_; }
  long runners() const { return runners_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string horseLines(const std::vector<std::string>& ids, const std::string& date) {
    std::vector<std::string> lines;
    for (const auto& id : ids) {
      testing::HorseLineSpec horse{.horseId = id, .dataDate = date};
      if (const auto at = last_.find(id); at != last_.end()) {
        horse.run1Key = at->second.raceKey;
        horse.run1Date = at->second.date;
        horse.run1HorseNo = at->second.horseNo;
      }
      lines.push_back(testing::horseLine(horse));
    }
    return crlf(lines);
  }

  std::vector<std::string> horses_;
  std::map<std::string, LastRun> last_;
  std::mt19937 rng_{20010106};
  long races_ = 0;
  long runners_ = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::uintmax_t bytesBelow(const fs::path& folder) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

// Processor seconds of the process so far, user and system.
double cpuSeconds() {
  rusage use {};
  ::getrusage(RUSAGE_SELF, &use);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Bytes this process has written and read through system calls so far
// (wchar, rchar of /proc/self/io).
std::pair<double, double> ioBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0, written = 0, read = 0;
  while (io >> key >> value) {
    if (key == "wchar:") written = value;
    if (key == "rchar:") read = value;
  }
  return {written, read};
}

// A plain copy of every file below from into to.
void copyBelow(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ofstream out(to / ("f" + std::to_string(std::hash<std::string>{}(e.path().string()))), std::ios::binary);
    out << in.rdbuf();
  }
}

struct Round {
  double intake = 0;    // seconds
  double cpu = 0;       // seconds of processor time of the intake (user and system)
  std::vector<double> copies;  // seconds of the plain copies before and after it
  double firstDays = 0; // mean seconds of a race day in the first tenth
  double lastDays = 0;  // the same in the last tenth
  std::vector<double> tenths;  // the same in each tenth
  double written = 0, read = 0; // bytes the intake wrote and read through system calls
  std::uintmax_t output = 0;
  long repaints = 0;
};

// A plain copy of the archives and the database an intake made, in seconds.
double timePlainCopy(const fs::path& root, const fs::path& program) {
  const fs::path copy = root / "copy";
  fs::remove_all(copy);
  fs::create_directories(copy);
  ::sync();
  const auto start = Clock::now();
  copyBelow(program / "BackUp", copy);
  copyBelow(program / "DataBase", copy);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  fs::remove_all(copy);
  return seconds;
}

// One intake of the whole season into an empty program folder, with a
// plain copy of the bytes of the round before (the last round's, if any)
// and after it.
bool runRound(const fs::path& root, const fs::path& season, int days, Round& round) {
  round.copies.clear();
  if (fs::exists(root / "Gallopex" / "DataBase")) round.copies.push_back(timePlainCopy(root, root / "Gallopex"));
  fs::remove_all(root / "Gallopex");
  fs::remove_all(root / "download");
  fs::remove_all(root / "copy");
  const fs::path download = root / "download";
  fs::create_directories(download);
  for (const auto& e : fs::directory_iterator(season)) fs::create_hard_link(e.path(), download / e.path().filename());

  MemorySettingsStore settings;
  QuietUi ui;
  AppContext ctx(ProgramFolder(root / "Gallopex"), settings, ui);
  ui.start = &ctx.start;
  ctx.folder.createFolderTree();
  fs::copy_file(GALLOPEX_TIME_DBF, ctx.folder.root() / "time.dbf");
  ctx.globals.downLoad = download.string() + "/";
  // Results are registered up to the day before the first race day.
  settings.write("EndDay", "2001/01/05");

  // What the last round left dirty is written out before the clock starts.
  ::sync();
  const double cpuStart = cpuSeconds();
  const auto ioStart = ioBytes();
  const auto start = Clock::now();
  runIntake(ctx);
  const auto end = Clock::now();
  round.cpu = cpuSeconds() - cpuStart;
  const auto ioEnd = ioBytes();
  round.written = ioEnd.first - ioStart.first;
  round.read = ioEnd.second - ioStart.second;
  round.intake = std::chrono::duration<double>(end - start).count();
  round.repaints = ui.repaints;

  const std::vector<std::string> expected = {"登録確認", "処理完了"};
  if (ui.titles != expected) {
    std::fprintf(stderr, "the intake showed:");
    for (const auto& t : ui.titles) std::fprintf(stderr, " %s", t.c_str());
    std::fprintf(stderr, "\n");
    return false;
  }
  if (!listFiles(ctx.folder / "Err-BackUp").empty()) {
    std::fprintf(stderr, "archives were set aside in Err-BackUp/\n");
    return false;
  }
  // Four archives a race day, taken in name order in each phase: day d
  // is archives 4d + 1 to 4d + 4 of the rename phase and of the
  // registration phase.
  const auto& phases = ui.archiveStarts;
  const auto archivesDone = static_cast<std::size_t>(4 * days);
  if (phases.size() == 2 && phases[0].size() == archivesDone && phases[1].size() == archivesDone) {
    const std::vector<Clock::time_point> ends = {phases[1].front(), end};
    const int tenth = std::max(1, days / 10);
    auto meanDay = [&](int from) {
      double seconds = 0;
      for (std::size_t p = 0; p < 2; ++p) {
        const auto at = [&](int day) {
          const auto k = static_cast<std::size_t>(4 * day);
          return k < archivesDone ? phases[p][k] : ends[p];
        };
        seconds += std::chrono::duration<double>(at(from + tenth) - at(from)).count();
      }
      return seconds / tenth;
    };
    round.firstDays = meanDay(0);
    round.lastDays = meanDay(days - tenth);
    round.tenths.clear();
    for (int k = 0; k < 10; ++k) round.tenths.push_back(meanDay(k < 9 ? k * days / 10 : days - tenth));
  }

  // The same bytes copied plainly: the archives in, the database out.
  round.output = bytesBelow(ctx.folder / "DataBase");
  round.copies.push_back(timePlainCopy(root, ctx.folder.root()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "gallopex-intake-bench";
  const int days = argc > 2 ? std::atoi(argv[2]) : 24;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  fs::remove_all(root);
  const fs::path seasonFolder = root / "season";
  fs::create_directories(seasonFolder);

  // Race days: Saturdays and Sundays from 2001/01/06.
  Season season(2400);
  std::tm when{};
  when.tm_year = 101;
  when.tm_mon = 0;
  when.tm_mday = 6;
  when.tm_hour = 12;
  int archives = 0;
  for (int d = 0; d < days; ++d) {
    std::mktime(&when);
    const std::string date = digits(when.tm_year + 1900, 4) + digits(when.tm_mon + 1, 2) + digits(when.tm_mday, 2);
    for (const auto& [name, members] : season.day(d, date)) {
      testing::writeLhaArchive(seasonFolder / name, members);
      ++archives;
    }
    when.tm_mday += (d % 2 == 0) ? 1 : 6;
  }
  const std::uintmax_t input = bytesBelow(seasonFolder);

  std::vector<double> intakes, copies, firsts, lasts;
  Round round;
  for (int r = 0; r < rounds; ++r) {
    if (!runRound(root, seasonFolder, days, round)) return 1;
    copies.insert(copies.end(), round.copies.begin(), round.copies.end());
    std::printf("  round %d: intake %.2f s (processor %.2f s), plain copies %.2f-%.2f s, %.1fx the floor so far\n",
                r + 1, round.intake, round.cpu,
                *std::min_element(round.copies.begin(), round.copies.end()),
                *std::max_element(round.copies.begin(), round.copies.end()), round.intake / median(copies));
    intakes.push_back(round.intake);
    firsts.push_back(round.firstDays);
    lasts.push_back(round.lastDays);
  }
  std::printf("season: %d race days, %ld races, %ld runners, %d archives, %.1f MB in, %.1f MB of database\n", days,
              season.races(), season.runners(), archives, static_cast<double>(input) / 1e6,
              static_cast<double>(round.output) / 1e6);
  const double floor = median(copies);
  std::printf("intake: %.2f s (%ld repaints), plain copy (floor): %.2f s, %.1fx the floor (medians of %d rounds "
              "and %zu copies; rounds %.1f-%.1fx)\n",
              median(intakes), round.repaints, floor, median(intakes) / floor, rounds, copies.size(),
              *std::min_element(intakes.begin(), intakes.end()) / floor,
              *std::max_element(intakes.begin(), intakes.end()) / floor);
  std::printf("a race day: %.1f ms in the first tenth, %.1f ms in the last tenth (%.2fx)\n", median(firsts) * 1e3,
              median(lasts) * 1e3, median(lasts) / median(firsts));
  rusage use {};
  ::getrusage(RUSAGE_SELF, &use);
  std::printf("an intake writes %.0f MB and reads %.0f MB through system calls; the most memory held: %.0f MB\n",
              round.written / 1e6, round.read / 1e6, static_cast<double>(use.ru_maxrss) / 1024);

  RollbackJournal::setSyncToDisk(false);
  if (!runRound(root, seasonFolder, days, round)) return 1;
  std::printf("without syncs: intake %.2f s (processor %.2f s), %.1fx the floor; a race day %.1f ms in the first "
              "tenth, %.1f ms in the last\n",
              round.intake, round.cpu, round.intake / floor, round.firstDays * 1e3, round.lastDays * 1e3);
  std::printf("without syncs, a race day in each tenth (ms):");
  for (const double t : round.tenths) std::printf(" %.1f", t * 1e3);
  std::printf("\n");
  return 0;
}
