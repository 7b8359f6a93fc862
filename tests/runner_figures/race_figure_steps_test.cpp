// The per-runner figures read from the database files into the race-day
// record: jockey, horse-work, racehorse and results files.

#include <gtest/gtest.h>

#include <filesystem>

#include "registration/code_index.h"
#include "racecard_registration/figures/race_figure_steps.h"
#include "storage/horse_work_record.h"
#include "storage/jockey_record.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/temp_folder.h"

namespace gallopex::figures {
namespace {

using Day = RaceCardDayLayout;
using Horse = RacehorseLayout;
using R = ResultsLayout;

// Opens the file with the layout's fixed record size and writes r as record number n. The handle
// is local to the call, so each record goes through a fresh open, and tests place records at
// numbers such as 40000.
template <class Layout>
void putRecord(const std::filesystem::path& file, std::int32_t n, const Record<Layout>& r) {
  auto f = RecordFile::openForWriting(file, Record<Layout>::kSize);
  f.write(n, r);
}

// A past run of a racehorse: run k in race venue/2026/01/02/race.
struct PastRun {
  std::string raceKey;  // 12 digits
  std::string date;     // yyyymmdd
  std::string horseNo;  // "  " when absent
  // Default weight, corner and placing texts. They are used when a run is built from only key,
  // date and horse number.
  std::string weight = "550";
  std::string corner = "03";
  std::string placing = "02";
};

// Splits the 12-character key 2+4+2+2+2 into the venue code, year, meeting number, meeting day and
// race number of past run k. "050120260102" gives "05", "0120", "26", "01" and "02". The placing
// text is stored in pastRunByte371.
void setPastRun(RacehorseRecord& h, int k, const PastRun& run) {
  h.setText(Horse::pastVenueCode, k, run.raceKey.substr(0, 2));
  h.setText(Horse::pastYear, k, run.raceKey.substr(2, 4));
  h.setText(Horse::pastMeetingNo, k, run.raceKey.substr(6, 2));
  h.setText(Horse::pastMeetingDay, k, run.raceKey.substr(8, 2));
  h.setText(Horse::pastRaceNo, k, run.raceKey.substr(10, 2));
  h.setText(Horse::pastRaceDate, k, run.date);
  h.setText(Horse::pastHorseNo, k, run.horseNo);
  h.setText(Horse::pastWeightCarried, k, run.weight);
  h.setText(Horse::pastCorner4, k, run.corner);
  h.setText(Horse::pastRunByte371, k, run.placing);
}

// Starts from an all-space record, so unset text fields read as blanks. It then writes "00" into
// all 16 turf/dirt, right/left, first/second/third/other counters, so the horse text shows zero
// counts unless a test sets one.
RacehorseRecord racehorse(std::string_view id, std::string_view name) {
  RacehorseRecord h;
  h.bytes().assign(RacehorseRecord::kSize, ' ');
  h.setText(Horse::horseId, id);
  h.setText(Horse::horseName, name);
  for (const auto* f : {&Horse::turfRightFirst, &Horse::turfRightSecond, &Horse::turfRightThird,
                        &Horse::turfRightOther, &Horse::turfLeftFirst, &Horse::turfLeftSecond, &Horse::turfLeftThird,
                        &Horse::turfLeftOther, &Horse::dirtRightFirst, &Horse::dirtRightSecond,
                        &Horse::dirtRightThird, &Horse::dirtRightOther, &Horse::dirtLeftFirst,
                        &Horse::dirtLeftSecond, &Horse::dirtLeftThird, &Horse::dirtLeftOther})
    h.setText(*f, "00");
  return h;
}

// A results record of one race, runner h with the given figures.
ResultsRecord resultsOfRace(std::string_view raceKey, std::string_view distance, std::int16_t level) {
  // The key goes at byte 0. Race index 71, turf course index -3 and dirt course index 4 are fixed.
  // PastRunsFromResultsFiles expects them back as the past race index, pastInt7737 and the past
  // course index.
  ResultsRecord r;
  r.setSpan(0, raceKey);
  r.setText(R::distance, distance);
  r.set(R::raceLevel, level);
  r.set(R::raceIndex, std::int16_t{71});
  r.set(R::turfCourseIndex, std::int16_t{-3});
  r.set(R::dirtCourseIndex, std::int16_t{4});
  return r;
}

// Only the speed index, the statistics placing and the text at runnerLine290 vary per call. The
// fixed pace-day index 102 returns as the running-style value in the whole-race test, and 35 and
// 45 return as the past last-3F and first-half indexes.
void setRunner(ResultsRecord& r, int h, std::int16_t sp, std::string_view placing, std::string_view td) {
  r.set(R::spIndex, h, sp);
  r.set(R::threeFIndex, h, std::int16_t{35});
  r.set(R::paceIndex, h, std::int16_t{45});
  r.set(R::paceDayIndex, h, std::int16_t{102});
  r.set(R::predictedValue1, h, std::int16_t{60});
  r.set(R::predictedValue2, h, std::int16_t{2});
  r.setText(R::statsPlacing, h, placing);
  r.setText(R::runnerLine290, h, td);
}

// Each test runs in a temporary program folder with handi 1 and kg 0 in the shared globals, plus a
// fresh day record and horse buffer that the steps write into.
struct Figures : ::testing::Test {
  testing::ProgramFixture fx;
  RaceCardDayRecord day;
  RacehorseRecord horseBuffer;

