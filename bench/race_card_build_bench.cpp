// Builds every race card of a registered race day (3 meetings of 12 races,
// 16 runners each) over a database of a season of results, through the
// race-card session as the window and the exports drive it, and prints the
// median and the spread of one card build beside its floor, the same record
// reads from files held open, timed right after each build (each card's
// median over the rounds); then the time from a race-button
// click to the repainted race-card window (offscreen), and a picture of the
// window when GALLOPEX_SCREENSHOTS names a folder.
//
//   bench_race_card_build [program-folder] [race-days-of-results] [rounds]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "racecard/race_card_session.h"
#include "racecard/ui/main_form.h"
#include "support/card_lines.h"
#include "racecard_registration/register_racehorses.h"
#include "results/register_results.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/horse_lines.h"
#include "support/results_lines.h"
#include "support/temp_folder.h"

using namespace gallopex;
namespace fs = std::filesystem;

namespace {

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

std::string digits(long long n, int width) { return text::zeroPadded(n, width); }

std::string horseId(int n) { return std::string(1, static_cast<char>('a' + n % 10)) + "1" + digits(n, 5); }

// A season of results: race days of 3 meetings of 12 races, 10-16 runners
// each, drawn from a pool of horses; each horse's last five runs are
// remembered, complete, for the racehorse lines of the race day.
class Season {
 public:
  explicit Season(int horses) : horses_(horses) {}

  testing::ResultsFiles day(int dayNo, const std::string& date) {
    std::vector<testing::RaceSpec> races;
    const int venues[3] = {(dayNo / 8) % 10, (dayNo / 8 + 3) % 10, (dayNo / 8 + 6) % 10};
    for (int v : venues)
      for (int raceNo = 1; raceNo <= 12; ++raceNo) {
        testing::RaceSpec r;
        r.meetingKey = digits(v, 2) + date.substr(0, 4) + digits(dayNo / 8 + 1, 2) + digits(dayNo % 8 + 1, 2);
        r.raceNo = raceNo;
        r.date = date;
        r.surface = raceNo % 2 ? "1" : "0";
        r.distance = raceNo % 2 ? "1600" : "1200";
        const int runners = 10 + (dayNo + raceNo) % 7;
        for (int i = 1; i <= runners; ++i) {
          const int horse = next_++ % horses_;
          const std::string id = horseId(horse);
          r.runners.push_back({.horseId = id, .placing = digits(i, 2), .time = digits(1340 + i * 2, 4),
                               .popularity = digits(1 + (i * 7 + raceNo) % runners, 2),
                               .odds = digits(15 + 20 * ((i * 7 + raceNo) % runners), 5)});
          testing::PastRunSpec run;
          run.key = r.raceKey();
          run.date = date;
          run.classCode = r.classCode;
          run.track = r.surface;
          run.distance = r.distance;
          run.runners = digits(runners, 2);
          run.horseNo = digits(i, 2);
          run.popularity = r.runners.back().popularity;
          run.finish = digits(i, 2);
          run.time = r.runners.back().time;
          run.timeDiff = digits(2 * (i - 1), 3);
          auto& runs = runs_[id];
          runs.insert(runs.begin(), run);
          if (runs.size() > 5) runs.pop_back();
        }
        races.push_back(std::move(r));
      }
    testing::ResultsFiles f;
    for (const auto& r : races) {
      std::string line = testing::raceLine(r);
      testing::putPayouts(line, true);
      f.races += line + "\r\n";
      for (const auto& runner : r.runners) f.runners += testing::runnerLine(r, runner) + "\r\n";
    }
    return f;
  }

  // Each horse's runs, the most recent first.
  const std::map<std::string, std::vector<testing::PastRunSpec>>& runs() const { return runs_; }

 private:
  int horses_;
  int next_ = 0;
  std::map<std::string, std::vector<testing::PastRunSpec>> runs_;
};

void stage(AppContext& ctx, const std::vector<std::pair<std::string, std::string>>& files, const std::string& name) {
  for (const auto& [file, bytes] : files) testing::writeFile(ctx.folder / ("Work\\" + file), bytes);
  testing::writeFile(ctx.folder / ("ReName\\" + name), "archive");
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "gallopex-race-card-bench";
  const int days = argc > 2 ? std::atoi(argv[2]) : 96;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 25;
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);

  fs::remove_all(root);
  fs::create_directories(root);
  MemorySettingsStore settings;
  QuietUi ui;
  AppContext ctx(ProgramFolder(root), settings, ui);
  ctx.folder.createFolderTree();
  testing::writeFile(root / "time.dbf", testing::sampleBaseTimes().bytes());

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  // A season of results on Saturdays and Sundays from 2019-01-05.
  Season season(9000);
  std::string lastDate;
  std::tm when{};
  when.tm_year = 119;
  when.tm_mday = 5;
  when.tm_hour = 12;
  for (int d = 0; d < days; ++d) {
    std::mktime(&when);
    lastDate = digits(when.tm_year + 1900, 4) + digits(when.tm_mon + 1, 2) + digits(when.tm_mday, 2);
    const auto files = season.day(d, lastDate);
    stage(ctx, {{"zep_sei1.zd2", files.races}, {"zep_sei2.zd2", files.runners}}, lastDate + "SS.lzh");
    registerResults(ctx, ctx.folder / ("ReName\\" + lastDate + "SS.lzh"));
    when.tm_mday += (d % 2 == 0) ? 1 : 6;
  }
  std::mktime(&when);
  const std::string raceDay = digits(when.tm_year + 1900, 4) + digits(when.tm_mon + 1, 2) + digits(when.tm_mday, 2);

