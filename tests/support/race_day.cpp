/*
 * Builds one registered race day for the tests from a fixed table of races and runners. The table
 * is turned into jockey and trainer masters, cards, horse lines and results lines, packed into
 * stored LHA archives and fed through the program's intake one delivery at a time. registerRaceDay
 * does this once per process in a Template fixture, then copies that fixture's program folder and
 * settings into each test's fixture. Jockey codes, trainer codes, profiles and past runs are all
 * computed from a runner's position or serial, so the masters, cards and results give the same
 * codes for the same people and horses.
 */
#include "support/race_day.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "context/start_window_labels.h"
#include "intake/intake_run.h"
#include "support/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "storage/text.h"
#include "support/detail_samples.h"
#include "support/horse_lines.h"
#include "support/lha_writer.h"
#include "support/results_lines.h"

namespace gallopex::testing {

namespace {

namespace fs = std::filesystem;

// A horse of the day: a two-letter prefix plus a numeric serial as its id, and the bracket its
// card line carries.
struct Runner {
  std::string horseId;
  std::string name;
  std::string jockey;
  int bracket;
};

struct Race {
  RaceLineSpec line;
  std::vector<Runner> runners;
  // Line fields as the service fills them: class code (bytes 100-104),
  // surface, direction and course (105-108), edition (26-28), grade (73).
  std::string classCode = "05000";
  std::string course = "1000";
  std::string edition = "   ";
  std::string grade = " ";
};

// The order of this table fixes the jockeys' codes and the order of the card lines. Reordering it
// changes every derived jockey code.
const std::vector<Race>& races() {
  static const std::vector<Race> all = {
      {{.meetingKey = "0420200102", .raceNo = 1, .date = kRaceDay, .title = "若竹賞"},
       {{"ab00001", "サクラハヤテ", "武　豊", 1},
        {"ab00002", "ミホノカゼ", "岡部幸雄", 2},
        {"ab00003", "ナリタホマレ", "横山典弘", 3},
        {"ab00004", "トウカイミライ", "蛯名正義", 4}},
       "05000", "1100"},
      {{.meetingKey = "0420200102", .raceNo = 2, .date = kRaceDay, .title = "ｸﾛｯｶｽ賞"},
       {{"ab00005", "エアシャトル", "田中勝春", 1}, {"ab00006", "ダイワスカーレ", "柴田善臣", 2},
        {"ab00007", "メジロダイオー", "的場均", 3}},
       "09000", "0100"},
      {{.meetingKey = "0420200102", .raceNo = 3, .date = kRaceDay, .title = ""},
       {{"ab00008", "キタノイチバン", "安藤勝己", 1}, {"ab00009", "シンボリノゾミ", "河内洋", 2}},
       "00003", "1101"},
      {{.meetingKey = "0520200102", .raceNo = 1, .date = kRaceDay, .title = ""},
       {{"cd00001", "ホッカイルソー", "藤田伸二", 1}, {"cd00002", "ヤマニンリーフ", "四位洋文", 2}},
       "16000", "0000"},
      {{.meetingKey = "0820200104", .raceNo = 11, .date = kGradedRaceDay, .dayFlag = '1', .title = "札幌記念"},
       {{"ef00001", "エアグルーヴ", "武　豊", 1}, {"ef00002", "ジャングルポケ", "角田晃一", 2},
        {"ef00003", "マチカネフクキ", "蛯名正義", 3}},
       "00004", "1000", "055", "1"},
  };
  return all;
}

// The jockeys of the day, numbered in their order of appearance, and the
// trainers of the horses: their codes are those of the masters registered.
const std::vector<std::string>& jockeys() {
  // Each name is kept once, at its first appearance, so a jockey riding in several races gets a
  // single code.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Race& race : races())
      for (const Runner& r : race.runners)
        if (std::find(all.begin(), all.end(), r.jockey) == all.end()) all.push_back(r.jockey);
    return all;
  }();
  return names;
}

std::string jockeyCodeOf(const std::string& name) {
  const auto at = std::find(jockeys().begin(), jockeys().end(), name);
  // The index in jockeys() gives the code: the first jockey listed gets 1001 padded to five
  // digits, the second 1002.
  return text::zeroPadded(1001 + (at - jockeys().begin()), 5);
}

// The trainers with codes 2001 to 2003, picked per horse by trainerOf and registered in that order
// by raceDayDeliveries.
const char* const kTrainers[] = {"佐藤健", "田村勝", "高橋学"};

// The digits after the two-letter prefix: "ab00005" gives 5.
int serialOf(const std::string& horseId) { return std::stoi(horseId.substr(2)); }
// Trainers cycle over the serials: serial 1 gives 0, 2 gives 1, 3 gives 2, 4 gives 0 again.
int trainerOf(const std::string& horseId) { return (serialOf(horseId) - 1) % 3; }
std::string trainerCodeOf(const std::string& horseId) { return text::zeroPadded(2001 + trainerOf(horseId), 5); }

// The horse of the day with this HorseId.
const Runner* runnerOf(const std::string& horseId) {
  for (const Race& race : races())
    for (const Runner& r : race.runners)
      if (r.horseId == horseId) return &r;
  // Ids outside races(), such as those of the sample races' runners, give null; callers then fill
  // in fallback values.
  return nullptr;
}

// A results race line with what the service fills besides the support
// line's members: category, weather and going, the condition, the win and
// place payouts by horse number, the laps and the first passing order.
std::string completeRaceLine(const RaceSpec& race, int runners) {
  std::string line = raceLine(race);
  putRace(line, ResultsLayout::categoryCode, "3");
  putRace(line, ResultsLayout::conditionName, "定量");
  putRace(line, ResultsLayout::weatherCode, "0");
  putRace(line, ResultsLayout::goingCode, race.surface == "1" ? "0" : "1");
  putRace(line, ResultsLayout::winPayHorseNo1, "01");
  putRace(line, ResultsLayout::winPayout1, "000230");
  if (runners >= 5) {  // place tickets are sold for five runners or more
    putRace(line, ResultsLayout::placeHorseNo1, "01");
    putRace(line, ResultsLayout::placeHorseNo2, "02");
    putRace(line, ResultsLayout::placeHorseNo3, "03");
  }
  const TextField laps[] = {ResultsLayout::lapTime1, ResultsLayout::lapTime2, ResultsLayout::lapTime3,
                            ResultsLayout::lapTime4, ResultsLayout::lapTime5, ResultsLayout::lapTime6,
                            ResultsLayout::lapTime7, ResultsLayout::lapTime8};
  const char* const times[] = {"125", "110", "114", "119", "120", "118", "115", "121"};
  // One lap time per 200 m, at most eight: 1200 m fills six laps, while 2000 m would give ten and
  // stops at eight.
  const int furlongs = std::stoi(race.distance) / 200;
  for (int k = 0; k < furlongs && k < 8; ++k) putRace(line, laps[k], times[k]);
  std::string order;
  // Every horse passes the first point in horse-number order, e.g. "1,2,3,4" for four runners.
  for (int n = 1; n <= runners; ++n) order += (n == 1 ? "" : ",") + std::to_string(n);
  putRace(line, ResultsLayout::passingPointCode1, " 4");
  putRace(line, ResultsLayout::passingOrder1, order);
  return line;
}

// A results runner line of horse number n with the members the service
// fills besides the support line's: bracket, number, name, sex and age,
// weights, jockey, trainer, the service's mark and the margin.
std::string completeRunnerLine(const RaceSpec& race, const RunnerSpec& runner, int n) {
  using L = ResultsLayout;
  std::string line = runnerLine(race, runner);
  const Runner* horse = runnerOf(runner.horseId);
  const int serial = serialOf(runner.horseId);
  const int count = static_cast<int>(race.runners.size());
  // Up to eight runners, each horse has its own bracket. With more, horses share brackets in
  // pairs: numbers 9 and 10 both get (n + 1) / 2 = 5.
  putRunner(line, L::bracketNo, std::to_string(count <= 8 ? n : (n + 1) / 2));
  putRunner(line, L::horseNo, text::zeroPadded(n, 2));
  // Horses not in the day's table get a fixed name and jockey, so any sample race can be
  // completed.
  putRunner(line, L::horseName, horse ? horse->name : "ﾃｽﾄﾎｰｽ");
  // Sex and age follow the serial: serial 5 gives sex "2" and age "03".
  putRunner(line, L::sexCode, std::to_string(serial % 3));
  putRunner(line, L::age, text::zeroPadded(5 - serial % 3, 2));
  putRunner(line, L::weightCarried, n % 2 ? "570" : "550");
  putRunner(line, L::apprenticeCode, " ");
  const std::string jockey = horse ? horse->jockey : "武　豊";
  // The same derivation as the cards' and masters' codes, so a results line names the registered
  // jockey.
  putRunner(line, L::jockeyCode, jockeyCodeOf(jockey));
  putRunner(line, L::jockeyName, jockey);
  putRunner(line, L::trainerCode, trainerCodeOf(runner.horseId));
  putRunner(line, L::trainerName, kTrainers[trainerOf(runner.horseId)]);
  // Horse numbers 1 to 5 get marks 0 to 4; later numbers get a blank.
  putRunner(line, L::serviceMark, n <= 5 ? std::to_string(n - 1) : " ");
  putRunner(line, L::abnormalCode, "  ");
  // The winner carries a blank margin; every other horse carries one length.
  putRunner(line, L::marginLengths, n == 1 ? "  " : "01");
  putRunner(line, L::marginCode, " ");
  putRunner(line, L::first3F, std::to_string(350 + n));
  putRunner(line, L::bodyWeight, std::to_string(470 + 2 * serial));
  putRunner(line, L::bodyWeightChange, n % 2 ? "+04" : "-02");
  return line;
}

// Horse numbers follow the order of race.runners, from 1. A race with no quinella flag keeps only
// the payouts completeRaceLine sets. A flag also adds putPayouts's payouts and three wide
// popularities.
ResultsFiles completeResultsFiles(const std::vector<std::pair<RaceSpec, std::optional<bool>>>& races) {
  ResultsFiles f;
  for (const auto& [race, quinella] : races) {
    std::string line = completeRaceLine(race, static_cast<int>(race.runners.size()));
    if (quinella) {
      putPayouts(line, *quinella);
      putRace(line, ResultsLayout::widePop1, "002");
      putRace(line, ResultsLayout::widePop2, "001");
      putRace(line, ResultsLayout::widePop3, "005");
    }
    f.races += line + "\r\n";
    int n = 0;
    for (const auto& runner : race.runners) f.runners += completeRunnerLine(race, runner, ++n) + "\r\n";
  }
  return f;
}

// The results of the day's races 1 and 2 at meeting 0420200102. They are delivered after the
// cards, so they land on races already registered.
ResultsFiles dayResults() {
  RaceSpec one = sampleTurfRace();
  one.meetingKey = "0420200102";
  one.date = kRaceDay;
  one.runners[0].odds = "00023";
  one.runners[1].odds = "00150";
  // Blank odds stand for a scratched runner.
  one.runners[2].odds = "     ";  // scratched
  one.runners[3].odds = "00054";
  RaceSpec two = sampleTurfRace();
  two.meetingKey = "0420200102";
  two.raceNo = 2;
  two.date = kRaceDay;
  two.runners.resize(3);
  // Renames the three runners ab00005, ab00006 and ab00007, the horses race 2's card lists. The
  // concatenation only works for single-digit serials.
  for (std::size_t i = 0; i < 3; ++i) two.runners[i].horseId = "ab0000" + std::to_string(5 + i);
  return completeResultsFiles({{one, true}, {two, false}});
}

// The card archive's three files, each a run of CRLF-ended lines.
struct Delivery {
  std::string raceLines, runnerLines, horseLines;
};

// The runners of the week before: the turf race 1 at 東京 (0420200101)
// was run by ab00001..ab00004, the dirt race 1 at 中山 (0520200101) by the
// other horses of the day, in the order of this list.
const std::vector<std::string>& dirtRunners() {
  // The position in this list is each horse's horse number, placing and past-run figures in both
  // weekBeforeDirtRace and pastRunsOf.
  static const std::vector<std::string> ids = {"ab00005", "ab00006", "ab00007", "ab00008", "ab00009",
                                               "cd00001", "cd00002", "ef00001", "ef00002", "ef00003"};
  return ids;
}

RaceSpec weekBeforeDirtRace() {
  RaceSpec r = sampleDirtRace();
  r.runners.clear();
  int n = 0;
  for (const auto& id : dirtRunners()) {
    ++n;
    // The n-th horse finishes n-th with time 1110 + 2n and popularity 11 - n. The first gets
    // placing "01", time "1112", popularity "10" and odds "00020".
    r.runners.push_back({.horseId = id,
                         .placing = text::zeroPadded(n, 2),
                         .time = text::zeroPadded(1110 + 2 * n, 4),
                         .last3F = std::to_string(358 + n),
                         .corner = text::zeroPadded(n, 2),
                         .popularity = text::zeroPadded(11 - n, 2),
                         .odds = text::zeroPadded(20 * n, 5)});
  }
  return r;
}

// The complete past runs of a horse of the day: its run of the week before
// (registered with its results) and, for some, an older run of a season
// before whose results are not in the database.
std::vector<PastRunSpec> pastRunsOf(const Runner& runner) {
  std::vector<PastRunSpec> runs;
  const auto dirt = dirtRunners();
  const auto at = std::find(dirt.begin(), dirt.end(), runner.horseId);
  // Any horse not in the dirt list is taken to have run the turf race of the week before.
  if (at == dirt.end()) {
    const int n = std::stoi(runner.horseId.substr(2));  // ab00001..ab00004
    PastRunSpec turf;
    turf.key = "042020010101";
    turf.date = "20200105";
    turf.runners = "04";
    turf.horseNo = text::zeroPadded(n, 2);
    turf.popularity = text::zeroPadded(n, 2);
    turf.finish = text::zeroPadded(n, 2);
    turf.time = text::zeroPadded(1345 + 5 * n, 4);
    // The winner's time difference is 5 as well; the others' is 5 per place behind, e.g. "010" for
    // n = 3.
    turf.timeDiff = text::zeroPadded(n == 1 ? 5 : 5 * (n - 1), 3);
    turf.corners = {"  ", "  ", text::zeroPadded(n, 2), text::zeroPadded(n, 2)};
    turf.jockey = "武　豊";
    turf.other = n == 1 ? "ミホノカゼ" : "サクラハヤテ";
    runs.push_back(turf);
  } else {
    const int n = static_cast<int>(at - dirt.begin()) + 1;
    PastRunSpec d;
    d.key = "052020010101";
    d.date = "20200105";
    d.classCode = "09000";
    d.track = "0";
    d.distance = "1200";
    d.runners = "10";
    d.pace = "0";
    d.going = "1";
    d.horseNo = text::zeroPadded(n, 2);
    d.popularity = text::zeroPadded(11 - n, 2);
    d.finish = text::zeroPadded(n, 2);
    d.time = text::zeroPadded(1110 + 2 * n, 4);
    // As in the turf branch: the winner 2, the others 2 per place behind.
    d.timeDiff = text::zeroPadded(n == 1 ? 2 : 2 * (n - 1), 3);
    d.corners = {"  ", "  ", text::zeroPadded(n, 2), text::zeroPadded(n, 2)};
    d.jockey = "田中勝春";
    d.other = n == 1 ? "ダイワスカーレ" : "エアシャトル";
    runs.push_back(d);
  }
  // Horses with the 'c' prefix have only the run of the week before. The 'e' horses get a graded
  // older run instead of the plain one.
  if (runner.horseId[0] != 'c') {
    PastRunSpec older;
    older.key = "082019020601";
    older.date = "20190811";
    older.classCode = "00004";
    older.runners = "14";
    older.pace = "2";
    older.name = "ＵＨＢ賞";
    older.popularity = "03";
    older.finish = "02";
    older.timeDiff = "001";
    older.corners = {"03", "03", "02", "02"};
    older.jockey = runner.jockey;
    older.other = "キタノホシ";
    if (runner.horseId[0] == 'e') {
      older.name = "函館記念";
      older.grade = "3";
      older.classCode = "16000";
    }
    runs.push_back(older);
  }
  return runs;
}

// The horse part of a horse of the day, varied by its serial.
HorseProfileSpec profileOf(const Runner& runner) {
  static const char* const sires[] = {"サンデーサイレンス", "ブライアンズタイム", "トニービン", "リアルシャダイ"};
  static const char* const dams[] = {"ミヤコワルツ", "ハルノウララ", "シラユキヒメ", "アカネソラ", "ナツノヒカリ"};
  static const char* const owners[] = {"（有）社台レースホース", "山田太郎", "東洋レーシング"};
  const int n = serialOf(runner.horseId);
  // Cycles a table by serial: with four sires, serial 5 wraps to index 0.
  const auto at = [n](const auto& table) { return table[static_cast<std::size_t>(n - 1) % std::size(table)]; };
  HorseProfileSpec h;
  h.birthYear = std::to_string(2015 + n % 3);
  // Month and day from the serial: serial 1 gives "0" + "3" + "08", i.e. "0308".
  h.birthMonthDay = "0" + std::to_string(2 + n % 4) + text::zeroPadded(3 + 5 * (n % 5), 2);
  h.sex = std::to_string(n % 3);
  h.age = text::zeroPadded(5 - n % 3, 2);
  h.sire = at(sires);
  h.dam = at(dams);
  h.damSire = "ノーザンテースト";
  h.damDam = at(dams);
  h.owner = at(owners);
  h.breeder = "ノーザンファーム";
  h.trainer = kTrainers[trainerOf(runner.horseId)];
  // The prize is the serial times 12,000,000 in ten digits: serial 9 gives "0108000000".
  h.mainPrize = text::zeroPadded(12000000LL * n, 10);
  h.prizeEarned = text::zeroPadded(4500000LL * (n % 4), 10);
  h.careerTotal = {text::zeroPadded(n % 3, 3), text::zeroPadded(1 + n % 2, 3), "001", text::zeroPadded(2 + n % 4, 3)};
  h.styles = {text::zeroPadded(n % 2, 2), text::zeroPadded(1 + n % 3, 2), text::zeroPadded(n % 2, 2), "00"};
  return h;
}

Delivery dayCards() {
  Delivery d;
  for (const Race& race : races()) {
    RaceLineSpec card = race.line;
    // The runner count comes from the table, so the card agrees with the runner lines that follow.
    card.runners = static_cast<int>(race.runners.size());
    std::string line = raceLine(card);
    // These overwrite raceLine's defaults at the fixed byte positions Race's field comment lists.
    put(line, 26, race.edition);
    put(line, 73, race.grade);
    put(line, 100, race.classCode);
    put(line, 105, race.course);
    d.raceLines += line + "\r\n";
    for (const Runner& r : race.runners) {
      // The race key comes from the same card spec, and the jockey code from jockeyCodeOf, so
      // every runner line points at its race and at a registered jockey.
      std::string runner = runnerLine({.raceKey = raceKeyOf(card), .horseId = r.horseId, .jockeyCode = jockeyCodeOf(r.jockey)});
      put(runner, 23, std::to_string(r.bracket));
      put(runner, 148, r.horseId == "ab00002" || r.horseId == "ef00002" ? "1" : " ");  // blinkers
      // Names are converted to Shift JIS and padded to their field widths before they go in,
      // because the positions count bytes.
      put(runner, 33, text::fixedWidth(text::utf8ToSjis(r.name), 30));
      put(runner, 157, text::fixedWidth(text::utf8ToSjis(r.jockey), 32));
      put(runner, 189, text::fixedWidth(text::utf8ToSjis(r.jockey), 8));
      put(runner, 207, trainerCodeOf(r.horseId));
      put(runner, 212, text::fixedWidth(text::utf8ToSjis(kTrainers[trainerOf(r.horseId)]), 32));
      // Every runner gets the same three sample workouts.
      for (int slot = 1; slot <= 3; ++slot) putWorkout(runner, slot, sampleWorkout(slot));
      d.runnerLines += runner + "\r\n";
      std::string horse = horseLine({.horseId = r.horseId, .name = r.name, .dataDate = "20200105"});
      putHorseProfile(horse, profileOf(r));
      putPastRuns(horse, pastRunsOf(r));
      d.horseLines += horse + "\r\n";
    }
  }
  return d;
}

// The registered day, made once per test program.
struct Template {
  // The fixture whose program folder and settings registerRaceDay copies into every test.
  ProgramFixture p;
  // Base times are written first. The deliveries are then pressed in the order raceDayDeliveries
  // returns them.
  Template() {
    writeSampleBaseTimes(p);
    for (const auto& members : raceDayDeliveries()) pressDataButton(p, members);
  }
};

}  // namespace