  Figures() {
    fx.ctx.globals.handi = 1;
    fx.ctx.globals.kg = 0;
  }

  std::filesystem::path path(std::string_view rel) { return fx / rel; }

  // The index file is named by the id's first two characters plus "uma.idx". Its entry number is
  // the numeric rest of the id and holds recordNo, and the record goes at recordNo in
  // kyousouba.dbf. For example, "QQ00002" at 1 sets entry 2 of QQuma.idx to 1.
  void registerHorse(const RacehorseRecord& h, std::int32_t recordNo) {
    const std::string id(h.text(Horse::horseId));
    writeIndexEntry(path("database\\uma_data\\" + id.substr(0, 2) + "uma.idx"), std::stoi(id.substr(2)), recordNo);
    putRecord(path("database\\uma_data\\kyousouba.dbf"), recordNo, h);
  }
};

TEST_F(Figures, JockeyTextsAndRanks) {
  JockeyRecord j;
  j.bytes().assign(JockeyRecord::kSize, ' ');
  j.setText(JockeyLayout::careerFlatFirst, "0012");
  j.setText(JockeyLayout::careerFlatSecond, "0010");
  j.setText(JockeyLayout::careerFlatThird, "0008");
  j.setText(JockeyLayout::careerFlatOther, "0070");
  j.setText(JockeyLayout::thisYearFlatFirst, "005");
  j.setText(JockeyLayout::thisYearFlatSecond, "004");
  j.setText(JockeyLayout::thisYearFlatThird, "003");
  j.setText(JockeyLayout::thisYearFlatOther, "020");
  putRecord(path("database\\kis_data\\kishu.dbf"), 40000, j);

  // Without kishu.idx the jockey cannot be found. The text is then the first 10 characters of the
  // name followed by 32 zeros in place of the counts.
  RaceFigureSteps noIndex(fx.ctx);
  noIndex.lookUpJockey(1, "01234", text::fixedWidth("RIDER", 32), day);
  EXPECT_EQ(day.text(Day::jockeyText, 1), "RIDER     " + std::string(32, '0'));

  // Record numbers above 32767 are read as they are.
  writeIndexEntry(path("database\\kis_data\\kishu.idx"), 1234, 40000);
  RaceFigureSteps steps(fx.ctx);
  steps.lookUpJockey(1, "01234", text::fixedWidth("RIDER", 32), day);
  steps.lookUpJockey(2, "00077", text::fixedWidth("OTHER", 32), day);
  // A found jockey's text is the 10-character name, the four this-year counts (3 digits each), the
  // four career counts (4 digits each) and four spaces. Code 00077 has no index entry, so it gets
  // the zero text.
  EXPECT_EQ(day.text(Day::jockeyText, 1), "RIDER     005004003020" "0012001000080070    ");
  EXPECT_EQ(day.text(Day::jockeyText, 2), "OTHER     " + std::string(32, '0'));

  // Career top-three rates 0 (unregistered), 0.9, 0 (no runs) and 0.2 rank
  // the runners 3, 1, 4, 2.
  auto jockeyWith = [&](std::int32_t code, const char* f, const char* o) {
    // Each jockey has zero this-year counts and career counts of f firsts, no seconds or thirds,
    // and o others. Its index entry equals its record number.
    JockeyRecord r;
    r.bytes().assign(JockeyRecord::kSize, ' ');
    for (const auto* field : {&JockeyLayout::thisYearFlatFirst, &JockeyLayout::thisYearFlatSecond,
                              &JockeyLayout::thisYearFlatThird, &JockeyLayout::thisYearFlatOther})
      r.setText(*field, "000");
    r.setText(JockeyLayout::careerFlatFirst, f);
    r.setText(JockeyLayout::careerFlatSecond, "0000");
    r.setText(JockeyLayout::careerFlatThird, "0000");
    r.setText(JockeyLayout::careerFlatOther, o);
    putRecord(path("database\\kis_data\\kishu.dbf"), code, r);
    writeIndexEntry(path("database\\kis_data\\kishu.idx"), code, code);
  };
  // Top-three rates: 9 of 10 runs is 0.9, no runs is 0, and 2 of 10 is 0.2. The two zero rates,
  // unregistered 00077 and run-less 12, take ranks 3 and 4 in runner order.
  jockeyWith(11, "0009", "0001");
  jockeyWith(12, "0000", "0000");
  jockeyWith(13, "0002", "0008");
  RaceFigureSteps ranked(fx.ctx);
  const char* codes[4] = {"00077", "00011", "00012", "00013"};
  for (int i = 1; i <= 4; ++i) ranked.lookUpJockey(i, codes[i - 1], text::fixedWidth("J", 32), day);
  day.set(Day::jockeyRank, 5, std::int16_t{-1});
  ranked.finishRace(4, day);
  const std::int16_t ranks[4] = {3, 1, 4, 2};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(day.get(Day::jockeyRank, i), ranks[i - 1]) << i;
  EXPECT_EQ(day.get(Day::jockeyRank, 5), -1);  // beyond the race's runners: not written
}

TEST_F(Figures, BucketCellsWithAndWithoutAHorseWorkRecord) {
  // Fills the bucket areas with 'x', so any cell the step leaves unwritten shows up as stale text.
  const std::string stale = std::string(1008, 'x');
  day.setSpan(Day::popularityBucketCounts.offset, stale + stale);
  day.setSpan(Day::popularityBucketRate.offset, std::string(756, 'x'));

  RaceFigureSteps steps(fx.ctx);
  // No index file for the prefix: the "no record" cells, never stale ones.
  steps.copyHorseWorkBuckets(3, "AB00017", day);
  // There are seven buckets, each with four place cells of two characters and one three-character
  // rate.
  for (int b = 1; b <= 7; ++b) {
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(day.text(Day::popularityBucketCounts, 3, Day::bucketCell(b, p)), "00");
      EXPECT_EQ(day.text(Day::predictionBucketCounts, 3, Day::bucketCell(b, p)), "00");
    }
    EXPECT_EQ(day.text(Day::popularityBucketRate, 3, b), "  0");
    EXPECT_EQ(day.text(Day::predictionBucketRate, 3, b), "  0");
  }

