/*
 * Builds, once per process, a program folder holding an 18-runner card day: jockey and trainer
 * masters, results of five earlier races, racehorse lines with past runs, and the card itself, all
 * registered through pressDataButton. Every value comes from the runner number n and the race
 * index k through small formulas, so runners differ from each other and the results agree with
 * each horse's past runs. registerFullFieldDay then copies that folder and its settings into each
 * test's fixture.
 */
#include "support/full_field_day.h"

#include <algorithm>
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

// The field size, which also fixes the sizes of the name tables and the modulus of the order
// formulas.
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

// Horse n is "gh" plus five digits, so n = 5 gives "gh00005". pastResultsFiles reads n back from
// byte 2 onward.
std::string horseIdOf(int n) { return "gh" + text::zeroPadded(n, 5); }
// n = 1 gives "01001", the same as RunnerLineSpec's default jockey code.
std::string jockeyCodeOf(int n) { return text::zeroPadded(1000 + n, 5); }
// Trainers cycle through three codes: n = 1, 4, 7… get "02001", and n = 2 gets "02002".
std::string trainerCodeOf(int n) { return text::zeroPadded(2001 + (n - 1) % 3, 5); }

// The five earlier races, the oldest first: race 11 at 東京 on the Sundays
// from 2020/01/05, every horse of the day running.
const char* const kPastDates[5] = {"20200105", "20200112", "20200119", "20200126", "20200202"};
// k = 0 gives "0420200101" and k = 4 gives "0420200105", paired with kPastDates[k].
std::string pastMeetingKey(int k) { return "04202001" + text::zeroPadded(k + 1, 2); }

// Finishing position and popularity of horse n in earlier race k: each a
// different order of the field.
int finishOf(int n, int k) { return (n * 7 + k * 5) % kRunners + 1; }
// 7 and 5 share no factor with 18, so for a fixed k each formula hands every place from 1 to 18 to
// exactly one horse. For n = 1 and k = 0, the finish is 8 and the popularity is 6.
int popularityOf(int n, int k) { return (n * 5 + k * 11) % kRunners + 1; }

// Because 18 runners are given as the count, each runner is stored at index place − 1, so the list
// comes out in finishing order, with every slot filled once. Time 1338 + 2·place + k gives "1340"
// for the winner of race 0. Odds 15 + 40·popularity give "00055" for the favourite.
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

// Horses 1–12 go two to a bracket (1 to 6), 13–15 go to bracket 7 and 16–18 to bracket 8; n = 13
// gives 7.
int bracketOf(int n) { return n <= 12 ? (n + 1) / 2 : n <= 15 ? 7 : 8; }

// The horse that finished place in earlier race k.
int horseAt(int place, int k) {
  // Inverts finishOf by search.
  for (int n = 1; n <= kRunners; ++n)
    if (finishOf(n, k) == place) return n;
  // Since finishOf is a permutation, this is never reached for places 1 to 18.
  return 0;
}

// The order of the field from the first at a corner of earlier race k,
// spread as the service writes it: "1,2(3,4)5-6,...".
std::string passingOrderOf(int k, int shift) {
  std::string order;
  for (int place = 1; place <= kRunners; ++place) {
    // shift rotates the finishing order. With shift 3, the first horse listed is the one that
    // finished 4th, and 18th wraps to the 3rd-place horse.
    const int n = horseAt((place + shift - 1) % kRunners + 1, k);
    // The marks before places 2..18: "1,2(3,4)5-6,7(8,9,10)11-12,13(14,15)16,17-18".
    static const char* const kBefore[kRunners] = {"", ",", "(", ",", ")", "-", ",", "(", ",",
                                                  ",", ")", "-", ",", "(", ",", ")", ",", "-"};
    // kBefore[0] is empty, so the order begins with a horse number.
    order += kBefore[place - 1] + std::to_string(n);
  }
  return order;
}

