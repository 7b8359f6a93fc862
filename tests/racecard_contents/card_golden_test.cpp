// The whole contents of a race card for a race day registered through the
// registrations (results of two earlier days, jockeys, racehorses, the race
// cards and the odds of the day), against a reviewed snapshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card_dump.h"
#include "masters/register_jockeys.h"
#include "masters/register_odds.h"
#include "racecard/card_contents.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_racehorses.h"
#include "registration/code_index.h"
#include "results/register_results.h"
#include "storage/record_file.h"
#include "support/card_lines.h"
#include "support/golden.h"
#include "support/intake_lines.h"
#include "support/results_lines.h"

namespace gallopex {
namespace {

using testing::put;

// The race day of the card. Its odds file and day file are named from it, and its only race has
// the key below.
const std::string kDayKey = "20011028";
// The meeting key 0420010405 followed by race number 11, which raceCardRaceLine registers.
const std::string kRaceKey = "042001040511";

// Results of 2001/10/14 (Tokyo turf 1600, class 5000: horses 1-8) and of
// 2001/10/21 (Nakayama dirt 1200, class 9000: horses 1-7).
testing::RaceSpec turfRace() {
  // The turf race leaves surface, distance and class at the RaceSpec defaults. Only the dirt race
  // sets them.
  testing::RaceSpec r;
  r.meetingKey = "0420010403";
  r.raceNo = 5;
  r.date = "20011014";
  r.runners = {{"AB00003", "01", "1345", "340", "02", "02", "00045"}, {"AB00001", "02", "1347", "345", "01", "01", "00021"},
               {"AB00005", "03", "1348", "342", "06", "05", "00098"}, {"AB00002", "04", "1350", "350", "03", "03", "00062"},
               {"AB00008", "05", "1352", "348", "09", "07", "00154"}, {"AB00004", "06", "1355", "355", "05", "04", "00071"},
               {"AB00007", "07", "1358", "352", "11", "08", "00230"}, {"AB00006", "08", "1402", "360", "08", "06", "00120"}};
  return r;
}

// The later of the two results days. Its seven runners all also ran in the turf race, which runIn
// relies on.
testing::RaceSpec dirtRace() {
  testing::RaceSpec r;
  r.meetingKey = "0520010404";
  r.raceNo = 7;
  r.date = "20011021";
  r.surface = "0";
  r.distance = "1200";
  r.classCode = "09000";
  r.runners = {{"AB00001", "01", "1109", "358", "01", "01", "00018"}, {"AB00004", "02", "1111", "362", "04", "03", "00055"},
               {"AB00002", "03", "1112", "360", "02", "02", "00034"}, {"AB00006", "04", "1115", "365", "07", "06", "00140"},
               {"AB00003", "05", "1116", "366", "05", "04", "00088"}, {"AB00007", "06", "1119", "370", "10", "07", "00310"},
               {"AB00005", "07", "1125", "375", "12", "05", "00096"}};
  return r;
}

// The horse number of a horse in a results race ("  " when it did not run).
std::string horseNoIn(const testing::RaceSpec& race, const std::string& id) {
  // The horse number is the runner's list position plus one, zero-padded to two digits. For
  // example, AB00001 is second in turfRace, so it gives "02".
  for (std::size_t h = 0; h < race.runners.size(); ++h)
    if (race.runners[h].horseId == id) return text::zeroPadded(static_cast<long long>(h + 1), 2);
  return "  ";
}

// One past-run block to write into a racehorse line. pace defaults to "1" for the hand-written
// runs.
struct PastRun {
  std::string key;
  std::string date;
  std::string horseNo;
  std::string classCode;
  std::string track;
  std::string distance;
  std::string runners;
  std::string popularity;
  std::string finish;
  std::string corner;
  std::string pace = "1";
};

// Past run k of a racehorse line: block k of 590 bytes from byte 1065.
void putRun(std::string& line, int k, const PastRun& r) {
  // k counts from 1, and every offset passed to put is 1-based. k = 1 puts the key at byte 1065,
  // and k = 2 puts it at 1065 + 590 = 1655.
  const int base = 1064 + 590 * (k - 1);
  put(line, base + 1, r.key);
  put(line, base + 13, r.date);
  put(line, base + 26, "0");  // a flat race
  put(line, base + 101, r.classCode);
  put(line, base + 116, r.track);
  put(line, base + 120, r.distance);
  put(line, base + 124, r.runners);
  put(line, base + 128, r.pace);
  put(line, base + 153, r.horseNo);
  put(line, base + 243, "560");
  put(line, base + 360, r.popularity);
  put(line, base + 367, r.finish);
  put(line, base + 371, r.finish);
  put(line, base + 397, r.corner);
}

// Callers must pass a horse that ran in race. Otherwise horseNoIn gives "  ", and std::stoi throws
// on it.
PastRun runIn(const testing::RaceSpec& race, const std::string& id, const std::string& track, const std::string& pace) {
  const std::string no = horseNoIn(race, id);
  const auto& runner = race.runners[static_cast<std::size_t>(std::stoi(no) - 1)];
  return {race.raceKey(), race.date, no, race.classCode, track, race.distance,
          text::zeroPadded(static_cast<long long>(race.runners.size()), 2), runner.popularity, runner.placing,
          runner.corner, pace};
}

// The turf and dirt records are stored as they are at bytes 673 and 689 of the racehorse line.
struct Horse {
  std::string id;
  std::string name;
  std::string turf;     // turf right-handed firsts, seconds, thirds, unplaced ("01020003")
  std::string dirt;     // dirt right-handed
};

// Ten horses in horse-number order, matched by position with kEntries. AB00009 has neither runs
// nor record counts.
const std::vector<Horse> kHorses = {
    {"AB00001", "アオゾラスター", "02010104", "01000001"}, {"AB00002", "ベニバナ", "00010206", "00010001"},
    {"AB00003", "ゴールドウイング", "03000002", "00000101"}, {"AB00004", "ｼﾙﾊﾞｰﾗｲﾄ", "00000007", "01010003"},
    {"AB00005", "ミナモノカゼ", "01000209", "00000002"}, {"AB00006", "クロガネ", "00000004", "00000105"},
    {"AB00007", "ハヤテマル", "00000003", "00000002"}, {"AB00008", "ユキノハナ", "01010000", "00000000"},
    {"AB00009", "シンザンボーイ", "00000000", "00000000"}, {"AB00010", "オーバーシーズ", "00000100", "00000000"},
};

// Blanking the first run's key, date and horse number makes a horse without past runs show none.
// Dirt runners get the 10/21 dirt run as run 1 and their turf run as run 2. AB00008 ran only on
// turf, so it gets the turf run and then a run outside both results days. AB00010 gets one outside
// run only.
std::string racehorseLine(const Horse& h) {
  std::string line = testing::horseLine({.horseId = h.id, .name = h.name, .dataDate = "20011027"});
  put(line, 1065, std::string(12, ' '));  // no past run unless given below
  put(line, 1064 + 13, std::string(8, ' '));
  put(line, 1064 + 153, "  ");
  put(line, 673, h.turf);
  put(line, 689, h.dirt);
  const auto turf = turfRace();
  const auto dirt = dirtRace();
  if (horseNoIn(dirt, h.id) != "  ") {
    putRun(line, 1, runIn(dirt, h.id, "0", "2"));
    putRun(line, 2, runIn(turf, h.id, "1", "1"));
  } else if (h.id == "AB00008") {
    putRun(line, 1, runIn(turf, h.id, "1", "0"));
    putRun(line, 2, {"452001100803", "20011008", "03", "00000", "0", "1400", "12", "01", "01", "02", "1"});
  } else if (h.id == "AB00010") {
    putRun(line, 1, {"652001093001", "20010930", "05", "00000", "1", "2400", "16", "09", "12", "  ", "1"});
  }
  return line;
}

// A race-card entry for the runner with the same position in kHorses.
struct Entry {
  const char* bracket;
  const char* jockeyCode;
  const char* jockeyName;
  const char* blinkers;
  const char* weight;
  const char* serviceMark;
};

// Brackets 7 and 8 each hold two runners. Jockeys 01099 and 01098 have no line in jockeyLineOf,
// which covers only 01001 to 01008.
const std::vector<Entry> kEntries = {
    {"1", "01001", "ﾀｹﾄﾖ", " ", "570", "0"}, {"2", "01002", "ｵｶﾍﾞ", " ", "560", "2"},
    {"3", "01003", "ﾖｺﾔﾏ", "1", "570", "1"}, {"4", "01004", "ｶﾜﾁ", " ", "550", " "},
    {"5", "01005", "ﾏﾂﾅｶﾞ", " ", "540", "3"}, {"6", "01006", "ﾀﾅｶ", " ", "560", "4"},
    {"7", "01007", "ｼﾊﾞﾀ", "1", "550", " "},  {"7", "01008", "ﾏﾂｵｶ", " ", "545", " "},
    {"8", "01099", "ﾐﾅﾗｲ", " ", "520", " "},  {"8", "01098", "ｶﾞｲｺｸ", " ", "580", " "},
};

// Career flat counts of the registered jockeys 01001..01008.
const std::vector<std::string> kJockeyCareers = {"0100008000600300", "0060007000500400", "0120009000700250",
                                                 "0020003000400600", "0040004000400500", "0010002000200300",
                                                 "0070006000500450", "0000000000000100"};

// k runs from 0 to 7, giving the codes 01001 to 01008. Each 16-digit career splits into four
// 4-digit texts, each followed by "0", into 5-byte fields at 208, 213, 218 and 223. For example,
// "0100008000600300" writes "01000", "00800", "00600" and "03000".
std::string jockeyLineOf(int k) {
  std::string l = testing::jockeyLine("0100" + std::to_string(k + 1), "20011027");
  for (int c = 0; c < 4; ++c) put(l, 208 + 5 * c, kJockeyCareers[static_cast<std::size_t>(k)].substr(4 * c, 4) + "0");
  put(l, 248, "005004003020");  // this year's flat counts
  return l;
}

// The only race of the day. Its key equals kRaceKey, and its runner count is the ten entries.
std::string raceCardRaceLine() {
  std::string l = testing::raceLine({.meetingKey = "0420010405", .raceNo = 11, .date = kDayKey,
                                     .runners = static_cast<int>(kEntries.size()), .title = "ﾃｽﾄ特別"});
  put(l, 25, "0");      // index bars drawn
  put(l, 26, "012");    // edition
  put(l, 73, "2");      // GⅢ
  put(l, 98, "3");      // 4歳以上
  put(l, 100, "05000");
  return l;
}

// i is 1-based. The entry and the horse at i - 1 make up runner i.
std::string raceCardRunnerLine(int i) {
  const Entry& e = kEntries[static_cast<std::size_t>(i - 1)];
  std::string l = testing::runnerLine({.raceKey = kRaceKey, .horseId = kHorses[static_cast<std::size_t>(i - 1)].id,
                                       .jockeyCode = e.jockeyCode, .weight = e.weight});
  put(l, 23, e.bracket);
  put(l, 148, e.blinkers);
  put(l, 157, text::fixedWidth(text::utf8ToSjis(e.jockeyName), 32));
  put(l, 255, e.serviceMark);
  return l;
}

// Registers one race day in SetUp and reads back the day record and odds record that each card is
// composed from.
struct GoldenDay : ::testing::Test {
  testing::ProgramFixture fx;
  RaceCardDayRecord day;
  OddsRecord odds;