  // Bucket 1 holds 1 first, 2 thirds and 7 others. Cells are left-aligned, so 1 reads "1 ". The
  // rate is top-three runs over all runs as a right-aligned percentage: (1+0+2)/10 gives " 30".
  // The other-rank bucket's 3 firsts out of 3 runs give "100".
  HorseWorkRecord w;
  w.set(HorseWorkLayout::popBucket1First, std::int16_t{1});
  w.set(HorseWorkLayout::popBucket1Third, std::int16_t{2});
  w.set(HorseWorkLayout::popBucket1Other, std::int16_t{7});
  w.set(HorseWorkLayout::rankBucketOtherFirst, std::int16_t{3});
  putRecord(path("database\\umaw_data\\kyousouba_w.dbf"), 2, w);
  // AB00017 is serial 17 in ABumaw.idx, and that entry points at record 2 of kyousouba_w.dbf.
  writeIndexEntry(path("database\\umaw_data\\ABumaw.idx"), 17, 2);
  RaceFigureSteps withRecord(fx.ctx);
  withRecord.copyHorseWorkBuckets(3, "AB00017", day);
  EXPECT_EQ(day.text(Day::popularityBucketCounts, 3, Day::bucketCell(1, 1)), "1 ");
  EXPECT_EQ(day.text(Day::popularityBucketCounts, 3, Day::bucketCell(1, 3)), "2 ");
  EXPECT_EQ(day.text(Day::popularityBucketCounts, 3, Day::bucketCell(1, 4)), "7 ");
  EXPECT_EQ(day.text(Day::popularityBucketRate, 3, 1), " 30");
  EXPECT_EQ(day.text(Day::popularityBucketRate, 3, 2), "  0");
  EXPECT_EQ(day.text(Day::predictionBucketCounts, 3, Day::bucketCell(7, 1)), "3 ");
  EXPECT_EQ(day.text(Day::predictionBucketRate, 3, 7), "100");
  // Entry 0 in an existing index: the "no record" cells.
  withRecord.copyHorseWorkBuckets(4, "AB00018", day);
  for (int b = 1; b <= 7; ++b) {
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(day.text(Day::popularityBucketCounts, 4, Day::bucketCell(b, p)), "00");
      EXPECT_EQ(day.text(Day::predictionBucketCounts, 4, Day::bucketCell(b, p)), "00");
    }
    EXPECT_EQ(day.text(Day::popularityBucketRate, 4, b), "  0");
    EXPECT_EQ(day.text(Day::predictionBucketRate, 4, b), "  0");
  }
  // Runner 5's stale cells stay where nothing was written.
  EXPECT_EQ(day.text(Day::popularityBucketCounts, 5, Day::bucketCell(1, 1)), "xx");
}