void pressDataButton(ProgramFixture& p, const std::vector<LhaMember>& members) {
  // Each call gets a fresh download folder, so a delivery never sees an earlier archive.
  const fs::path download = freshDirectory("download");
  // The context's download folder is stored with a trailing slash.
  p.ctx.globals.downLoad = download.string() + "/";
  writeLhaArchive(download / "day.lzh", members);
  runIntake(p.ctx);
}

// Four deliveries: the jockey master, the trainer master, the week before's results together with
// the day's cards and horses, and the day's results.
std::vector<std::vector<LhaMember>> raceDayDeliveries() {
  std::vector<std::string> jockeyLines, trainerLines;
  for (const std::string& name : jockeys()) {
    // One jockey line per distinct jockey, with codes from jockeyCodeOf, so the cards' codes are
    // registered.
    JockeyRecord j = sampleJockey(jockeyCodeOf(name), "02001");
    j.setText(JockeyLayout::jockeyName, text::fixedWidth(text::utf8ToSjis(name), JockeyLayout::jockeyName.width));
    jockeyLines.push_back(jockeyLineOf(j));
  }
  for (int k = 0; k < 3; ++k) {
    TrainerRecord t = sampleTrainer(text::zeroPadded(2001 + k, 5));
    t.setText(TrainerLayout::trainerName, text::fixedWidth(text::utf8ToSjis(kTrainers[k]), TrainerLayout::trainerName.width));
    trainerLines.push_back(trainerLineOf(t));
  }
  // The week before's results carry no quinella flag, so they hold only the basic payouts.
  const ResultsFiles before = completeResultsFiles({{sampleTurfRace(), std::nullopt}, {weekBeforeDirtRace(), std::nullopt}});
  const Delivery cards = dayCards();
  const ResultsFiles after = dayResults();
  return {{{"zep_kis.zd2", joinLines(jockeyLines)}},
          {{"zep_kyu.zd2", joinLines(trainerLines)}},
          {{"zep_sei1.zd2", before.races},
           {"zep_sei2.zd2", before.runners},
           {"zep_uma.zd2", cards.horseLines},
           {"zep_den1.zd2", cards.raceLines},
           {"zep_den2.zd2", cards.runnerLines}},
          {{"zep_sei1.zd2", after.races}, {"zep_sei2.zd2", after.runners}}};
}

