/*
 * Builds the SheetRace fixture by running the real registrations on fabricated delivery lines, in
 * the order base times, results of two earlier races, odds, then racehorses and race card. The
 * horse lines give ten horses up to five past runs each; the card lines put race 11 of the meeting
 * after ten one-runner races. The constructor then reads record 11 of the race-day file and record
 * 1 of the day's odds file and composes the card. masterRecord and writeMasterRecord reach a
 * horse's record in the racehorse file through its index.
 */
#include "sheet_race.h"

#include <array>
#include <vector>

#include "support/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_racehorses.h"
#include "results/register_results.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/results_lines.h"

namespace gallopex::testing {

namespace {

using H = RacehorseLayout;

// pos is one-based, as the column numbers below are: setBytes(l, 25, "0") overwrites byte index
// 24. Exactly bytes.size() bytes are replaced, so the line keeps its length while the range lies
// inside it.
void setBytes(std::string& line, int pos, std::string_view bytes) { line.replace(static_cast<std::size_t>(pos - 1), bytes.size(), bytes); }

// Converts to Shift JIS first and then applies the field width in bytes, so a full-width character
// counts two bytes, as in the 30-byte title at column 29.
std::string sjis(std::string_view utf8, int width) { return text::fixedWidth(text::utf8ToSjis(utf8), width); }

using Run = PastRunSpec;

// The texts of one horse as they go into its racehorse line in horseLineOf.
struct Horse {
  std::string id, name, sex, age, sire, dam, owner, trainer;
  // Two-digit texts written in order into the escape, front, stalk and closer fields.
  std::array<std::string, 4> styles;
  std::string turf, dirt;  // eight digits each: right-handed first..other, then left-handed
  // Written by putPastRuns in this order: a (20200105), b (20191222), c (20190811), d (20190714),
  // e (20181104), newest first.
  std::vector<Run> runs;
};

// Runner n (1..10) of the shown race.
struct Runner {
  // Columns in the runner line: bracket 23, blinkers 148, jockey 189 as eight Shift JIS bytes,
  // zepMark 255; weight goes through runnerLine.
  std::string bracket, jockey, weight, blinkers, zepMark;
};

// Brackets 1 to 6 have one runner each, 7 and 8 two each, so ten runners fill eight brackets; only
// runners 2 and 6 wear blinkers.
const std::array<Runner, 10> kRunners{{
    {"1", "中村翔", "570", " ", "1"}, {"2", "岡田拓", "550", "1", "9"}, {"3", "松本亮", "560", " ", "0"},
    {"4", "小林誠", "540", " ", "3"}, {"5", "加藤学", "575", " ", "2"}, {"6", "吉田陸", "560", "1", " "},
    {"7", "山口剛", "550", " ", "4"}, {"7", "森本光", "545", " ", "9"}, {"8", "池田修", "560", " ", "9"},
    {"8", "石井勇", "530", " ", "9"},
}};

// pastRace keeps the first ten characters as the meeting key and makes each race number 1.
const char* const kRaceA = "042020010101";  // 東京 turf 1600, 500万, 2020/01/05
const char* const kRaceB = "052020010101";  // 中山 dirt 1200, 900万

// Ten horses; horse n ran in race A as horse number n and, for n <= 8, in
// race B as horse number n; older runs vary in venue, class, grade and name.
std::vector<Horse> horses() {
  // Names are indexed by n directly, one per horse; the shorter tables below are cycled through
  // at.
  const std::array<const char*, 10> names{"アサヒノツバサ", "ミナトカゼ",   "ハヤテボシ",   "シロガネダンス",
                                          "ユメノカケハシ", "ベニカザリ",   "クロフネマル", "サクラフブキ",
                                          "ツキミソウ",     "ゴールドセイル"};
  const std::array<const char*, 5> sires{"ブライトホープ", "カゼノオウ", "スターリングムーン", "ミヤコオウジ",
                                         "ハルカゼボーイ"};
  const std::array<const char*, 5> dams{"ミヤコワルツ", "ハルノウララ", "シラユキヒメ", "アカネソラ", "ナツノヒカリ"};
  const std::array<const char*, 4> owners{"山田太郎", "（株）緑風ファーム", "鈴木一郎", "東洋レーシング"};
  const std::array<const char*, 4> trainers{"佐藤健", "田村勝", "高橋学", "西田誠"};
  const std::array<const char*, 6> winners{"キタノホシ", "マイネルハヤテ", "ウインドミル", "アカツキ",
                                           "グランシャトー", "トウカイリュウ"};
  const std::array<const char*, 5> pastJockeys{"中村翔", "岡田拓", "松本亮", "小林誠", "加藤学"};
  std::vector<Horse> out;
  for (int n = 1; n <= 10; ++n) {
    // Index (n - 1) % size: for n = 6 and the five sires this is 0, so horse 6 shares horse 1's
    // sire.
    const auto at = [n](const auto& table) { return table[static_cast<std::size_t>(n - 1) % table.size()]; };
    Horse h;
    h.id = "sh" + text::zeroPadded(n, 5);
    h.name = names[static_cast<std::size_t>(n - 1)];
    // n % 3 gives "1", "2", "0" in turn; age 4 + n % 3 gives "05" for n = 1 and "04" for n = 3.
    h.sex = std::to_string(n % 3);
    h.age = text::zeroPadded(4 + n % 3, 2);
    h.sire = at(sires);
    h.dam = at(dams);
    h.owner = at(owners);
    h.trainer = at(trainers);
    h.styles = {text::zeroPadded(n % 3, 2), text::zeroPadded(n % 4, 2), text::zeroPadded(n % 2, 2), "00"};
    // Sixteen digits per surface; for n = 1 the turf text is "0101010301000002".
    h.turf = text::zeroPadded(n % 4, 2) + text::zeroPadded(n % 3, 2) + "01" + text::zeroPadded(n + 2, 2) + "01000002";
    h.dirt = "0001" + text::zeroPadded(n % 2, 2) + "03" + "00000001";

    Run a;
    a.key = kRaceA;
    a.date = "20200105";
    a.runners = "10";
    a.horseNo = text::zeroPadded(n, 2);
    a.jockey = at(pastJockeys);
    a.mark = std::to_string((n - 1) % 6);
    a.popularity = text::zeroPadded(n, 2);
    a.finish = text::zeroPadded(n, 2);
    // Integer division: n = 1 gives "1341", n = 3 gives "1353", n = 10 gives "1370", the same
    // formula pastRace uses for race A.
    a.time = "1" + text::zeroPadded(34 + n / 3, 2) + std::to_string(n % 10);
    // n = 1 gives "002", otherwise 2(n - 1): n = 4 gives "006".
    a.timeDiff = text::zeroPadded(n == 1 ? 2 : 2 * (n - 1), 3);
    a.corners = {"  ", "  ", text::zeroPadded(n, 2), text::zeroPadded(n == 1 ? 2 : n, 2)};
    // Horse 1, which finishes first in this run, gets a different name from all the other horses.
    a.other = n == 1 ? winners[1] : winners[0];
    h.runs.push_back(a);
    if (n <= 8) {
      // Copied from a, so horse number, jockey, mark and time difference carry over unless
      // overwritten below.
      Run b = a;
      b.key = kRaceB;
      b.date = "20191222";
      b.classCode = "09000";
      b.track = "0";
      b.distance = "1200";
      b.runners = "08";
      b.pace = "0";
      b.going = "1";
      // 9 - n reverses the order: horse 1 is eighth, horse 8 first, matching the placings pastRace
      // writes for race B.
      b.popularity = text::zeroPadded(9 - n, 2);
      b.finish = text::zeroPadded(9 - n, 2);
      b.time = "111" + std::to_string(n % 10);
      b.corners = {"  ", "  ", text::zeroPadded(9 - n, 2), text::zeroPadded(9 - n, 2)};
      b.other = winners[2];
      h.runs.push_back(b);
    }
    // Horses 1 to 7; horses 2 to 5 each get one variant (graded named race, local course, jump
    // race, named open race) to exercise the past-run cell texts.
    if (n <= 7) {
      Run c = a;
      c.key = "082019020601";  // 札幌
      c.date = "20190811";
      c.popularity = "03";
      c.finish = "02";
      c.runners = "14";
      c.pace = "2";
      c.going = std::to_string(n % 4);
      c.corners = {"03", "03", "02", "02"};
      c.other = winners[3];
      c.timeDiff = "001";
      if (n == 2) {
        c.name = "アルゼンチン共和国杯";
        c.grade = "2";
        c.classCode = "16000";
      } else if (n == 3) {
        c.key = "352019010101";  // a local course
        c.classCode = "     ";
      } else if (n == 4) {
        c.kind = "1";  // a jump race, open class
        c.classCode = "00004";
        c.distance = "3000";
      } else if (n == 5) {
        c.name = "ロイヤルカップ";
        c.classCode = "00004";
      }
      h.runs.push_back(c);
    }
    // Horses 1 to 5; finish "00" marks the run as not placed, and horse 5's run is moved abroad.
    if (n <= 5) {
      Run d = a;
      d.key = "092019010401";  // 函館
      d.date = "20190714";
      d.classCode = "00003";
      d.popularity = "05";
      d.finish = "00";  // not placed
      d.corners = {"  ", "08", "45", "31"};
      d.other = winners[4];
      if (n == 5) {
        d.key = "652019010101";  // abroad
        d.name = "ロンシャン大賞";
      }
      h.runs.push_back(d);
    }
    // Only horses 1 to 3, so horses 1–3 carry five runs, 4–5 four, 6–7 three, 8 two and 9–10 one.
    if (n <= 3) {
      Run e = a;
      e.key = "002018050801";  // 京都
      e.date = "20181104";
      e.classCode = "00001";
      e.name = n == 1 ? "メイクデビュー" : "";
      e.popularity = "01";
      e.finish = "01";
      e.corners = {"  ", "  ", "01", "01"};
      e.other = winners[5];
      h.runs.push_back(e);
    }
    out.push_back(h);
  }
  return out;
}

// Starts from a blank horse line with the horse id and data date, then overwrites each field; the
// turf and dirt texts go in raw at offset + 1 because the layout offsets are zero-based and
// setBytes is one-based.
std::string horseLineOf(const Horse& h) {
  std::string l = horseLine({.horseId = h.id, .name = "", .dataDate = "20200110"});
  putHorseField(l, H::horseName, h.name);
  putHorseField(l, H::sexCode, h.sex);
  putHorseField(l, H::horseLine96, h.age);
  putHorseField(l, H::sireName, h.sire);
  putHorseField(l, H::damName, h.dam);
  putHorseField(l, H::horseLine384, h.owner);
  putHorseField(l, H::horseLine526, h.trainer);
  putHorseField(l, H::styleTop2Escape, h.styles[0]);
  putHorseField(l, H::styleTop2Front, h.styles[1]);
  putHorseField(l, H::styleTop2Stalk, h.styles[2]);
  putHorseField(l, H::styleTop2Closer, h.styles[3]);
  setBytes(l, H::turfRightFirst.offset + 1, h.turf);
  setBytes(l, H::dirtRightFirst.offset + 1, h.dirt);
  putPastRuns(l, h.runs);
  return l;
}

// A results race run on 20200105; race B overrides surface, distance and class. Runner n places n
// in A and 9 - n in B; last 3F is 340 + 3n, so n = 2 gives "346"; odds are 15 × place, so place 3
// gives "00045". Horse ids and times follow the same formulas as the horse lines.
RaceSpec pastRace(const std::string& key, int runners) {
  RaceSpec r;
  r.meetingKey = key.substr(0, 10);
  r.raceNo = 1;
  r.date = "20200105";
  if (key == kRaceB) {
    r.surface = "0";
    r.distance = "1200";
    r.classCode = "09000";
  }
  for (int n = 1; n <= runners; ++n) {
    const bool b = key == kRaceB;
    const int place = b ? 9 - n : n;
    r.runners.push_back({.horseId = "sh" + text::zeroPadded(n, 5),
                         .placing = text::zeroPadded(place, 2),
                         .time = b ? "111" + std::to_string(n % 10) : "1" + text::zeroPadded(34 + n / 3, 2) + std::to_string(n % 10),
                         .last3F = std::to_string(340 + 3 * n),
                         .corner = text::zeroPadded(place, 2),
                         .popularity = text::zeroPadded(place, 2),
                         .odds = text::zeroPadded(15 * place, 5)});
  }
  return r;
}

// Race 11 of meeting 0420200102 on 20200112 with ten runners, then the columns the sheet header
// reads are overwritten one by one, column numbers one-based.
std::string raceLineOfDay() {
  std::string l = raceLine({.meetingKey = "0420200102", .raceNo = 11, .date = "20200112", .runners = 10});
  setBytes(l, 25, "0");                                    // index bars drawn on the card
  setBytes(l, 26, "012");                                  // edition
  setBytes(l, 29, sjis("初春ステークス", 30));             // title
  setBytes(l, 73, "2");                                    // GⅢ
  setBytes(l, 76, sjis("ハンデ", 18));                     // condition
  setBytes(l, 98, "3");                                    // サラ４歳以上
  setBytes(l, 99, "5");                                    // ４歳以上
  setBytes(l, 100, "00004");                               // open
  setBytes(l, 105, "1101");                                // turf, left-handed, course B
  setBytes(l, 122, "1317");                                // record time
  setBytes(l, 332, "15:35");
  setBytes(l, 341, "1330");
  setBytes(l, 345, "1352");
  setBytes(l, 349, "1");                                   // pace M
  return l;
}

// n runs 1..10; the race key is the meeting key plus "11", and runner n carries horse sh0000n.
std::string runnerLineOfDay(int n) {
  const Runner& r = kRunners[static_cast<std::size_t>(n - 1)];
  std::string l = runnerLine({.raceKey = "042020010211", .horseId = "sh" + text::zeroPadded(n, 5), .weight = r.weight});
  setBytes(l, 23, r.bracket);
  setBytes(l, 148, r.blinkers);
  setBytes(l, 189, sjis(r.jockey, 8));
  setBytes(l, 255, r.zepMark);
  return l;
}

}  // namespace

// Results are registered before the racehorses and card.
SheetRace::SheetRace() {
  writeSampleBaseTimes(fx);
  registerResults(fx.ctx, stageResults(fx, resultsFiles({pastRace(kRaceA, 10), pastRace(kRaceB, 8)})));

  registerSheetOdds(fx);

  // The racehorse delivery holds one line per runner of the day, in the
  // order of the runner lines: the day copy of runner n of race 11 is record
  // 10 + n of the day's horse file.
  const auto all = horses();
  // The ten leading copies of horse 1's line pair with the single sh00001 runner of races 1 to 10,
  // so the horses of race 11 follow from record 11 on.
  std::vector<std::string> horseLines(10, horseLineOf(all[0])), runnerLines;
  for (const auto& h : all) horseLines.push_back(horseLineOf(h));
  for (int n = 1; n <= 10; ++n) runnerLines.push_back(runnerLineOfDay(n));
  // registerRacehorses is given this archive path; the lines it reads are the Work files written
  // beside it.
  writeFile(fx / "ReName\\20200112DD.lzh", "cards");
  writeFile(fx / "Work\\zep_uma.zd2", joinLines(horseLines));
  // Races 1 to 10 of the meeting, one runner each, come first in the
  // delivery, so that race 11 takes its own place in the race-day file.
  std::vector<std::string> raceLines, cardRunnerLines;
  for (int r = 1; r <= 10; ++r) {
    raceLines.push_back(raceLine({.meetingKey = "0420200102", .raceNo = r, .date = "20200112", .runners = 1}));
    cardRunnerLines.push_back(runnerLine({.raceKey = "0420200102" + text::zeroPadded(r, 2), .horseId = "sh00001"}));
  }
  raceLines.push_back(raceLineOfDay());
  cardRunnerLines.insert(cardRunnerLines.end(), runnerLines.begin(), runnerLines.end());
  writeFile(fx / "Work\\zep_den1.zd2", joinLines(raceLines));
  writeFile(fx / "Work\\zep_den2.zd2", joinLines(cardRunnerLines));
  registerRacehorses(fx.ctx, fx / "ReName\\20200112DD.lzh");
  // Registration must leave no error backup and show no box; each box shown fails the test with
  // its title and text, and the list is then emptied so each test sees only its own boxes.
  EXPECT_TRUE(listFiles(fx / "Err-BackUp").empty());
  for (const auto& box : fx.ui.shown) ADD_FAILURE() << box.title << " " << box.text;
  fx.ui.shown.clear();

  // Points the state at race 11 of the day, 1600 m with the same course flags as the race line.
  cells = {.venueSlot = "0", .raceIndex = "10", .venueDigit = "4", .runnerCount = "10", .dayKey = "20200112",
           .meetingNo = "01", .meetingDay = "02", .raceNo = "11", .distance = "1600", .courseFlags = "1101"};
  RaceCardDayRecord day;
  OddsRecord odds;
  // Race 11 is record 11 because races 1 to 10 take the first ten records; the odds file holds one
  // line, race 11, so its odds are record 1.
  EXPECT_TRUE(RecordFile::openForReading(raceDayFilePath(fx.ctx.folder, "20200112"), RaceCardDayRecord::kSize).read(11, day));
  EXPECT_TRUE(RecordFile::openForReading(fx / "database\\odds_data\\0420200112.dbf", OddsRecord::kSize).read(1, odds));
  // Composed in Sp mode with no finishes or final odds, as a card shown before the race.
  card = composeCardContents({.folder = fx.ctx.folder, .settings = fx.ctx.globals, .day = day, .odds = odds,
                              .source = CardSource::RacehorseFile, .mode = DisplayMode::Sp, .runnerFinish = {},
                              .runnerFinalOdds = {}});
}

// The record number comes from the racehorse index for this id; the read result is not checked.
RacehorseRecord SheetRace::masterRecord(std::string_view horseId) {
  RacehorseRecord h;
  RecordFile::openForReading(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize)
      .read(racehorseRecordNumber(fx.ctx.folder, horseId), h);
  return h;
}

void SheetRace::writeMasterRecord(std::string_view horseId, const RacehorseRecord& horse) {
  RecordFile::openForWriting(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize)
      .write(racehorseRecordNumber(fx.ctx.folder, horseId), horse);
}

}  // namespace gallopex::testing