TEST_F(Figures, UnregisteredHorseIsRefusedWithoutCreatingAnIndexFile) {
  RaceFigureSteps steps(fx.ctx);
  EXPECT_FALSE(steps.lookUpRacehorse("QQ00001", horseBuffer));
  // Refusing an unregistered horse must not create its prefix's index file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(path("database\\uma_data\\QQuma.idx")));

  registerHorse(racehorse("QQ00002", "KNOWN"), 1);
  RaceFigureSteps again(fx.ctx);
  // QQ00001's entry stays 0 in the index written for QQ00002, so the horse is still refused.
  EXPECT_FALSE(again.lookUpRacehorse("QQ00001", horseBuffer));
  EXPECT_TRUE(again.lookUpRacehorse("QQ00002", horseBuffer));
  EXPECT_EQ(text::trim(horseBuffer.text(Horse::horseName)), "KNOWN");
  EXPECT_EQ(noRacehorseBox().title, "競走馬ﾃﾞｰﾀ無し");
}

TEST_F(Figures, WeeksPointsAndHorseText) {
  auto h = racehorse("AB00001", "HORSE");
  h.setText(Horse::turfRightFirst, "01");
  h.setText(Horse::turfRightOther, "05");
  setPastRun(h, 1, {"050120260102", "20260301", "05", "550", "02", "01"});
  setPastRun(h, 2, {"050120260101", "20260215", "07", "550", "08", "05"});
  RaceFigureSteps steps(fx.ctx);
  // Preset so the check below shows that the step clears a slot no run fills.
  day.set(Day::weeksBetweenRuns, 1, 3, std::int16_t{9});
  steps.racehorseFigures(1, h, "20260315", day);
  // From today, 20260315, back to run 1 on 20260301 is 14 days, or 2 weeks. Run 1 back to run 2 on
  // 20260215 is again 2 weeks. With only two runs, every later slot is 0.
  EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, 0), 2);
  EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, 1), 2);
  EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, 2), 0);
  EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, 3), 0);
  EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, 5), 0);
  EXPECT_EQ(day.get(Day::positionValue2, 1), 22);
  EXPECT_EQ(day.get(Day::positionTrend, 1), 50);
  // The name is padded to 18 characters, followed by three eight-digit groups of two-digit counts.
  // The turf-right counts 01, 00, 00, 05 show in the first and third groups, and the middle group
  // is all zero.
  EXPECT_EQ(day.text(Day::horseText, 1), text::fixedWidth("HORSE", 18) + "01000005" "00000000" "01000005");

  RaceFigureSteps::afterRaceWritten(day);
  // afterRaceWritten clears all six weeks slots of the runner.
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, k), 0);
}