  // The race day: 36 races of 16 runners who all ran in the season.
  std::string raceLines, runnerLines, horseLines;
  std::vector<std::string> ids;
  for (const auto& [id, runs] : season.runs()) ids.push_back(id);
  std::size_t nextHorse = 0;
  std::vector<testing::RaceSpec> dayRaces;  // the first meeting's results of the day
  const char* meetings[3] = {"0420200501", "0520200501", "0820200501"};
  for (int m = 0; m < 3; ++m)
    for (int raceNo = 1; raceNo <= 12; ++raceNo) {
      testing::RaceLineSpec race{.meetingKey = meetings[m], .raceNo = raceNo, .date = raceDay, .runners = 16};
      raceLines += testing::raceLine(race) + "\r\n";
      testing::RaceSpec result;
      result.meetingKey = meetings[m];
      result.raceNo = raceNo;
      result.date = raceDay;
      for (int i = 1; i <= 16; ++i) {
        const std::string& id = ids[nextHorse++ % ids.size()];
        std::string line = testing::runnerLine({.raceKey = testing::raceKeyOf(race), .horseId = id});
        testing::put(line, 23, std::to_string((i + 1) / 2));
        runnerLines += line + "\r\n";
        std::string horse = testing::horseLine({.horseId = id, .name = "ｼｰｽﾞﾝﾎｰｽ", .dataDate = lastDate});
        testing::putHorseProfile(horse, {});
        testing::putPastRuns(horse, season.runs().at(id));
        horseLines += horse + "\r\n";
        result.runners.push_back({.horseId = id, .placing = digits(i, 2), .odds = digits(12 + 9 * i, 5)});
      }
      if (m == 0) dayRaces.push_back(result);
    }
  stage(ctx, {{"zep_uma.zd2", horseLines}, {"zep_den1.zd2", raceLines}, {"zep_den2.zd2", runnerLines}},
        raceDay + "DD.lzh");
  registerRacehorses(ctx, ctx.folder / ("ReName\\" + raceDay + "DD.lzh"));
  testing::ResultsFiles dayResults;
  for (const auto& r : dayRaces) {
    std::string line = testing::raceLine(r);
    testing::putPayouts(line, true);
    dayResults.races += line + "\r\n";
    for (const auto& runner : r.runners) dayResults.runners += testing::runnerLine(r, runner) + "\r\n";
  }
  stage(ctx, {{"zep_sei1.zd2", dayResults.races}, {"zep_sei2.zd2", dayResults.runners}}, raceDay + "SS.lzh");
  registerResults(ctx, ctx.folder / ("ReName\\" + raceDay + "SS.lzh"));
  const double setup = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("database: %d race days of results, race day %s of 36 races, registered in %.1f s\n", days,
              raceDay.c_str(), setup);
  if (ui.boxes > 0) std::printf("  (the registrations said: %s)\n", ui.last.c_str());

