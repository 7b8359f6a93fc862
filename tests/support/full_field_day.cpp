#include "support/full_field_day.h"

#include <mutex>

#include "context/start_window_labels.h"
#include "storage/text.h"
#include "support/card_lines.h"
#include "support/detail_samples.h"
#include "support/horse_lines.h"
#include "support/race_day.h"
#include "support/results_lines.h"

namespace gallopex::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kRunners = 18;

const char* const kHorseNames[kRunners] = {
    "サクラバクシンオー", "ミホシンザン", "ナリタブライアン", "トウカイテイオー", "メジロマックイーン",
    "ライスシャワー",     "ビワハヤヒデ", "ダイタクヘリオス", "イクノディクタス", "マチカネタンホイザ",
    "ホクトベガ",         "ヤマニンゼファー", "ツインターボ",   "ナイスネイチャ",   "ステージチャンプ",
    "セキテイリュウオー", "シスタートウショウ", "ニシノフラワー"};
const char* const kJockeys[kRunners] = {"武　豊",   "岡部幸雄", "横山典弘", "蛯名正義", "田中勝春", "柴田善臣",
                                        "的場均",   "安藤勝己", "河内洋",   "藤田伸二", "四位洋文", "角田晃一",
                                        "南井克巳", "松永幹夫", "小島太",   "田原成貴", "増沢末夫", "中舘英二"};
const char* const kTrainers[] = {"佐藤健", "田村勝", "高橋学"};

std::string horseIdOf(int n) { return "gh" + text::zeroPadded(n, 5); }
std::string jockeyCodeOf(int n) { return text::zeroPadded(1000 + n, 5); }
std::string trainerCodeOf(int n) { return text::zeroPadded(2001 + (n - 1) % 3, 5); }

// The five earlier races, the oldest first: race 11 at 東京 on the Sundays
// from 2020/01/05, every horse of the day running.
const char* const kPastDates[5] = {"20200105", "20200112", "20200119", "20200126", "20200202"};
std::string pastMeetingKey(int k) { return "04202001" + text::zeroPadded(k + 1, 2); }

// Finishing position and popularity of horse n in earlier race k: each a
// different order of the field.
int finishOf(int n, int k) { return (n * 7 + k * 5) % kRunners + 1; }
int popularityOf(int n, int k) { return (n * 5 + k * 11) % kRunners + 1; }

RaceSpec pastRace(int k) {
  RaceSpec r;
  r.meetingKey = pastMeetingKey(k);
  r.raceNo = 11;
  r.date = kPastDates[k];
  r.runners.resize(kRunners);
  for (int n = 1; n <= kRunners; ++n) {
    const int place = finishOf(n, k);
    r.runners[static_cast<std::size_t>(place - 1)] = {
        .horseId = horseIdOf(n),
        .placing = text::zeroPadded(place, 2),
        .time = text::zeroPadded(1338 + 2 * place + k, 4),
        .last3F = std::to_string(338 + place),
        .corner = text::zeroPadded((place * 5) % kRunners + 1, 2),
        .popularity = text::zeroPadded(popularityOf(n, k), 2),
        .odds = text::zeroPadded(15 + 40 * popularityOf(n, k), 5)};
  }
  return r;
}

// The past runs of horse n, the most recent first.
std::vector<PastRunSpec> pastRunsOf(int n) {
  std::vector<PastRunSpec> runs;
  for (int k = 4; k >= 0; --k) {
    const int place = finishOf(n, k);
    PastRunSpec run;
    run.key = pastMeetingKey(k) + "11";
    run.date = kPastDates[k];
    run.name = k % 2 ? "ﾃｽﾄ特別" : "";
    run.runners = "18";
    run.horseNo = text::zeroPadded(n, 2);
    run.popularity = text::zeroPadded(popularityOf(n, k), 2);
    run.finish = text::zeroPadded(place, 2);
    run.time = text::zeroPadded(1338 + 2 * place + k, 4);
    run.timeDiff = text::zeroPadded(2 * (place - 1), 3);
    run.corners = {"  ", "  ", text::zeroPadded((place * 3) % kRunners + 1, 2),
                   text::zeroPadded((place * 5) % kRunners + 1, 2)};
    run.jockey = kJockeys[n - 1];
    run.other = kHorseNames[n % kRunners];
    runs.push_back(run);
  }
  return runs;
}