void registerRaceDay(ProgramFixture& p) {
  // The Template is never deleted, so it lasts for the process. call_once builds it a single time
  // even if tests run on several threads.
  static Template* made = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    made = new Template;
    // GALLOPEX_KEEP_RACE_DAY names a folder to keep the registered program
    // folder in, for a look at the day with the program itself.
    if (const char* keep = std::getenv("GALLOPEX_KEEP_RACE_DAY"))
      fs::copy(made->p.root(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  });
  // The files come first. The settings are then written key by key, and the globals reloaded from
  // them so the context matches the copied folder.
  fs::copy(made->p.root(), p.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& [key, value] : made->p.settings.values()) p.settings.write(key, value);
  p.ctx.globals = SettingsGlobals::load(p.settings);
  loadRecentRaceDays(p.ctx);
}

// Results of the graded race 11 at meeting 0820200104, whose card the day already holds. Here
// ef00002 wins, and the quinella flag is set.
void registerGradedRaceResults(ProgramFixture& p) {
  RaceSpec graded;
  graded.meetingKey = "0820200104";
  graded.raceNo = 11;
  graded.date = kGradedRaceDay;
  graded.distance = "2000";
  graded.classCode = "00004";
  graded.runners = {{.horseId = "ef00002", .placing = "01", .time = "2004", .popularity = "02", .odds = "00045"},
                    {.horseId = "ef00001", .placing = "02", .time = "2006", .popularity = "01", .odds = "00021"},
                    {.horseId = "ef00003", .placing = "03", .time = "2011", .popularity = "03", .odds = "00098"}};
  const ResultsFiles f = completeResultsFiles({{graded, true}});
  pressDataButton(p, {{"zep_sei1.zd2", f.races}, {"zep_sei2.zd2", f.runners}});
}

RaceDayFixture::RaceDayFixture() { registerRaceDay(p); }

// The race day file for kRaceDay in the fixture's program folder.
fs::path RaceDayFixture::dayFile() const { return raceDayFilePath(p.ctx.folder, kRaceDay); }

}  // namespace gallopex::testing