// The results lines of the five earlier races with everything the result
// sheet shows: every runner's bracket, name, sex and age, weights, jockey,
// trainer and margin; the payouts, laps, passing orders and comments.
ResultsFiles pastResultsFiles() {
  using L = ResultsLayout;
  // races and runners collect the two results files, one CRLF-ended line per race and per runner.
  ResultsFiles files;
  for (int k = 0; k < 5; ++k) {
    const RaceSpec race = pastRace(k);
    std::string line = raceLine(race);
    const int first = horseAt(1, k), second = horseAt(2, k), third = horseAt(3, k);
    const auto no = [](int n) { return text::zeroPadded(n, 2); };
    // Writes the two horse numbers smaller first, so horses 8 and 3 give "0308". The bracket
    // combination below is ordered the same way.
    const auto pair = [&](int a, int b) { return no(std::min(a, b)) + no(std::max(a, b)); };
    const std::pair<TextField, std::string> fields[]{
        {L::editionNo, "054"},
        {L::categoryCode, "3"},
        {L::conditionName, "ハンデ"},
        {L::gradeCode, "3"},
        {L::weatherCode, "1"},
        {L::goingCode, "0"},
        {L::winPayHorseNo1, no(first)},
        {L::winPayout1, "012340"},
        {L::placeHorseNo1, no(first)},
        {L::placeHorseNo2, no(second)},
        {L::placeHorseNo3, no(third)},
        {L::bracketQuinellaComb1, std::to_string(std::min(bracketOf(first), bracketOf(second))) +
                                      std::to_string(std::max(bracketOf(first), bracketOf(second)))},
        {L::quinellaComb1, pair(first, second)},
        {L::quinellaPayout1, "0123450"},
        {L::wideComb1, pair(first, second)},
        {L::widePayout1, "0012340"},
        {L::widePop1, "012"},
        {L::wideComb2, pair(first, third)},
        {L::widePayout2, "0023450"},
        {L::widePop2, "034"},
        {L::wideComb3, pair(second, third)},
        {L::widePayout3, "0034560"},
        {L::widePop3, "056"},
        {L::lapTime1, "125"},
        {L::lapTime2, "110"},
        {L::lapTime3, "114"},
        {L::lapTime4, "119"},
        {L::lapTime5, "120"},
        {L::lapTime6, "118"},
        {L::lapTime7, "115"},
        {L::lapTime8, "121"},
        {L::passingPointCode1, " 3"},
        {L::passingOrder1, passingOrderOf(k, 3)},
        {L::passingPointCode2, " 4"},
        {L::passingOrder2, passingOrderOf(k, 1)},
        {L::commentLine1, "好スタートから先手を奪った勝ち馬が、直線でも脚色衰えず後続を完封した。"},
        {L::commentLine2, "２着馬は中団から外を回って脚を伸ばしたが、一歩及ばず。"}};
    // The fields are laid over the line from raceLine, replacing its bytes at each field.
    for (const auto& [field, value] : fields) putRace(line, field, value);
    files.races += line + "\r\n";
    // race.runners is in finishing order, so the runner lines come out winner first.
    for (const RunnerSpec& entry : race.runners) {
      // Recovers n from "ghNNNNN": "gh00005" gives 5.
      const int n = std::stoi(entry.horseId.substr(2));
      const int place = std::stoi(entry.placing);
      std::string runner = runnerLine(race, entry);
      const std::pair<TextField, std::string> members[]{
          {L::bracketNo, std::to_string(bracketOf(n))},
          {L::horseNo, no(n)},
          {L::horseName, kHorseNames[n - 1]},
          {L::sexCode, std::to_string(n % 3)},
          {L::age, no(3 + n % 4)},
          {L::weightCarried, n % 3 ? "570" : "550"},
          {L::apprenticeCode, n == 4 ? "1" : " "},
          {L::jockeyCode, jockeyCodeOf(n)},
          {L::jockeyName, kJockeys[n - 1]},
          {L::trainerCode, trainerCodeOf(n)},
          {L::trainerName, kTrainers[(n - 1) % 3]},
          {L::serviceMark, std::to_string(n % 10)},
          {L::abnormalCode, "  "},
          {L::marginLengths, place == 1 ? "  " : place % 4 == 0 ? "01" : "  "},
          {L::marginCode, place == 1 ? " " : place % 4 == 0 ? "3" : std::to_string(place % 9)},
          {L::first3F, std::to_string(350 + place)},
          {L::bodyWeight, std::to_string(440 + 3 * n)},
          {L::bodyWeightChange, n % 2 ? "+04" : "-10"}};
      for (const auto& [field, value] : members) putRunner(runner, field, value);
      files.runners += runner + "\r\n";
    }
  }
  return files;
}

// The past runs of horse n, the most recent first.
std::vector<PastRunSpec> pastRunsOf(int n) {
  std::vector<PastRunSpec> runs;
  // k runs from 4 down to 0, so the most recent race comes first. The key adds race "11", matching
  // pastRace.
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
    // Time is worked out as in pastRace, so a past run agrees with its results line; timeDiff for
    // 3rd is "004".
    run.time = text::zeroPadded(1338 + 2 * place + k, 4);
    run.timeDiff = text::zeroPadded(2 * (place - 1), 3);
    run.corners = {"  ", "  ", text::zeroPadded((place * 3) % kRunners + 1, 2),
                   text::zeroPadded((place * 5) % kRunners + 1, 2)};
    run.jockey = kJockeys[n - 1];
    // The name of the next horse, with horse 18 wrapping to horse 1.
    run.other = kHorseNames[n % kRunners];
    runs.push_back(run);
  }
  return runs;
}