TEST_F(Figures, WeeksOfAHorseWithFourRuns) {
  auto h = racehorse("AB00001", "HORSE");
  setPastRun(h, 1, {"050120260102", "20260301", "05"});
  setPastRun(h, 2, {"050120260101", "20260201", "07"});
  setPastRun(h, 3, {"050120260101", "20260104", "07"});
  setPastRun(h, 4, {"050120250101", "20251130", "07"});
  for (int k = 0; k <= 5; ++k) day.set(Day::weeksBetweenRuns, 1, k, std::int16_t{9});
  RaceFigureSteps steps(fx.ctx);
  steps.racehorseFigures(1, h, "20260315", day);
  // From today, 14 days to the first run gives 2 weeks, 28 days on to 20260201 gives 4, 28 to
  // 20260104 gives 4, and 35 to 20251130 gives 5. Slots with no further run go from the preset 9
  // to 0.
  const std::int16_t weeks[6] = {2, 4, 4, 5, 0, 0};
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(day.get(Day::weeksBetweenRuns, 1, k), weeks[k]) << k;
}

TEST_F(Figures, AbsentRunsLookUpNoResultsEvenWhenTheirKeyNamesARace) {
  // Runs 3 to 5 keep the key of a registered race but have no horse number.
  auto results1 = resultsOfRace("050120260102", "1600", 50);
  setRunner(results1, 4, 48, "01", "000");
  // The results file is named by the key's first ten characters, and the record number is the race
  // number. So "050120260102" is record 2 of 0501202601.dbf, where runner 4 is found.
  putRecord(path("database\\sei_data\\0501202601.dbf"), 2, results1);
  auto h = racehorse("AB00001", "HORSE");
  setPastRun(h, 1, {"050120260102", "20260301", "04", "   "});
  setPastRun(h, 2, {"050120260102", "20260215", "04", "   "});
  for (int k = 3; k <= 5; ++k) setPastRun(h, k, {"050120260102", "        ", "  ", "   "});
  fx.ctx.globals.handi = 1;
  RaceFigureSteps steps(fx.ctx);
  // A blank past weight needs no weight today either.
  steps.pastRunFigures(1, h, "   ", day);
  for (int k = 1; k <= 2; ++k) {
    // Runs 1 and 2 both read runner 4's speed index 48 unchanged and the time-difference text
    // "000".
    EXPECT_EQ(day.get(Day::pastSpeedIndex, 1, k), 48);
    EXPECT_EQ(day.text(Day::pastTimeDiffIndex, 1, k), "000");
  }
  for (int k = 3; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // A run with no horse number gets -888 figures and mark code 88, even though its key names a
    // registered race.
    EXPECT_EQ(day.get(Day::pastSpeedIndex, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastMarkCode, 1, k), 88);
    EXPECT_EQ(day.get(Day::pastLevel, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastVunPoint, 1, k), -888);
  }
  // Two VUN values of 50: the VUN point is the higher one.
  EXPECT_EQ(day.get(Day::vunPoint, 1), 50);
}

