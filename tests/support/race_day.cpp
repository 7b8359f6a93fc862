#include "support/race_day.h"

#include <algorithm>
#include <mutex>

#include "context/start_window_labels.h"
#include "intake/intake_run.h"
#include "racecard_registration/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "storage/text.h"
#include "support/horse_lines.h"
#include "support/lha_writer.h"
#include "support/results_lines.h"

namespace gallopex::testing {

namespace {

namespace fs = std::filesystem;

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
      {{.meetingKey = "0820200104", .raceNo = 11, .date = kRaceDay, .dayFlag = '1', .title = "札幌記念"},
       {{"ef00001", "エアグルーヴ", "武　豊", 1}, {"ef00002", "ジャングルポケ", "角田晃一", 2},
        {"ef00003", "マチカネフクキ", "蛯名正義", 3}},
       "00004", "1000", "055", "1"},
  };
  return all;
}

std::string resultsRaceLine(const RaceSpec& spec, bool quinella) {
  std::string line = raceLine(spec);
  putPayouts(line, quinella);
  return line;
}

ResultsFiles dayResults() {
  RaceSpec one = sampleTurfRace();
  one.meetingKey = "0420200102";
  one.date = kRaceDay;
  one.runners[0].odds = "00023";
  one.runners[1].odds = "00150";
  one.runners[2].odds = "     ";  // scratched
  one.runners[3].odds = "00054";
  RaceSpec two = sampleTurfRace();
  two.meetingKey = "0420200102";
  two.raceNo = 2;
  two.date = kRaceDay;
  two.runners.resize(3);
  for (std::size_t i = 0; i < 3; ++i) two.runners[i].horseId = "ab0000" + std::to_string(5 + i);
  ResultsFiles f;
  f.races = resultsRaceLine(one, true) + "\r\n" + resultsRaceLine(two, false) + "\r\n";
  for (const RaceSpec* r : {&one, &two})
    for (const auto& runner : r->runners) f.runners += runnerLine(*r, runner) + "\r\n";
  return f;
}

struct Delivery {
  std::string raceLines, runnerLines, horseLines;
};

// The runners of the week before: the turf race 1 at 東京 (0420200101)
// was run by ab00001..ab00004, the dirt race 1 at 中山 (0520200101) by the
// other horses of the day, in the order of this list.
const std::vector<std::string>& dirtRunners() {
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
    d.timeDiff = text::zeroPadded(n == 1 ? 2 : 2 * (n - 1), 3);
    d.corners = {"  ", "  ", text::zeroPadded(n, 2), text::zeroPadded(n, 2)};
    d.jockey = "田中勝春";
    d.other = n == 1 ? "ダイワスカーレ" : "エアシャトル";
    runs.push_back(d);
  }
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

Delivery dayCards() {
  Delivery d;
  for (const Race& race : races()) {
    RaceLineSpec spec = race.line;
    spec.runners = static_cast<int>(race.runners.size());
    std::string line = raceLine(spec);
    put(line, 25, "0");  // index bars drawn
    put(line, 26, race.edition);
    put(line, 73, race.grade);
    put(line, 100, race.classCode);
    put(line, 105, race.course);
    d.raceLines += line + "\r\n";
    for (const Runner& r : race.runners) {
      std::string runner = runnerLine({.raceKey = raceKeyOf(spec), .horseId = r.horseId});
      put(runner, 23, std::to_string(r.bracket));
      put(runner, 157, text::fixedWidth(text::utf8ToSjis(r.jockey), 32));
      d.runnerLines += runner + "\r\n";
      std::string horse = horseLine({.horseId = r.horseId, .name = r.name, .dataDate = "20200105"});
      putPastRuns(horse, pastRunsOf(r));
      d.horseLines += horse + "\r\n";
    }
  }
  return d;
}

void pressDataButton(ProgramFixture& p, const std::vector<LhaMember>& members) {
  const fs::path download = freshDirectory("download");
  p.ctx.globals.downLoad = download.string() + "/";
  writeLhaArchive(download / "day.lzh", members);
  runIntake(p.ctx);
}

// The registered day, made once per test program.
struct Template {
  ProgramFixture p;
  Template() {
    writeSampleBaseTimes(p);
    const ResultsFiles before = resultsFiles({sampleTurfRace(), weekBeforeDirtRace()});
    const Delivery cards = dayCards();
    pressDataButton(p, {{"zep_sei1.zd2", before.races},
                        {"zep_sei2.zd2", before.runners},
                        {"zep_uma.zd2", cards.horseLines},
                        {"zep_den1.zd2", cards.raceLines},
                        {"zep_den2.zd2", cards.runnerLines}});
    const ResultsFiles after = dayResults();
    pressDataButton(p, {{"zep_sei1.zd2", after.races}, {"zep_sei2.zd2", after.runners}});
  }
};

}  // namespace

void registerRaceDay(ProgramFixture& p) {
  static Template* made = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { made = new Template; });
  fs::copy(made->p.root(), p.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& [key, value] : made->p.settings.values()) p.settings.write(key, value);
  p.ctx.globals = SettingsGlobals::load(p.settings);
  loadRecentRaceDays(p.ctx);
}

RaceDayFixture::RaceDayFixture() { registerRaceDay(p); }

fs::path RaceDayFixture::dayFile() const { return raceDayFilePath(p.ctx, kRaceDay); }

}  // namespace gallopex::testing