struct Template {
  // A fixture of its own, whose folder and settings registerFullFieldDay copies.
  ProgramFixture p;
  Template() {
    writeSampleBaseTimes(p);
    std::vector<std::string> jockeyLines, trainerLines;
    for (int n = 1; n <= kRunners; ++n) {
      JockeyRecord j = sampleJockey(jockeyCodeOf(n), trainerCodeOf(n));
      // Puts the table name over sampleJockey's default, fitted to the field's width.
      j.setText(JockeyLayout::jockeyName,
                text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), JockeyLayout::jockeyName.width));
      // Each jockey's stable is trainerCodeOf(n), the same trainer the runner line names.
      jockeyLines.push_back(jockeyLineOf(j));
    }
    for (int k = 0; k < 3; ++k) {
      TrainerRecord t = sampleTrainer(text::zeroPadded(2001 + k, 5));
      t.setText(TrainerLayout::trainerName,
                text::fixedWidth(text::utf8ToSjis(kTrainers[k]), TrainerLayout::trainerName.width));
      trainerLines.push_back(trainerLineOf(t));
    }
    // The masters are registered before the day's files, in their own presses.
    pressDataButton(p, {{"zep_kis.zd2", joinLines(jockeyLines)}});
    pressDataButton(p, {{"zep_kyu.zd2", joinLines(trainerLines)}});

    const ResultsFiles before = pastResultsFiles();

    RaceLineSpec card{.meetingKey = "0420200106", .raceNo = 11, .date = kFullFieldDay, .runners = kRunners,
                      .title = "共同通信杯"};
    std::string raceLines = raceLine(card) + "\r\n";
    // Overwrites the "00004" that raceLine writes at byte 100.
    put(raceLines, 100, "05000");
    std::string runnerLines, horseLines;
    for (int n = 1; n <= kRunners; ++n) {
      std::string runner = runnerLine({.raceKey = raceKeyOf(card), .horseId = horseIdOf(n),
                                       .jockeyCode = jockeyCodeOf(n), .weight = n % 3 ? "570" : "550"});
      // Uses the same bracket rule as bracketOf.
      put(runner, 23, std::to_string(n <= 12 ? (n + 1) / 2 : n <= 15 ? 7 : 8));
      put(runner, 148, n % 5 == 0 ? "1" : " ");  // blinkers
      put(runner, 33, text::fixedWidth(text::utf8ToSjis(kHorseNames[n - 1]), 30));
      put(runner, 157, text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), 32));
      put(runner, 189, text::fixedWidth(text::utf8ToSjis(kJockeys[n - 1]), 8));
      put(runner, 207, trainerCodeOf(n));
      put(runner, 212, text::fixedWidth(text::utf8ToSjis(kTrainers[(n - 1) % 3]), 32));
      for (int slot = 1; slot <= 3; ++slot) putWorkout(runner, slot, sampleWorkout(slot));
      runnerLines += runner + "\r\n";
      // dataDate equals the most recent past race's date.
      std::string horse = horseLine({.horseId = horseIdOf(n), .name = kHorseNames[n - 1], .dataDate = "20200202"});
      HorseProfileSpec profile;
      profile.sire = "サンデーサイレンス";
      profile.dam = "ハルノウララ";
      profile.trainer = kTrainers[(n - 1) % 3];
      putHorseProfile(horse, profile);
      putPastRuns(horse, pastRunsOf(n));
      horseLines += horse + "\r\n";
    }
    // Results, horses and card go in together in one press.
    pressDataButton(p, {{"zep_sei1.zd2", before.races},
                        {"zep_sei2.zd2", before.runners},
                        {"zep_uma.zd2", horseLines},
                        {"zep_den1.zd2", raceLines},
                        {"zep_den2.zd2", runnerLines}});
  }
};

}  // namespace

void registerFullFieldDay(ProgramFixture& p) {
  // Built on the first call and kept for the life of the process. call_once makes concurrent first
  // calls build it only once.
  static Template* made = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { made = new Template; });
  // Overwrites matching files in the test's folder and leaves others in place.
  fs::copy(made->p.root(), p.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& [key, value] : made->p.settings.values()) p.settings.write(key, value);
  // Globals are reloaded only after the copied settings are written, so they reflect the
  // template's values.
  p.ctx.globals = SettingsGlobals::load(p.settings);
  // Runs after the copy, so the recent race days are read from the copied files.
  loadRecentRaceDays(p.ctx);
}

}  // namespace gallopex::testing