  // Each named file goes under Work\, and a placeholder archive goes under ReName\. The
  // registrations are then given that archive's path.
  void stage(const std::vector<std::pair<std::string, std::string>>& work, const std::string& archive) {
    for (const auto& [name, bytes] : work) testing::writeFile(fx / ("Work\\" + name), bytes);
    testing::writeFile(fx / ("ReName\\" + archive), "archive");
  }

  // The registrations run in order: both results days, then jockeys, then racehorses with the
  // day's cards, then odds. The memo is written last, over the registered racehorse record.
  void SetUp() override {
    testing::writeSampleBaseTimes(fx);
    for (const auto& race : {turfRace(), dirtRace()})
      registerResults(fx.ctx, testing::stageResults(fx, testing::resultsFiles({race}), race.date + "SS.lzh"));
    ASSERT_EQ(fx.settings.read("EndDay"), "2001/10/21");

    std::vector<std::string> jockeys;
    for (int k = 0; k < 8; ++k) jockeys.push_back(jockeyLineOf(k));
    stage({{"zep_kis.zd2", testing::joinLines(jockeys)}}, "20011027K.lzh");
    registerJockeys(fx.ctx, fx / "ReName\\20011027K.lzh");

    std::vector<std::string> horses, runners;
    for (const auto& h : kHorses) horses.push_back(racehorseLine(h));
    for (int i = 1; i <= static_cast<int>(kEntries.size()); ++i) runners.push_back(raceCardRunnerLine(i));
    stage({{"zep_uma.zd2", testing::joinLines(horses)},
           {"zep_den1.zd2", testing::joinLines({raceCardRaceLine()})},
           {"zep_den2.zd2", testing::joinLines(runners)}},
          kDayKey + "DD.lzh");
    registerRacehorses(fx.ctx, fx / ("ReName\\" + kDayKey + "DD.lzh"));

    // The odds of the day; horse 7 scratched.
    stage({{"zep_ods.zd2", testing::crlf({testing::oddsLine("04", 11, kDayKey,
                                                             {"00034", "00052", "00041", "00187", "00095", "00560",
                                                              "*    ", "00123", "00880", "00301"})})}},
          kDayKey + "O.lzh");
    registerOdds(fx.ctx, fx / ("ReName\\" + kDayKey + "O.lzh"));

    // A memo kept for horse 3, as the memo command writes it.
    const auto horseFile = racehorseFilePath(fx.ctx.folder);
    const std::int32_t no = racehorseRecordNumber(fx.ctx.folder, "AB00003");
    RacehorseRecord h;
    RecordFile::openForReading(horseFile, RacehorseRecord::kSize).read(no, h);
    h.setText(RacehorseLayout::memo, text::utf8ToSjis("  逃げ馬。前走は出遅れ、次走注目"));
    RecordFile::openForWriting(horseFile, RacehorseRecord::kSize).write(no, h);

    // Registration may show messages, but only ones with this single title are allowed. Otherwise
    // the first title shown is reported.
    ASSERT_TRUE(fx.ui.shown.empty() || fx.ui.titles() == std::vector<std::string>(fx.ui.shown.size(), "ﾃﾞｰﾀ間隔ﾁｪｯｸ"))
        << fx.ui.titles()[0];
    // Record 1 of the day file must hold the race, or the card would be composed from a day
    // without one.
    ASSERT_TRUE(RecordFile::openForReading(raceDayFilePath(fx.ctx.folder, kDayKey), RaceCardDayRecord::kSize).read(1, day));
    ASSERT_EQ(day.text(RaceCardDayLayout::raceKey), kRaceKey);
    ASSERT_TRUE(RecordFile::openForReading(fx / ("database\\odds_data\\04" + kDayKey + ".dbf"), OddsRecord::kSize)
                    .read(1, odds));
  }

