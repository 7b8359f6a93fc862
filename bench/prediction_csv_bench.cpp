// Registers a race day of three meetings of twelve races (16 runners each)
// through the racehorse, race-card and results registrations, then writes
// the day's prediction-result CSV through a race-card session that reads,
// for every race it builds, what the race-card build reads: the race-day
// record, the race's results record, the day's odds and each runner's
// racehorse record through its index. Prints the time of one export.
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
#include "support/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_racehorses.h"
#include "results/register_results.h"
#include "results/results_run.h"
#include "storage/odds_record.h"
#include "storage/race_card_day_record.h"
#include "storage/racehorse_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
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

// The day's racehorses and race cards, then its results.
void registerDay(testing::ProgramFixture& fx) {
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
        horses.push_back(testing::horseLine({.horseId = id}));
        runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(race), .horseId = id}));
        const int placing = (i + r) % kRunners + 1;
        result.runners.push_back({.horseId = id,
                                  .placing = text::zeroPadded(placing, 2),
                                  .time = text::zeroPadded(1350 + placing, 4),
                                  .popularity = text::zeroPadded((i * 3 + r) % kRunners + 1, 2)});
      }
      results.push_back(result);
    }
  }
  testing::writeFile(fx / "ReName\\20011028DD.lzh", "archive");
  testing::writeFile(fx / "Work\\zep_uma.zd2", testing::joinLines(horses));
  testing::writeFile(fx / "Work\\zep_den1.zd2", testing::joinLines(races));
  testing::writeFile(fx / "Work\\zep_den2.zd2", testing::joinLines(runners));
  registerRacehorses(fx.ctx, fx / "ReName\\20011028DD.lzh");

  // The results, each race with a quinella of two of its runners; the
  // session below picks 16, 7, 14, 5, 12, 3, 10 in every race.
  testing::ResultsFiles files;
  for (const auto& race : results) {
    std::string line = testing::raceLine(race);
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

// A race-card session that builds races from the files.
class FileSession : public RaceCardDriver {
 public:
  explicit FileSession(AppContext& ctx) : ctx_(ctx) {
    state_.dayKey = kDayKey;
    captions_ = {"4回　東京　1日目", "4回　中山　1日目", "4回　札幌　1日目"};
  }
  int builds = 0;

  const RaceCardStateCells& state() const override { return state_; }
  std::array<std::string, 6> meetingCaptions() const override { return captions_; }
  const CardContents& card() const override { return card_; }
  std::array<std::string, 9> payoutLines() const override { return payouts_; }
  RaceBuild selectMeeting(int k) override {
    slot_ = k;
    state_.venueSlot = std::to_string(k);
    return buildRace(0);
  }
  RaceBuild buildRace(int i) override {
    ++builds;
    card_ = CardContents{};
    payouts_ = {};
    state_.raceIndex = "12";
    state_.runnerCount.clear();
    if (slot_ >= 3 && i >= 1) return RaceBuild::Refused;
    RaceCardDayRecord day;
    RecordFile::openForReading(raceDayFilePath(ctx_.folder, kDayKey), RaceCardDayRecord::kSize).read(slot_ * 12 + i + 1, day);
    const std::string raceKey(day.text(RaceCardDayLayout::raceKey));
    if (raceKey.size() != 12 || raceKey.find(' ') != std::string::npos) return RaceBuild::Cleared;
    const int runners = day.get(RaceCardDayLayout::runnerCount);

    OddsRecord odds;
    const auto oddsPath = ctx_.folder / ("database\\odds_data\\" + raceKey.substr(0, 2) + kDayKey + ".dbf");
    if (std::filesystem::exists(oddsPath)) RecordFile::openForReading(oddsPath, OddsRecord::kSize).read(1, odds);

    ResultsRecord result;
    const auto resultsPath = resultsFilePath(ctx_.folder, raceKey.substr(0, 10));
    const bool run = std::filesystem::exists(resultsPath) &&
                     RecordFile::openForReading(resultsPath, ResultsRecord::kSize).read(std::stoi(raceKey.substr(10)), result);

    std::vector<std::pair<int, int>> figures;  // (SP index, horse number)
    for (int h = 1; h <= runners; ++h) {
      RacehorseRecord horse;
      const std::string id(day.text(RaceCardDayLayout::horseId, h));
      if (const auto n = racehorseRecordNumber(ctx_.folder, id); n > 0)
        RecordFile::openForReading(racehorseFilePath(ctx_.folder), RacehorseRecord::kSize).read(n, horse);
      RunnerRow& row = card_.rows[static_cast<std::size_t>(h - 1)];
      row.number.text = "①\n" + std::to_string(h);
      const int popularity = run ? std::atoi(std::string(result.text(ResultsLayout::popularity, h)).c_str()) : 0;
      row.marks.text = popularity == 1 ? "◎" : popularity == 2 ? "○" : "・";
      row.nameJockey.text = text::sjisToUtf8(horse.text(RacehorseLayout::horseName));
      figures.emplace_back(-day.get(RaceCardDayLayout::spIndex, h) * 100 + (h * 7) % runners, h);
    }
    std::sort(figures.begin(), figures.end());
    for (std::size_t k = 0; k < 7 && k < figures.size(); ++k) card_.picks[k] = std::to_string(figures[k].second);
    card_.picks[11] = std::to_string(figures.back().second);
    card_.runnerCount = runners;
    if (run) {
      const std::string comb(result.text(ResultsLayout::quinellaComb1));
      payouts_[1] = "馬連 " + comb.substr(0, 2) + "-" + comb.substr(2, 2);
      payouts_[5] = std::to_string(std::atoi(std::string(result.text(ResultsLayout::quinellaPayout1)).c_str())) + "円";
    }
    state_.raceIndex = std::to_string(i);
    state_.runnerCount = std::to_string(runners);
    return RaceBuild::Built;
  }

 private:
  AppContext& ctx_;
  int slot_ = 0;
  RaceCardStateCells state_;
  std::array<std::string, 6> captions_;
  CardContents card_;
  std::array<std::string, 9> payouts_;
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  testing::ProgramFixture fx;
  registerDay(fx);
  FileSession session(fx.ctx);
  session.selectMeeting(0);

  using Clock = std::chrono::steady_clock;
  double best = 1e9, total = 0;
  for (int k = 0; k < repetitions; ++k) {
    const auto start = Clock::now();
    if (!exportPredictionResults(fx.ctx, session)) {
      std::fprintf(stderr, "export failed: %s\n", fx.ui.shown.empty() ? "" : fx.ui.shown.back().text.c_str());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    best = std::min(best, seconds);
    total += seconds;
  }
  const auto file = fx / "Csv&Trov\\20011028res.csv";
  std::printf("prediction-result CSV of 36 races: best %.1f ms, mean %.1f ms over %d exports (%d builds each), %ju bytes\n",
              best * 1000, total / repetitions * 1000, repetitions, session.builds / repetitions,
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  // The return rates of the three meetings, as a check that races were scored.
  const std::string text = text::sjisToUtf8(testing::readFile(file));
  if (std::getenv("BENCH_SHOW")) std::printf("%s", text.c_str());
  for (std::size_t at = text.find("回収率"); at != std::string::npos; at = text.find("回収率", at + 1))
    std::printf("%s\n", text.substr(at, text.find('\r', at) - at).c_str());
  std::filesystem::remove_all(fx.root());
  return 0;
}