struct Template {
  ProgramFixture p;
  Template() {
    writeSampleBaseTimes(p);
    std::vector<std::string> jockeyLines, trainerLines;
    for (int n = 1; n <= kRunners; ++n) {
      JockeyRecord j = sampleJockey(jockeyCodeOf(n), trainerCodeOf(n));
      j.setText(JockeyLayout::jockeyName,
                text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), JockeyLayout::jockeyName.width));
      jockeyLines.push_back(jockeyLineOf(j));
    }
    for (int k = 0; k < 3; ++k) {
      TrainerRecord t = sampleTrainer(text::zeroPadded(2001 + k, 5));
      t.setText(TrainerLayout::trainerName,
                text::fixedWidth(text::utf8ToSjis(kTrainers[k]), TrainerLayout::trainerName.width));
      trainerLines.push_back(trainerLineOf(t));
    }
    pressDataButton(p, {{"zep_kis.zd2", joinLines(jockeyLines)}});
    pressDataButton(p, {{"zep_kyu.zd2", joinLines(trainerLines)}});

    std::vector<RaceSpec> past;
    for (int k = 0; k < 5; ++k) past.push_back(pastRace(k));
    const ResultsFiles before = resultsFiles(past);

    RaceLineSpec card{.meetingKey = "0420200106", .raceNo = 11, .date = kFullFieldDay, .runners = kRunners,
                      .title = "共同通信杯"};
    std::string raceLines = raceLine(card) + "\r\n";
    put(raceLines, 100, "05000");
    std::string runnerLines, horseLines;
    for (int n = 1; n <= kRunners; ++n) {
      std::string runner = runnerLine({.raceKey = raceKeyOf(card), .horseId = horseIdOf(n),
                                       .jockeyCode = jockeyCodeOf(n), .weight = n % 3 ? "570" : "550"});
      put(runner, 23, std::to_string(n <= 12 ? (n + 1) / 2 : n <= 15 ? 7 : 8));
      put(runner, 148, n % 5 == 0 ? "1" : " ");  // blinkers
      put(runner, 33, text::fixedWidth(text::utf8ToSjis(kHorseNames[n - 1]), 30));
      put(runner, 157, text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), 32));
      put(runner, 189, text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), 8));
      put(runner, 207, trainerCodeOf(n));
      put(runner, 212, text::fixedWidth(text::utf8ToSjis(kTrainers[(n - 1) % 3]), 32));
      for (int slot = 1; slot <= 3; ++slot) putWorkout(runner, slot, sampleWorkout(slot));
      runnerLines += runner + "\r\n";
      std::string horse = horseLine({.horseId = horseIdOf(n), .name = kHorseNames[n - 1], .dataDate = "20200202"});
      HorseProfileSpec profile;
      profile.sire = "サンデーサイレンス";
      profile.dam = "ハルノウララ";
      profile.trainer = kTrainers[(n - 1) % 3];
      putHorseProfile(horse, profile);
      putPastRuns(horse, pastRunsOf(n));
      horseLines += horse + "\r\n";
    }
    pressDataButton(p, {{"zep_sei1.zd2", before.races},
                        {"zep_sei2.zd2", before.runners},
                        {"zep_uma.zd2", horseLines},
                        {"zep_den1.zd2", raceLines},
                        {"zep_den2.zd2", runnerLines}});
  }
};

}  // namespace

void registerFullFieldDay(ProgramFixture& p) {
  static Template* made = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { made = new Template; });
  fs::copy(made->p.root(), p.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& [key, value] : made->p.settings.values()) p.settings.write(key, value);
  p.ctx.globals = SettingsGlobals::load(p.settings);
  loadRecentRaceDays(p.ctx);
}

}  // namespace gallopex::testing
