// Registers five race days of results, then a race day of three meetings
// of twelve races (16 runners each, each horse with its five runs of those
// days) through the racehorse, race-card and results registrations, then writes the day's prediction-result CSV
// through the race-card session, driven as the window's menu drives it
// (the session's own card builds, through the exports' adapter). Prints the
// time of one export.
//
//   bench_prediction_csv [repetitions]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exports/prediction_results.h"
#include "exports/session_card_driver.h"
#include "racecard/race_card_session.h"
#include "support/card_lines.h"
#include "racecard_registration/register_racehorses.h"
#include "results/register_results.h"
#include "support/horse_lines.h"
#include "support/results_lines.h"
#include "support/temp_folder.h"

using namespace gallopex;

namespace {

constexpr const char* kDayKey = "20011028";
constexpr int kRunners = 16;
const std::vector<std::string> kMeetings{"0420010401", "0520010401", "0820010401"};

std::string horseIdOf(int meeting, int race, int runner) {
  return "AB" + text::zeroPadded(meeting * 1000 + race * 20 + runner, 5);
}

// The five race days before, every other Sunday, the most recent first:
// run k of every horse of today's race r of meeting m was race r of
// meeting m of day k, with the same sixteen horses; odd days on turf over
// 1600 m at 東京, even days on dirt over 1200 m at 中山.
const char* const kPastDates[] = {"20011014", "20010930", "20010916", "20010902", "20010819"};

testing::RaceSpec pastRace(int k, int m, int r) {
  testing::RaceSpec race;
  race.meetingKey = std::string(k % 2 ? "04" : "05") + "2001" + text::zeroPadded(m + 1, 2) + text::zeroPadded(k, 2);
  race.raceNo = r;
  race.date = kPastDates[k - 1];
  race.surface = k % 2 ? "1" : "0";
  race.distance = k % 2 ? "1600" : "1200";
  race.classCode = k % 2 ? "05000" : "09000";
  for (int i = 1; i <= kRunners; ++i) {
    const int placing = (i * k + r) % kRunners + 1;
    race.runners.push_back({.horseId = horseIdOf(m, r, i),
                            .placing = text::zeroPadded(placing, 2),
                            .time = text::zeroPadded((k % 2 ? 1340 : 1105) + placing, 4),
                            .last3F = std::to_string(345 + placing),
                            .corner = text::zeroPadded((placing + k) % kRunners + 1, 2),
                            .popularity = text::zeroPadded((i + k) % kRunners + 1, 2),
                            .odds = text::zeroPadded(15 + 19 * ((i + k) % kRunners), 5)});
  }
  return race;
}

std::vector<testing::PastRunSpec> pastRunsOf(int m, int r, int i) {
  std::vector<testing::PastRunSpec> runs;
  for (int k = 1; k <= 5; ++k) {
    const testing::RaceSpec race = pastRace(k, m, r);
    const testing::RunnerSpec& runner = race.runners[static_cast<std::size_t>(i - 1)];
    testing::PastRunSpec run;
    run.key = race.raceKey();
    run.date = race.date;
    run.classCode = race.classCode;
    run.track = race.surface;
    run.distance = race.distance;
    run.horseNo = text::zeroPadded(i, 2);
    run.popularity = runner.popularity;
    run.finish = runner.placing;
    run.time = runner.time;
    runs.push_back(run);
  }
  return runs;
}

// The results of the five race days before, the oldest first.
void registerPastResults(testing::ProgramFixture& fx) {
  for (int k = 5; k >= 1; --k) {
    std::vector<testing::RaceSpec> races;
    for (int m = 0; m < 3; ++m)
      for (int r = 1; r <= 12; ++r) races.push_back(pastRace(k, m, r));
    testing::ResultsFiles files;
    for (const auto& race : races) {
      std::string line = testing::raceLine(race);
      testing::putPayouts(line, true);
      files.races += line + "\r\n";
      for (const auto& runner : race.runners) files.runners += testing::runnerLine(race, runner) + "\r\n";
    }
    fx.ui.answers = {Answer::Ok};  // the two weeks since the last results are no gap to worry about
    registerResults(fx.ctx, testing::stageResults(fx, files, std::string(kPastDates[k - 1]) + "SS.lzh"));
  }
  for (const auto& box : fx.ui.shown)
    if (box.title != "ﾃﾞｰﾀ間隔ﾁｪｯｸ") {
      std::fprintf(stderr, "registration stopped: %s\n", box.text.c_str());
      std::exit(1);
    }
  fx.ui.shown.clear();
}

// The day's racehorses and race cards, then its results.
void registerDay(testing::ProgramFixture& fx) {
  registerPastResults(fx);
  fx.settings.write("EndDay", "2001/10/27");
  std::vector<std::string> horses, races, runners;
  std::vector<testing::RaceSpec> results;
  for (int m = 0; m < 3; ++m) {
    for (int r = 1; r <= 12; ++r) {
      testing::RaceLineSpec race{.meetingKey = kMeetings[static_cast<std::size_t>(m)], .raceNo = r, .runners = kRunners};
      races.push_back(testing::raceLine(race));
      testing::RaceSpec result;
      result.meetingKey = race.meetingKey;
      result.raceNo = r;
      result.date = kDayKey;
      for (int i = 1; i <= kRunners; ++i) {
        const std::string id = horseIdOf(m, r, i);
        std::string horse = testing::horseLine({.horseId = id, .name = "ﾍﾞﾝﾁﾎｰｽ"});
        testing::putHorseProfile(horse, {});
        testing::putPastRuns(horse, pastRunsOf(m, r, i));
        horses.push_back(horse);
        runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(race), .horseId = id}));
        const int placing = (i + r) % kRunners + 1;
        result.runners.push_back({.horseId = id,
                                  .placing = text::zeroPadded(placing, 2),
                                  .time = text::zeroPadded(1350 + placing, 4),
                                  .popularity = text::zeroPadded((i * 3 + r) % kRunners + 1, 2),
                                  .odds = text::zeroPadded(14 + 23 * ((i * 3 + r) % kRunners), 5)});
      }
      results.push_back(result);
    }
  }
  testing::writeFile(fx / "ReName\\20011028DD.lzh", "archive");
  testing::writeFile(fx / "Work\\zep_uma.zd2", testing::joinLines(horses));
  testing::writeFile(fx / "Work\\zep_den1.zd2", testing::joinLines(races));
  testing::writeFile(fx / "Work\\zep_den2.zd2", testing::joinLines(runners));
  registerRacehorses(fx.ctx, fx / "ReName\\20011028DD.lzh");

  // The results, each race with a quinella of two of its runners and the
  // wide payouts.
  testing::ResultsFiles files;
  for (const auto& race : results) {
    std::string line = testing::raceLine(race);
    testing::putPayouts(line, true);
    static const char* kPairs[] = {"0716", "0514", "0206"};  // a flow hit, a box hit, a miss
    line.replace(475, 4, kPairs[race.raceNo % 3]);
    files.races += line + "\r\n";
    for (const auto& runner : race.runners) files.runners += testing::runnerLine(race, runner) + "\r\n";
  }
  registerResults(fx.ctx, testing::stageResults(fx, files, "20011028SS.lzh"));
  if (!fx.ui.shown.empty()) {
    std::fprintf(stderr, "registration stopped: %s\n", fx.ui.shown.front().text.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  testing::ProgramFixture fx;
  registerDay(fx);
  RaceCardSession session(fx.ctx);
  if (session.openPastDay(std::string(kDayKey) + ".dbf").outcome != DayOpeningOutcome::Opened) {
    std::fprintf(stderr, "the race day does not open\n");
    return 1;
  }
  SessionCardDriver driver(session);
  driver.selectMeeting(0);

  using Clock = std::chrono::steady_clock;
  double best = 1e9, total = 0;
  for (int k = 0; k < repetitions; ++k) {
    const auto start = Clock::now();
    if (!exportPredictionResults(fx.ctx, driver)) {
      std::fprintf(stderr, "export failed: %s\n", fx.ui.shown.empty() ? "" : fx.ui.shown.back().text.c_str());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    best = std::min(best, seconds);
    total += seconds;
  }
  const auto file = fx / "Csv&Trov\\20011028res.csv";
  std::printf("prediction-result CSV of 36 races: best %.1f ms, mean %.1f ms over %d exports, %ju bytes\n",
              best * 1000, total / repetitions * 1000, repetitions,
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  // The return rates of the three meetings, as a check that races were scored.
  const std::string text = text::sjisToUtf8(testing::readFile(file));
  if (std::getenv("BENCH_SHOW")) std::printf("%s", text.c_str());
  for (std::size_t at = text.find("回収率"); at != std::string::npos; at = text.find("回収率", at + 1))
    std::printf("%s\n", text.substr(at, text.find('\r', at) - at).c_str());
  std::filesystem::remove_all(fx.root());
  return 0;
}
