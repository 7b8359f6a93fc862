#include "support/race_day.h"

#include <mutex>

#include "context/start_window_labels.h"
#include "intake/intake_run.h"
#include "racecard_registration/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "storage/text.h"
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
};

const std::vector<Race>& races() {
  static const std::vector<Race> all = {
      {{.meetingKey = "0420200102", .raceNo = 1, .date = kRaceDay, .title = "若竹賞"},
       {{"ab00001", "サクラハヤテ", "武　豊", 1},
        {"ab00002", "ミホノカゼ", "岡部幸雄", 2},
        {"ab00003", "ナリタホマレ", "横山典弘", 3},
        {"ab00004", "トウカイミライ", "蛯名正義", 4}}},
      {{.meetingKey = "0420200102", .raceNo = 2, .date = kRaceDay, .title = "ｸﾛｯｶｽ賞"},
       {{"ab00005", "エアシャトル", "田中勝春", 1}, {"ab00006", "ダイワスカーレ", "柴田善臣", 2},
        {"ab00007", "メジロダイオー", "的場均", 3}}},
      {{.meetingKey = "0420200102", .raceNo = 3, .date = kRaceDay, .title = ""},
       {{"ab00008", "キタノイチバン", "安藤勝己", 1}, {"ab00009", "シンボリノゾミ", "河内洋", 2}}},
      {{.meetingKey = "0520200102", .raceNo = 1, .date = kRaceDay, .title = ""},
       {{"cd00001", "ホッカイルソー", "藤田伸二", 1}, {"cd00002", "ヤマニンリーフ", "四位洋文", 2}}},
      {{.meetingKey = "0820200104", .raceNo = 11, .date = kRaceDay, .dayFlag = '1', .title = "札幌記念"},
       {{"ef00001", "エアグルーヴ", "武　豊", 1}, {"ef00002", "ジャングルポケ", "角田晃一", 2},
        {"ef00003", "マチカネフクキ", "蛯名正義", 3}}},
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

Delivery dayCards() {
  Delivery d;
  for (const Race& race : races()) {
    RaceLineSpec spec = race.line;
    spec.runners = static_cast<int>(race.runners.size());
    d.raceLines += raceLine(spec) + "\r\n";
    for (const Runner& r : race.runners) {
      std::string line = runnerLine({.raceKey = raceKeyOf(spec), .horseId = r.horseId});
      put(line, 23, std::to_string(r.bracket));
      put(line, 157, text::fixedWidth(text::utf8ToSjis(r.jockey), 32));
      d.runnerLines += line + "\r\n";
      d.horseLines += horseLine({.horseId = r.horseId, .name = r.name, .dataDate = "20200105",
                                 .run1Key = "042020010101", .run1HorseNo = "01", .run1Date = "20200105"}) +
                      "\r\n";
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
    const ResultsFiles before = resultsFiles({sampleTurfRace()});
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