  // Starts from the registered globals and switches on five point settings, so the dumped points
  // are the computed ones. runnerFinish and runnerFinalOdds stay empty.
  CardContentsInput input(DisplayMode mode) {
    settings = fx.ctx.globals;
    settings.yoncIti = settings.ninki = settings.zep = settings.umaFukushou = settings.kishuFukushou = 1;
    return {.folder = fx.ctx.folder, .settings = settings, .day = day, .odds = odds,
            .source = CardSource::RacehorseFile, .mode = mode, .runnerFinish = {}, .runnerFinalOdds = {}};
  }
  // Composes into a new CardContents, unlike the overload that writes over an existing one.
  CardContents compose(DisplayMode mode) { return composeCardContents(input(mode)); }
  SettingsGlobals settings;
};

TEST_F(GoldenDay, TheWholeCardMatchesTheReviewedSnapshot) {
  // The full dump is taken in SP mode. For VP and Conditions only the non-empty past-run texts are
  // appended, each under that mode's name.
  std::string dump = testing::dumpCardContents(compose(DisplayMode::Sp));
  for (const auto& [mode, name] : {std::pair{DisplayMode::Vp, "VP表示"}, std::pair{DisplayMode::Conditions, "条件"}}) {
    const CardContents c = compose(mode);
    dump += "\npast runs, " + std::string(name) + "\n";
    for (int i = 1; i <= c.runnerCount; ++i)
      for (std::size_t k = 0; k < 5; ++k)
        if (const auto& cell = c.rows[static_cast<std::size_t>(i - 1)].pastRuns[k]; !cell.text.empty())
          dump += "  row " + std::to_string(i) + " past " + std::to_string(k + 1) + "  " + testing::quoted(cell.text) +
                  "\n";
  }
  // Compares the whole text against the reviewed file racecard_contents/race_card_contents.txt.
  testing::expectGolden(dump, "racecard_contents", "race_card_contents.txt");
}

// A card is composed over the card it replaces, whose texts keep their
// room: nothing of the replaced card may show through, in the rows of the
// race or beyond them.
TEST_F(GoldenDay, ACardComposedOverAnotherShowsWhatAFreshCardShows) {
  // odds is restored on every pass, because the pass without odds clears it.
  const OddsRecord stored = odds;
  for (const bool withOdds : {true, false}) {
    SCOPED_TRACE(withOdds ? "with odds" : "without odds");
    odds = stored;
    // over is composed with odds on both passes, so in the second pass it stands for a card that
    // had odds and is then composed without them.
    CardContents over = compose(DisplayMode::Conditions);
    // Each row holds another runner's texts, one of them longer than any,
    // and the rows and cells beyond the race hold some too.
    std::rotate(over.rows.begin(), over.rows.begin() + 3, over.rows.end());
    over.rows[0].marks.text.assign(200, 'x');
    over.rows[1].results.assign(200, 'x');
    over.rows[1].nameJockey.back = 0x123456;
    over.rows[17] = over.rows[2];
    over.rows[17].racehorseRecordFound = true;
    over.overallIndex[17] = 5;
    over.pastRunKeys[17][0] = "042001040511";
    over.picks[16] = "x";
    // Cleared after over is composed, so both fresh and the recompose below see the day without
    // odds.
    if (!withOdds) odds.clear();
    const CardContents fresh = compose(DisplayMode::Sp);
    // Writes into the existing contents instead of building new ones.
    composeCardContents(input(DisplayMode::Sp), over);
    // The dump comparison gives a readable difference. The == check also covers what the dump
    // leaves out, such as row 18 and pick 16.
    EXPECT_EQ(testing::dumpCardContents(over), testing::dumpCardContents(fresh));
    EXPECT_TRUE(over == fresh);
  }
  // A record without a race composes nothing, over anything.
  CardContents over = compose(DisplayMode::Sp);
  // A blank race key leaves the day without a race. The result must then equal a default
  // CardContents, even over a full card.
  day.setText(RaceCardDayLayout::raceKey, "            ");
  composeCardContents(input(DisplayMode::Sp), over);
  EXPECT_TRUE(over == CardContents{});
}

}  // namespace
}  // namespace gallopex