  // Every card of the day through the session, round after round.
  RaceCardSession session(ctx);
  if (session.openRecentDay(0).outcome != DayOpeningOutcome::Opened) {
    std::printf("the race day does not open\n");
    return 1;
  }
  // The first round notes the record reads of each card; then, round after
  // round, each build is timed and right after it the floor: the same reads
  // from files held open (and once more with an open and a close each).
  struct ReadAt {
    std::string path;
    std::int64_t offset;
    int length;
  };
  std::vector<std::vector<ReadAt>> reads(36);
  std::vector<double> all, first;
  std::string failure;
  int pastCells = 0;
  int built = 0, run = 0;
  for (int meeting = 0; meeting < 3; ++meeting) {
    session.selectMeeting(meeting);
    for (int race = 0; race < 12; ++race) {
      auto& cardReads = reads[static_cast<std::size_t>(12 * meeting + race)];
      setRecordReadHook([&cardReads](const fs::path& path, std::int64_t offset, int length) {
        cardReads.push_back({path.string(), offset, length});
      });
      const auto start = Clock::now();
      const RaceCard& card = session.selectRace(race);
      first.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      setRecordReadHook({});
      built += card.built();
      run += card.payouts.hasResult();
      for (int i = 0; i < card.visibleRows(); ++i)
        for (const CardCell& cell : card.contents.rows[static_cast<std::size_t>(i)].pastRuns) pastCells += !cell.text.empty();
      if (card.error && failure.empty())
        failure = std::to_string(card.error->number()) + " " + card.error->text() + " " + card.error->detail();
    }
  }
  std::map<std::string, int> open;
  std::size_t readCount = 0;
  for (const auto& cardReads : reads)
    for (const auto& r : cardReads) {
      ++readCount;
      if (!open.count(r.path)) open[r.path] = ::open(r.path.c_str(), O_RDONLY | O_CLOEXEC);
    }
  std::string buffer;
  long sink = 0;
  auto readFloor = [&](const std::vector<ReadAt>& cardReads, bool openEach) {
    const auto start = Clock::now();
    for (const auto& r : cardReads) {
      buffer.assign(static_cast<std::size_t>(r.length), '\0');
      const int fd = openEach ? ::open(r.path.c_str(), O_RDONLY | O_CLOEXEC) : open[r.path];
      sink += ::pread(fd, buffer.data(), buffer.size(), r.offset);
      if (openEach) ::close(fd);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  // Each card's build and its floor are measured in turn, round after
  // round, so that both see the same machine; a card's figure is the median
  // of its rounds, and the percentiles are taken over the cards. A card's
  // floor is thus the median of several measurements made between its
  // builds, and a moment of load elsewhere moves neither figure.
  std::vector<std::vector<double>> cardBuilds(36), cardFloors(36), cardOpenFloors(36);
  for (int round = 0; round < rounds; ++round) {
    for (int meeting = 0; meeting < 3; ++meeting) {
      session.selectMeeting(meeting);
      for (int race = 0; race < 12; ++race) {
        const auto c = static_cast<std::size_t>(12 * meeting + race);
        const auto start = Clock::now();
        session.selectRace(race);
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        all.push_back(took);
        cardBuilds[c].push_back(took);
        cardFloors[c].push_back(readFloor(reads[c], false));
        cardOpenFloors[c].push_back(readFloor(reads[c], true));
      }
    }
  }
  for (const auto& [path, fd] : open) ::close(fd);
  std::vector<double> builds, floors, openFloors;
  for (std::size_t c = 0; c < 36; ++c) {
    builds.push_back(percentile(cardBuilds[c], 0.5));
    floors.push_back(percentile(cardFloors[c], 0.5));
    openFloors.push_back(percentile(cardOpenFloors[c], 0.5));
  }
  std::printf("card builds: %d of 36 built, %d of them run races (final odds written back)\n", built, run);
  std::printf("  %d past-run cells filled, %.1f record reads a card\n", pastCells,
              static_cast<double>(readCount) / 36.0);
  if (!failure.empty()) std::printf("  a build failed: %s\n", failure.c_str());
  std::printf("  first round: median %.3f ms, 90%% %.3f ms, max %.3f ms\n", percentile(first, 0.5),
              percentile(first, 0.9), percentile(first, 1.0));
  std::printf("  %d rounds, every build: median %.3f ms, 90%% %.3f ms, max %.3f ms\n", rounds, percentile(all, 0.5),
              percentile(all, 0.9), percentile(all, 1.0));
  std::printf("  %d rounds, each card's median: median %.3f ms, 90%% %.3f ms\n", rounds, percentile(builds, 0.5),
              percentile(builds, 0.9));
  std::printf("  floor (the card's reads from open files, each card's median): median %.4f ms, 90%% %.4f ms\n",
              percentile(floors, 0.5), percentile(floors, 0.9));
  std::printf("  build over floor: median %.1fx, 90%% %.1fx\n", percentile(builds, 0.5) / percentile(floors, 0.5),
              percentile(builds, 0.9) / percentile(floors, 0.9));
  std::printf("  the same reads with an open and a close each: median %.4f ms (build %.1fx)%s\n",
              percentile(openFloors, 0.5), percentile(builds, 0.5) / percentile(openFloors, 0.5), sink < 0 ? "!" : "");

  // A race-button click to the repainted window.
  auto owned = std::make_unique<RaceCardSession>(ctx);
  owned->openRecentDay(0);
  auto* form = new MainForm(ctx, std::move(owned));
  form->resize(1180, 860);
  form->show();
  form->refreshOnActivate();
  QApplication::processEvents();
  std::vector<double> clicks;
  for (int round = 0; round < std::min(rounds, 5); ++round)
    for (int race = 0; race < 12; ++race) {
      auto* button = form->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(race));
      QElapsedTimer timer;
      timer.start();
      button->click();
      form->repaint();
      clicks.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
  std::printf("race button to repainted window: median %.2f ms, 90%% %.2f ms, max %.2f ms\n",
              percentile(clicks, 0.5), percentile(clicks, 0.9), percentile(clicks, 1.0));
  // A picture of a run race's card when GALLOPEX_SCREENSHOTS names a folder.
  if (const char* dir = std::getenv("GALLOPEX_SCREENSHOTS")) {
    form->selectRace(0);
    form->rotateTicker();
    QApplication::processEvents();
    form->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/race_card_16_runners.png"));
  }
  form->close();
  return 0;
}