TEST_F(Figures, PastRunsFromResultsFiles) {
  // Run 1 with results: runner 4, 2400 m, level 50; 2 kg lighter today, 2 points.
  auto results1 = resultsOfRace("050120260102", "2400", 50);
  setRunner(results1, 4, 48, "05", "005");
  putRecord(path("database\\sei_data\\0501202601.dbf"), 2, results1);
  // Run 2: the results file exists but holds no record for race 3: no results, as for a missing file.
  // Run 3: race 1 of that file is a blank record.
  ResultsRecord blank;
  blank.bytes().assign(ResultsRecord::kSize, ' ');
  // Record 1 is the race-1 record of run 3, all spaces.
  putRecord(path("database\\sei_data\\0501202601.dbf"), 1, blank);
  // Run 4: no results file at all. Run 5: absent.
  auto h = racehorse("AB00001", "HORSE");
  setPastRun(h, 1, {"050120260102", "20260301", "04", "550"});
  // Race 03 names record 3, which the file does not hold.
  setPastRun(h, 2, {"050120260103", "20260215", "07", "550"});
  setPastRun(h, 3, {"050120260101", "20260201", "01", "550"});
  // This key names 0601202501.dbf, which is never written.
  setPastRun(h, 4, {"060120250101", "20250601", "11", "550"});
  setPastRun(h, 5, {"            ", "        ", "  ", "   "});

  // Stale cells of an earlier race in the buffer.
  for (int k = 1; k <= 5; ++k) {
    // Stale values from an earlier race that every run must overwrite.
    day.set(Day::pastRaceIndex, 1, k, std::int16_t{99});
    day.set(Day::pastVunPoint, 1, k, std::int16_t{99});
    day.setText(Day::pastTimeDiffIndex, 1, k, "999");
  }

  RaceFigureSteps steps(fx.ctx);
  // Today's weight is 530 against 550 in run 1.
  steps.pastRunFigures(1, h, "530", day);
  EXPECT_EQ(day.get(Day::pastSpeedIndex, 1, 1), 50);
  EXPECT_EQ(day.get(Day::pastPredicted, 1, 1), 62);
  EXPECT_EQ(day.get(Day::pastMarkCode, 1, 1), 2);
  EXPECT_EQ(day.get(Day::pastLast3FIndex, 1, 1), 35);
  EXPECT_EQ(day.get(Day::pastFirstHalfIndex, 1, 1), 45);
  EXPECT_EQ(day.get(Day::pastLevel, 1, 1), 50);
  EXPECT_EQ(day.get(Day::pastRaceIndex, 1, 1), 71);
  EXPECT_EQ(day.get(Day::pastInt7737, 1, 1), -3);
  EXPECT_EQ(day.get(Day::pastCourseIndex, 1, 1), 4);
  EXPECT_EQ(day.text(Day::pastTimeDiffIndex, 1, 1), "3  ");
  EXPECT_EQ(day.get(Day::pastVunPoint, 1, 1), 47);
  EXPECT_EQ(day.get(Day::vunPoint, 1), 45);

  // Each run without a usable results record gets -888 in every figure and 88 as mark code,
  // replacing the stale 99s. The time-difference text is "-88", except for the absent run 5, which
  // gets blanks.
  for (int k = 2; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(day.get(Day::pastSpeedIndex, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastPredicted, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastMarkCode, 1, k), 88);
    EXPECT_EQ(day.get(Day::pastLevel, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastRaceIndex, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastInt7737, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastCourseIndex, 1, k), -888);
    EXPECT_EQ(day.get(Day::pastVunPoint, 1, k), -888);
    EXPECT_EQ(day.text(Day::pastTimeDiffIndex, 1, k), k == 5 ? "   " : "-88");
  }
}

TEST_F(Figures, KeysThatNameNoFileFindNothing) {
  // A results record where a crafted key would lead outside the results folder.
  auto planted = resultsOfRace("050120260102", "1600", 50);
  setRunner(planted, 4, 48, "05", "005");
  // Joined to the results folder, the planted key's first ten characters, "..\\0501202", would
  // reach this record's file in the database folder. No read may happen.
  putRecord(path("database\\0501202.dbf"), 2, planted);
  auto h = racehorse("AB00001", "HORSE");
  setPastRun(h, 1, {"..\\050120202", "20260301", "04", "550"});
  RaceFigureSteps steps(fx.ctx);
  const auto cells = steps.pastRunCells(h, 1, "530");
  EXPECT_FALSE(cells.resultsRead);
  EXPECT_EQ(cells.timeDiff, "-88");

  // The prefix ".." is refused for a racehorse lookup. The prefix "\\/" gives the horse-work "no
  // record" cells.
  EXPECT_FALSE(steps.lookUpRacehorse("..00001", horseBuffer));
  steps.copyHorseWorkBuckets(1, "\\/00001", day);
  EXPECT_EQ(day.text(Day::popularityBucketCounts, 1, 1), "00");
}

TEST_F(Figures, BadHorseNumberOrDistanceStopsTheRun) {
  auto results1 = resultsOfRace("050120260102", "0000", 50);
  setRunner(results1, 4, 48, "05", "005");
  putRecord(path("database\\sei_data\\0501202601.dbf"), 2, results1);
  auto h = racehorse("AB00001", "HORSE");
  // Horse number 19 makes pastRunCells throw vb::Error with the subscript number. With number 04,
  // the distance "0000" throws division by zero instead of giving -888 figures.
  setPastRun(h, 1, {"050120260102", "20260301", "19", "550"});
  RaceFigureSteps steps(fx.ctx);
  try {
    steps.pastRunCells(h, 1, "530");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kSubscript);
  }
  setPastRun(h, 1, {"050120260102", "20260301", "04", "550"});
  try {
    steps.pastRunCells(h, 1, "530");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kDivisionByZero);
  }
}

// A whole race: four runners whose figures rank in another order than the
// runners; each runner keeps its own values.
TEST_F(Figures, RaceKeepsEachRunnersOwnFigures) {
  // Four past races, one per runner, each the runner's only run with results.
  const std::int16_t speeds[4] = {40, 70, 55, 60};
  const std::string ids[4] = {"AB00001", "AB00002", "AB00003", "AB00004"};
  for (int i = 0; i < 4; ++i) {
    // The keys 050120260101 to 050120260104 are records 1 to 4 of one results file. Each has the
    // horse as runner 1 and a level from 50 to 53.
    const std::string key = "0501202601" + text::zeroPadded(i + 1, 2);
    auto res = resultsOfRace(key, "1600", static_cast<std::int16_t>(50 + i));
    setRunner(res, 1, speeds[i], "01", "000");
    putRecord(path("database\\sei_data\\0501202601.dbf"), i + 1, res);
    auto h = racehorse(ids[i], "H" + std::to_string(i + 1));
    setPastRun(h, 1, {key, "20260301", "01", "550"});
    // Only horse 3 has placed runs on record: three turf-right firsts.
    h.setText(Horse::turfRightFirst, i == 2 ? "03" : "00");
    h.setText(Horse::turfRightOther, "01");
    registerHorse(h, i + 1);
  }
  fx.ctx.globals.handi = 0;
  RaceFigureSteps steps(fx.ctx);
  for (int i = 1; i <= 4; ++i) {
    const std::string id = ids[i - 1];
    // Jockey code 00001 has no index entry. Today's weight, 550, matches the past weight.
    ASSERT_TRUE(steps.visitRunner(i, {"00001", id, "550", text::fixedWidth("J", 32)}, "20260315", horseBuffer, day));
  }
  // Ranks are written only after all four runners have been visited.
  steps.finishRace(4, day);

  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const std::int16_t s = speeds[i - 1];
    EXPECT_EQ(day.get(Day::prevValue, i), s);
    EXPECT_EQ(day.get(Day::runnerInt3865, i), s);
    EXPECT_EQ(day.get(Day::spIndex, i), s);
    EXPECT_EQ(day.get(Day::runningStyleValue, i), 102);
    EXPECT_EQ(day.get(Day::vunPoint, i), 50 + i - 1);
  }
  // Speeds 40, 70, 55 and 60 rank 4, 1, 3 and 2, highest first. VUN points 50 to 53 rank 4, 3, 2
  // and 1.
  const std::int16_t spRanks[4] = {4, 1, 3, 2};
  const std::int16_t vunRanks[4] = {4, 3, 2, 1};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(day.get(Day::spMark, i), spRanks[i - 1]);
    EXPECT_EQ(day.get(Day::prevMark, i), spRanks[i - 1]);
    EXPECT_EQ(day.get(Day::runnerInt3901, i), spRanks[i - 1]);
    EXPECT_EQ(day.get(Day::vunMark, i), vunRanks[i - 1]);
    EXPECT_EQ(day.get(Day::prevMark2, i), vunRanks[i - 1]);
  }
  // Runner 3 alone has placed runs on record.
  EXPECT_EQ(day.get(Day::runnerInt2173, 3), 1);
  // Levels 70, 60, 55, 40: the 2nd to 4th give round(155 / 3) = 52.
  EXPECT_EQ(day.get(Day::raceLevel), 52);
}

}  // namespace
}  // namespace gallopex::figures
