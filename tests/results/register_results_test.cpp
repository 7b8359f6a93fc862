// The results registration run: records, date checks, the index pass and
// the statistics it leaves, bad input and the filing of the archive.
#include <gtest/gtest.h>

#include <initializer_list>

#include "results/horse_work_history.h"
#include "results/register_results.h"
#include "support/results_lines.h"
#include "storage/course_analysis_record.h"
#include "storage/odds_analysis_record.h"
#include "storage/record_file.h"
#include "storage/results_record.h"
#include "storage/text.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::RaceSpec;
using testing::RunnerSpec;

// The turf sample day; its records are read back under meeting key 0420200101, and its race 1 has
// a race value of 22.
RaceSpec dayA() { return testing::sampleTurfRace(); }
// The dirt sample day, registered under meeting key 0520200101 with four runners like day A.
RaceSpec dayB() { return testing::sampleDirtRace(); }

// Each test gets a fresh program folder with the sample base-time table; tests that need several
// independent runs build their own ProgramFixture g.
struct ResultsFixture : ::testing::Test {
  testing::ProgramFixture f;
  // registerResults stops before writing anything when time.dbf is missing or short, so every
  // fixture writes the table first.
  ResultsFixture() { testing::writeSampleBaseTimes(f); }

  // Stages the races and their runners as an archive under the given name and registers it. The
  // path is returned so a test can check whether the archive was moved away or left in place.
  std::filesystem::path run(const std::vector<RaceSpec>& races, std::string_view name = "20200105SS.lzh") {
    const auto archive = testing::stageResults(f, testing::resultsFiles(races), name);
    registerResults(f.ctx, archive);
    return archive;
  }
  // Reads record number race from the meeting's results file. A missing file or record fails the
  // EXPECT, and the default-constructed record is returned instead.
  ResultsRecord results(const std::string& meetingKey, int race) {
    ResultsRecord r;
    EXPECT_TRUE(RecordFile::openForReading(f / ("database\\sei_data\\" + meetingKey + ".dbf"), L::size).read(race, r));
    return r;
  }
  // Only checks that the file exists; used where a declined course-day must leave no file at all.
  bool resultsFileExists(const std::string& meetingKey) {
    return std::filesystem::exists(f / ("database\\sei_data\\" + meetingKey + ".dbf"));
  }
  // The record number comes from the horse index; a value of 0 or less means the horse has no
  // history, which fails the EXPECT_GT before the read.
  HorseWorkRecord horseWork(std::string_view horseId) {
    HorseWorkRecord r;
    const auto n = horseWorkRecordNumber(f.ctx.folder, horseId);
    EXPECT_GT(n, 0);
    RecordFile::openForReading(f / "database\\umaw_data\\kyousouba_w.dbf", HorseWorkRecord::kSize).read(n, r);
    return r;
  }
  // The loop bound is the runner count read as text from the record itself, so the vector has one
  // entry per runner (four for the sample days). vb::int16Of throws if that text is not a number.
  std::vector<int> runnerValues(const ResultsRecord& r, const I16Field& field) {
    std::vector<int> v;
    for (int j = 1; j <= vb::int16Of(r.text(L::runnerCount)); ++j) v.push_back(r.get(field, j));
    return v;
  }
  // Counts the entries listed directly in a folder under the program root.
  std::size_t filesIn(std::string_view folder) { return listFiles(f / folder).size(); }
};

TEST_F(ResultsFixture, TwoCourseDaysGiveRecordsStatisticsAndHistories) {
  // Both course-days come in one archive. Day A is handled first, so day B's predicted values come
  // from the histories day A has just written.
  const auto archive = run({dayA(), dayB()});
  EXPECT_TRUE(f.ui.shown.empty());
  // EndDay holds the latest registered race date, written as yyyy/mm/dd.
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/05");
  EXPECT_EQ(f.ctx.start.lastResultsLabel, "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2020/01/05");
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_TRUE(std::filesystem::exists(f / "BackUp\\2020成績\\20200105SS.lzh"));
  // The work file extracted from the archive is removed after a run that succeeds; a run stopped
  // before the pass leaves it in place.
  EXPECT_FALSE(std::filesystem::exists(f / "Work\\zep_sei1.zd2"));
  EXPECT_EQ(f.ctx.start.caption, "");

  // Day A: nobody has a history yet.
  const ResultsRecord a = results("0420200101", 1);
  // The race part of the record is the race line's first L::raceBytes bytes, copied unchanged.
  EXPECT_EQ(a.bytes().substr(0, L::raceBytes), testing::raceLine(dayA()).substr(0, L::raceBytes));
  EXPECT_EQ(a.text(L::horseId, 3), "ab00003");
  EXPECT_EQ(a.text(L::runnerLine433, 4).substr(0, 3), "end");
  EXPECT_EQ(a.get(L::raceLevel), -666);
  // With no history every predicted value is the -666 marker; with all of them tied, the second
  // field reads 1 to 4 in runner order.
  EXPECT_EQ(runnerValues(a, L::predictedValue1), (std::vector<int>{-666, -666, -666, -666}));
  EXPECT_EQ(runnerValues(a, L::predictedValue2), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.get(L::raceValue), 22);  // (970 - 958) x 1.0 + 10
  // A race level of -666 leaves the index equal to the value, just as raceIndexOf(22, -666, -30)
  // gives 22.
  EXPECT_EQ(a.get(L::raceIndex), 22);
  EXPECT_EQ(a.get(L::turfCourseIndex), 22);
  // This is the day's only listed turf race, so the day's turf value and course index are its own
  // figures.
  EXPECT_EQ(a.get(L::turfDayValue2), 22);
  // Day A has no dirt race, and a day list with no races gives 0.
  EXPECT_EQ(a.get(L::dirtCourseIndex), 0);
  EXPECT_EQ(runnerValues(a, L::spIndex), (std::vector<int>{-2, -7, -10, -13}));
  EXPECT_EQ(runnerValues(a, L::threeFIndex), (std::vector<int>{3, 1, -2, -7}));
  EXPECT_EQ(runnerValues(a, L::paceIndex), (std::vector<int>{-5, -8, -8, -6}));
  // Each pace-day index is 100 plus the runner's pace index less the front runners' mean; for
  // example -5 gives 100 + (-5 - (-6)) = 101.
  EXPECT_EQ(runnerValues(a, L::paceLevelIndex), (std::vector<int>{-30, -33, -33, -31}));
  EXPECT_EQ(runnerValues(a, L::paceDayIndex), (std::vector<int>{101, 98, 98, 100}));  // front mean -6

  // Day B reads the histories day A wrote.
  const ResultsRecord b = results("0520200101", 1);
  // Each horse has one counting run, so its predicted value is that run's value: day A's -2, -7,
  // -10 and -13.
  EXPECT_EQ(runnerValues(b, L::predictedValue1), (std::vector<int>{-2, -7, -10, -13}));
  EXPECT_EQ(runnerValues(b, L::predictedValue2), (std::vector<int>{1, 2, 3, 4}));
  // The mean of the second to fourth best of four rated runners: (-7 - 10 - 13) / 3 = -10.
  EXPECT_EQ(b.get(L::raceLevel), -10);
  EXPECT_EQ(b.get(L::raceValue), 8);   // (720 - 713) x 1.4f - 2 = 7.7999998
  EXPECT_EQ(b.get(L::raceIndex), 14);  // 8 - (-10 + 4)
  EXPECT_EQ(b.get(L::dirtDayValue2), 8);
  // Day B's only listed dirt race, so the day's dirt course index is its race index.
  EXPECT_EQ(b.get(L::dirtCourseIndex), 14);
  EXPECT_EQ(b.get(L::turfCourseIndex), 0);  // no upper-class turf race that day
  EXPECT_EQ(runnerValues(b, L::spIndex), (std::vector<int>{0, -3, -6, -14}));
  EXPECT_EQ(runnerValues(b, L::paceIndex), (std::vector<int>{6, 6, 7, 6}));
  EXPECT_EQ(runnerValues(b, L::paceLevelIndex), (std::vector<int>{-14, -14, -13, -14}));
  // Here the front runners' mean is 6: pace 7 gives 101 and pace 6 gives 100.
  EXPECT_EQ(runnerValues(b, L::paceDayIndex), (std::vector<int>{100, 100, 101, 100}));

  // Histories, newest first.
  const HorseWorkRecord h1 = horseWork("ab00001");
  // A race key is the meeting key plus a two-digit race number; slot 1 holds the newest run (day
  // B) and slot 2 the older one.
  EXPECT_EQ(h1.text(HorseWorkLayout::recentRaceKeys, 1), "052020010101");
  EXPECT_EQ(h1.text(HorseWorkLayout::recentRaceKeys, 2), "042020010101");
  EXPECT_EQ(h1.get(HorseWorkLayout::recentSpeedIndex, 1), 6);
  EXPECT_EQ(h1.get(HorseWorkLayout::recentSpeedIndex, 2), -2);
  // Each slot keeps the predicted value that runner's record got in that race, so day A's slot
  // holds -666.
  EXPECT_EQ(h1.get(HorseWorkLayout::recentPredictedValue, 1), -2);
  EXPECT_EQ(h1.get(HorseWorkLayout::recentPredictedValue, 2), -666);
  EXPECT_EQ(horseWork("ab00004").get(HorseWorkLayout::recentSpeedIndex, 1), -8);
  EXPECT_TRUE(std::filesystem::exists(f / "database\\umaw_data\\abumaw.idx"));

  // Course statistics: the first three of each race.
  CourseAnalysisRecord course;
  // Statistics for every venue and distance band are kept in record 1 of one file.
  ASSERT_TRUE(RecordFile::openForReading(f / "database\\seiw_data\\course_analyze.dbf", course.kSize).read(1, course));
  using C = CourseAnalysisLayout;
  // Turf day A at venue 4 falls in band 16 (distanceBand(1600) is 16). The first three placed
  // runners each add one count under their popularity, so popularity 4 stays at 0.
  for (int q : {1, 2, 3}) EXPECT_EQ(course.count(C::turfByPopularity, 4, 16, q), 1);
  EXPECT_EQ(course.count(C::turfByPopularity, 4, 16, 4), 0);
  // Corner positions of the placed runners are counted in the same way: 2 and 10 are counted, and
  // 12 belongs to no placed runner.
  EXPECT_EQ(course.count(C::turfByCorner, 4, 16, 2), 1);
  EXPECT_EQ(course.count(C::turfByCorner, 4, 16, 10), 1);
  EXPECT_EQ(course.count(C::turfByCorner, 4, 16, 12), 0);
  // Dirt day B is counted at venue 5 in band 12.
  EXPECT_EQ(course.count(C::dirtByCorner, 5, 12, 6), 1);
  EXPECT_EQ(course.count(C::dirtByPopularity, 5, 12, 1), 1);

  // Odds statistics: both races counted.
  OddsAnalysisRecord odds;
  ASSERT_TRUE(RecordFile::openForReading(f / "database\\seiw_data\\odds_analyze.dbf", odds.kSize).read(1, odds));
  // The race count is stored as a floating-point value.
  EXPECT_EQ(odds.get(OddsAnalysisLayout::racesAll), 2.0);

  // A second archive of a later day reads what the first wrote.
  RaceSpec later = dayA();
  // Six days after the stored EndDay, so no date box is shown.
  later.meetingKey = "0420200102";
  later.date = "20200111";
  run({later}, "20200111SS.lzh");
  EXPECT_TRUE(f.ui.shown.empty());
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/11");
  const ResultsRecord c = results("0420200102", 1);
  // Each horse now has two counting runs and the predicted value is the larger of the two: horse
  // 1's history values 6 and -2 give 6.
  EXPECT_EQ(runnerValues(c, L::predictedValue1), (std::vector<int>{6, 3, 0, -8}));
  EXPECT_EQ(c.get(L::raceLevel), -2);  // (3 + 0 - 8) / 3
  // Horse 2 has now run three course-days, so day A's key has moved to slot 3.
  EXPECT_EQ(horseWork("ab00002").text(HorseWorkLayout::recentRaceKeys, 3), "042020010101");
}

TEST_F(ResultsFixture, MissingBaseTimeTableStopsBeforeAnythingIsWritten) {
  // An empty string means no time.dbf at all; "short" writes a file too short to be the table.
  for (const std::string& content : {std::string(), std::string("short")}) {
    std::filesystem::remove(f.root() / "time.dbf");
    if (!content.empty()) testing::writeFile(f.root() / "time.dbf", content);
    f.ui.shown.clear();
    const auto archive = run({dayA()});
    ASSERT_EQ(f.ui.shown.size(), 1u);
    EXPECT_EQ(f.ui.shown[0].title, "エラー");
    EXPECT_NE(f.ui.shown[0].text.find("time.dbf"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(archive));  // left for the intake run
    // The work file and the archive both stay, and no database folder gets a file.
    EXPECT_TRUE(std::filesystem::exists(f / "Work\\zep_sei1.zd2"));
    EXPECT_EQ(filesIn("DataBase\\Sei_data"), 0u);
    EXPECT_EQ(filesIn("DataBase\\Seiw_data"), 0u);
    EXPECT_EQ(filesIn("DataBase\\Umaw_data"), 0u);
    // A short table is left on disk, not deleted.
    EXPECT_EQ(std::filesystem::exists(f.root() / "time.dbf"), !content.empty());
    // A run stopped before its records leaves EndDay unset.
    EXPECT_FALSE(f.settings.contains("EndDay"));
  }
}

TEST_F(ResultsFixture, AFailingPassLeavesNothingOfItself) {
  // A stop in the second course-day's pass undoes the first's as well.
  f.settings.write("EndDay", "2020/01/04");
  f.ctx.start.lastResultsLabel = "before";
  RaceSpec b = dayB();
  b.meetingKey = "0420200102";
  b.date = "20200106";
  b.runners[0].corner = "19";  // a placed runner at a position outside the statistics
  run({dayA(), b});
  ASSERT_EQ(f.ui.shown.size(), 1u);
  // Error number 9 comes from the statistics position the pass cannot count.
  EXPECT_EQ(f.ui.shown[0].text, "9\rインデックスが有効範囲にありません。");
  // Day A's pass had already finished, yet EndDay and the label keep their values from before the
  // run.
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/04");
  EXPECT_EQ(f.ctx.start.lastResultsLabel, "before");
  EXPECT_EQ(results("0420200102", 1).get(L::spIndex, 1), 0);  // no indices: zeros of a new record
  // Neither the statistics nor the histories of day A remain, because the whole pass is undone.
  EXPECT_EQ(filesIn("DataBase\\Seiw_data"), 0u);
  EXPECT_EQ(filesIn("DataBase\\Umaw_data"), 0u);

  // A data error while reading stores no date at all.
  testing::ProgramFixture g;
  testing::writeSampleBaseTimes(g);
  auto files = testing::resultsFiles({dayA(), b});
  // Removing one byte from the last runner line is a data error while reading: one data-error box
  // is shown and the archive is set aside in Err-BackUp.
  files.runners.replace(files.runners.size() - 3, 1, "");  // the last runner line one byte short
  registerResults(g.ctx, testing::stageResults(g, files));
  ASSERT_EQ(g.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"});
  EXPECT_FALSE(g.settings.contains("EndDay"));
  EXPECT_EQ(listFiles(g / "Err-BackUp").size(), 1u);
}

TEST_F(ResultsFixture, AnotherVenueOfTheLastDayIsRegisteredWithItsPass) {
  // Day A is registered first; day B, from another meeting on the same date, comes in a second
  // archive named with _2.
  run({dayA()});
  ASSERT_TRUE(f.ui.shown.empty());
  run({dayB()}, "20200105SS_2.lzh");
  EXPECT_TRUE(f.ui.shown.empty());
  // Day B's pass ran (race value 8), nothing was set aside, and both archives were filed in the
  // year's backup folder.
  EXPECT_EQ(results("0520200101", 1).get(L::raceValue), 8);
  EXPECT_EQ(filesIn("Err-BackUp"), 0u);
  EXPECT_EQ(filesIn("BackUp\\2020成績"), 2u);
}

TEST_F(ResultsFixture, RegisteredAgainUpdatesOnlyAndKeepsEachRaceItsOwnIndices) {
  RaceSpec second = dayA();
  second.raceNo = 2;
  // A different time for runner 1 gives race 2 its own speed index, which the ASSERT below checks.
  second.runners[0].time = "1340";
  run({dayA(), second});
  const ResultsRecord before1 = results("0420200101", 1);
  const ResultsRecord before2 = results("0420200101", 2);
  ASSERT_NE(before1.get(L::spIndex, 1), before2.get(L::spIndex, 1));

  // The same races again plus a new one: Yes updates without the pass.
  RaceSpec third = dayA();
  third.raceNo = 3;
  RaceSpec changed = dayA();
  // Race 1 comes back with another horse as runner 4, to show that the plain fields are rewritten.
  changed.runners[3].horseId = "ab00009";
  const auto archive = run({changed, second, third}, "20200105SS_2.lzh");
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "ﾃﾞｰﾀ間隔ﾁｪｯｸ");
  EXPECT_EQ(f.ui.shown[0].text.substr(0, f.ui.shown[0].text.find('\r')), "このﾃﾞｰﾀはすでに登録されています。");
  EXPECT_FALSE(std::filesystem::exists(archive));
  // With no pass run, the archive goes to Err-BackUp rather than to the backup folder.
  EXPECT_EQ(filesIn("Err-BackUp"), 1u);
  const ResultsRecord after1 = results("0420200101", 1);
  EXPECT_EQ(after1.text(L::horseId, 4), "ab00009");
  // The update rewrites the fields taken from the line but keeps the computed bytes of races 1 and
  // 2 exactly as their own pass left them.
  EXPECT_EQ(after1.span(kResultsComputedOffset, kResultsComputedBytes),
            before1.span(kResultsComputedOffset, kResultsComputedBytes));
  EXPECT_EQ(results("0420200101", 2).span(kResultsComputedOffset, kResultsComputedBytes),
            before2.span(kResultsComputedOffset, kResultsComputedBytes));
  // Race 3 is new and no pass ran, so its computed bytes stay zero.
  EXPECT_EQ(results("0420200101", 3).span(kResultsComputedOffset, kResultsComputedBytes),
            std::string(static_cast<std::size_t>(kResultsComputedBytes), '\0'));
  EXPECT_EQ(horseWork("ab00001").text(HorseWorkLayout::recentRaceKeys, 3), std::string(12, '\0'));  // no pass
}

TEST_F(ResultsFixture, DateGapsAndAnswers) {
  f.settings.write("EndDay", "2020/01/05");
  struct Case {
    std::string date;
    std::deque<Answer> answers;
    std::vector<std::string> firstLines;
    bool created;
    bool indexed;
    std::string endDay;
  };
  // A gap of six days passes without a box, while seven days ask. Ok registers the data with the
  // pass and moves EndDay; Cancel writes nothing. An older date asks as well: Yes writes the
  // records without the pass and keeps EndDay, and No writes nothing.
  const Case cases[] = {
      {"20200111", {}, {}, true, true, "2020/01/11"},  // 6 days: no box
      {"20200112", {Answer::Ok}, {"このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀから６日以上の間隔があります。"}, true, true,
       "2020/01/12"},
      {"20200112", {Answer::Cancel}, {"このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀから６日以上の間隔があります。"}, false, false,
       "2020/01/05"},
      {"20200104", {Answer::Yes}, {"このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀより古いﾃﾞｰﾀです。"}, true, false, "2020/01/05"},
      {"20200104", {Answer::No}, {"このﾃﾞｰﾀは最後に登録されたﾃﾞｰﾀより古いﾃﾞｰﾀです。"}, false, false, "2020/01/05"},
  };
  for (const auto& c : cases) {
    testing::ProgramFixture g;
    testing::writeSampleBaseTimes(g);
    g.settings.write("EndDay", "2020/01/05");
    // The queued answers are used up one box at a time.
    g.ui.answers = c.answers;
    RaceSpec race = dayA();
    race.date = c.date;
    const auto archive = testing::stageResults(g, testing::resultsFiles({race}));
    registerResults(g.ctx, archive);
    std::vector<std::string> firstLines;
    for (const auto& box : g.ui.shown) firstLines.push_back(box.text.substr(0, box.text.find('\r')));
    EXPECT_EQ(firstLines, c.firstLines) << c.date;
    const auto file = g / "database\\sei_data\\0420200101.dbf";
    EXPECT_EQ(std::filesystem::exists(file), c.created) << c.date;
    // An archive whose pass did not run goes to Err-BackUp, whatever the answer was.
    EXPECT_EQ(listFiles(g / "Err-BackUp").size(), c.indexed ? 0u : 1u) << c.date;
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_EQ(g.settings.read("EndDay"), c.endDay) << c.date;
    if (c.created) {
      ResultsRecord r;
      RecordFile::openForReading(file, L::size).read(1, r);
      // Only a run with the pass gives race 1 its value of 22; otherwise the computed field stays
      // 0.
      EXPECT_EQ(r.get(L::raceValue), c.indexed ? 22 : 0) << c.date;
    }
  }
}

TEST_F(ResultsFixture, OlderCourseDaysAreAskedEachTimeAndNoStopsBeforeTheirLines) {
  f.settings.write("EndDay", "2020/01/10");
  RaceSpec first = dayA();
  first.date = "20200104";
  RaceSpec second = dayB();
  second.date = "20200103";
  // Each older course-day gets its own box: Yes keeps the first day's records, and No for the
  // second stops before its lines, so its file is never created.
  f.ui.answers = {Answer::Yes, Answer::No};
  run({first, second});
  EXPECT_EQ(f.ui.shown.size(), 2u);
  EXPECT_TRUE(resultsFileExists("0420200101"));
  EXPECT_FALSE(resultsFileExists("0520200101"));
  // Neither course-day is newer than EndDay, so it stays as it was.
  EXPECT_EQ(f.settings.read("EndDay"), "2020/01/10");
}

TEST_F(ResultsFixture, RacesThePassCannotTimeGetNoValueAndDoNotStopTheRun) {
  RaceSpec noRow = dayA();  // 1150 m: no base time
  noRow.distance = "1150";
  RaceSpec noPlaced = dayA();  // nobody placed 2nd to 4th
  noPlaced.raceNo = 2;
  for (auto& r : noPlaced.runners) r.placing = "05";
  noPlaced.runners[0].placing = "01";
  RaceSpec otherSurface = dayA();  // surface digit 2: no rule
  otherSurface.raceNo = 3;
  otherSurface.surface = "2";
  RaceSpec untimed = dayA();  // race-kind digit 1
  untimed.raceNo = 4;
  untimed.kind = "1";
  untimed.runners[3].time = "    ";
  RaceSpec blank3F = dayA();
  blank3F.raceNo = 5;
  blank3F.runners[0].last3F = "   ";
  RaceSpec noRunners = dayA();  // a race without runners takes no runner line
  noRunners.raceNo = 6;
  noRunners.runners.clear();
  run({noRow, noPlaced, otherSurface, untimed, blank3F, noRunners});
  EXPECT_TRUE(f.ui.shown.empty());
  // A race without runners has fewer than four rated runners, so its level is -666 and its race
  // value stays 0.
  EXPECT_EQ(results("0420200101", 6).get(L::raceLevel), -666);
  EXPECT_EQ(results("0420200101", 6).get(L::raceValue), 0);

  const ResultsRecord r1 = results("0420200101", 1);
  // There is no base time at 1150 m, so there is no race value or index, and every runner gets
  // -555.
  EXPECT_EQ(r1.get(L::raceValue), 0);
  EXPECT_EQ(r1.get(L::raceIndex), 0);
  EXPECT_EQ(runnerValues(r1, L::spIndex), (std::vector<int>{-555, -555, -555, -555}));
  EXPECT_EQ(runnerValues(r1, L::paceDayIndex), (std::vector<int>{-555, -555, -555, -555}));
  // Only race 5 is listed for the day's turf values.
  const ResultsRecord r5 = results("0420200101", 5);
  // Of these races, only race 5 has a race value, so the day's turf course index is that race's
  // index.
  EXPECT_EQ(r5.get(L::turfCourseIndex), r5.get(L::raceIndex));
  EXPECT_NE(r5.get(L::raceValue), 0);

  const ResultsRecord r2 = results("0420200101", 2);
  EXPECT_EQ(r2.get(L::raceValue), 0);
  // Nobody placed 2nd to 4th means no race value, but a base time exists, so the runner indices
  // are still computed.
  EXPECT_NE(r2.get(L::spIndex, 1), -555);  // a base time exists: indices computed

  const ResultsRecord r3 = results("0420200101", 3);
  // Surface digit 2 has no rule, so every last-three-furlongs index is -555.
  EXPECT_EQ(runnerValues(r3, L::threeFIndex), (std::vector<int>{-555, -555, -555, -555}));
  const ResultsRecord r4 = results("0420200101", 4);
  // Each runner of the untimed race gets -555, including those with a time.
  EXPECT_EQ(runnerValues(r4, L::spIndex), (std::vector<int>{-555, -555, -555, -555}));
  // A blank last three furlongs costs runner 1 its speed and pace-day index, while the race still
  // gets its value.
  EXPECT_EQ(runnerValues(r5, L::spIndex)[0], -555);
  EXPECT_EQ(runnerValues(r5, L::paceDayIndex)[0], -555);

  // Speed values in the histories (newest first: races 5, 4, 3, 2, 1).
  const HorseWorkRecord h1 = horseWork("ab00001");
  // Race 6 has no runners, so it adds no history slot. Races 5, 3 and 1 give -555, and untimed
  // race 4 gives -777. Race 2's computed index is compared with itself.
  const std::vector<int> expected1 = {-555, -777, -555, h1.get(HorseWorkLayout::recentSpeedIndex, 4), -555};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(h1.get(HorseWorkLayout::recentSpeedIndex, k), expected1[k - 1]) << k;
  // In the untimed race a runner with a blank time gets -555 rather than -777.
  EXPECT_EQ(horseWork("ab00004").get(HorseWorkLayout::recentSpeedIndex, 2), -555);  // no time in race 4
}

TEST_F(ResultsFixture, ABaseTimeOfZeroIsNoBaseTime) {
  // Turf 1400 m at 東京 has a row but a base time of 0 in the sample table.
  RaceSpec zero = dayA();
  zero.raceNo = 2;
  zero.distance = "1400";
  run({dayA(), zero});
  ASSERT_TRUE(f.ui.shown.empty());
  const ResultsRecord r2 = results("0420200101", 2);
  // A base time of 0 counts as no base time: no race value, and -555 for every runner.
  EXPECT_EQ(r2.get(L::raceValue), 0);
  EXPECT_EQ(runnerValues(r2, L::spIndex), (std::vector<int>{-555, -555, -555, -555}));

  // The day's values are those of the day without that race.
  testing::ProgramFixture g;
  testing::writeSampleBaseTimes(g);
  // Day A alone, registered in a separate program folder, serves as the reference.
  registerResults(g.ctx, testing::stageResults(g, testing::resultsFiles({dayA()})));
  ResultsRecord alone;
  RecordFile::openForReading(g / "database\\sei_data\\0420200101.dbf", L::size).read(1, alone);
  const ResultsRecord r1 = results("0420200101", 1);
  // Race 1 and the day's turf figures match the one-race day, so race 2 never entered the day
  // lists.
  for (const I16Field* field : {&L::turfCourseIndex, &L::turfDayValue2, &L::raceValue, &L::raceIndex})
    EXPECT_EQ(r1.get(*field), alone.get(*field));
  EXPECT_EQ(runnerValues(r1, L::spIndex), runnerValues(alone, L::spIndex));
  EXPECT_EQ(r2.get(L::turfCourseIndex), alone.get(L::turfCourseIndex));
}

TEST_F(ResultsFixture, BadInputIsRefused) {
  struct Case {
    std::string name;
    std::function<void(testing::ResultsFiles&)> spoil;
    std::string title;
    std::string firstLine;
    bool archiveStays;  // run-time errors leave it to the intake run
  };
  RaceSpec nineteen = dayA();
  // Adds runners 5 to 19, each placed 9th, for nineteen in all. This is a run-time error 9, not a
  // data error.
  for (int i = 5; i <= 19; ++i) nineteen.runners.push_back({.horseId = "ab000" + text::zeroPadded(i, 2), .placing = "09"});
  // Data errors set the archive aside and remove the work file; run-time errors leave both for the
  // intake run. Each runner line takes 474 bytes here, so offset 474 * 2 + 11 is the last
  // race-number digit of the third line.
  const Case cases[] = {
      {"incomplete", [](auto& x) { x.races.pop_back(); }, "ZEPﾃﾞｰﾀ不良", "このﾃﾞｰﾀは完全でない可能性があります。", false},
      {"runner of another race",
       [](auto& x) { x.runners.replace(474 * 2 + 11, 1, "2"); }, "ZEPﾃﾞｰﾀ不良",
       "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", false},
      {"runner lines missing", [](auto& x) { x.runners.resize(474 * 3); }, "エラー", "62", true},
      {"nineteen runners", [&](auto& x) { x = testing::resultsFiles({nineteen}); }, "エラー", "9", true},
      {"class code not a number", [](auto& x) { x.races.replace(100, 5, "  x  "); }, "エラー", "13", true},
      {"no real date", [](auto& x) { x.races.replace(12, 8, "20201345"); }, "ZEPﾃﾞｰﾀ不良",
       "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", false},
      {"race key that is no key",
       [](auto& x) {
         // A meeting key shaped like a relative path in both files is refused as bad data, and the
         // root check below shows nothing was written outside the folders.
         x.races.replace(0, 10, "..\\..\\a000");
         x.runners.replace(0, 10, "..\\..\\a000");
       },
       "ZEPﾃﾞｰﾀ不良", "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", false},
      {"race number 00", [](auto& x) { x.races.replace(10, 2, "00"); }, "ZEPﾃﾞｰﾀ不良",
       "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", false},
  };
  for (const auto& c : cases) {
    testing::ProgramFixture g;
    testing::writeSampleBaseTimes(g);
    auto files = testing::resultsFiles({dayA()});
    c.spoil(files);
    const auto archive = testing::stageResults(g, files);
    registerResults(g.ctx, archive);
    ASSERT_EQ(g.ui.shown.size(), 1u) << c.name;
    EXPECT_EQ(g.ui.shown[0].title, c.title) << c.name;
    EXPECT_EQ(g.ui.shown[0].text.substr(0, g.ui.shown[0].text.find('\r')), c.firstLine) << c.name;
    EXPECT_EQ(std::filesystem::exists(archive), c.archiveStays) << c.name;
    EXPECT_EQ(std::filesystem::exists(g / "Work\\zep_sei1.zd2"), c.archiveStays) << c.name;
    EXPECT_FALSE(g.settings.contains("EndDay")) << c.name;
    // The race's record is not written, nor its file created, but for a
    // class code that only the pass reads.
    const bool written = c.name == "class code not a number";
    ASSERT_EQ(listFiles(g / "DataBase\\Sei_data").size(), written ? 1u : 0u) << c.name;
    if (written) {
      // 11236 bytes is the size of a results file holding a single race, the same as below.
      EXPECT_EQ(std::filesystem::file_size(listFiles(g / "DataBase\\Sei_data")[0]), 11236u);
    }
    EXPECT_EQ(listFiles(g.root()).size(), 1u) << c.name;  // time.dbf alone
  }
}

TEST_F(ResultsFixture, EveryRaceLinesDateIsChecked) {
  // The second race of a course-day with a date that is no date: nothing of
  // its line is written, the archive is set aside.
  for (const std::string date : {"AAAAAAAA", "20200230", "2020010 "}) {
    testing::ProgramFixture g;
    testing::writeSampleBaseTimes(g);
    RaceSpec second = dayA();
    second.raceNo = 2;
    auto files = testing::resultsFiles({dayA(), second});
    // The second race line starts at byte 2756, and the date takes bytes 12 to 19 of a line.
    files.races.replace(2756 + 12, 8, date);
    const auto archive = testing::stageResults(g, files);
    registerResults(g.ctx, archive);
    ASSERT_EQ(g.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"}) << date;
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_EQ(listFiles(g / "Err-BackUp").size(), 1u);
    const auto path = g / "database\\sei_data\\0420200101.dbf";
    EXPECT_EQ(std::filesystem::file_size(path), 11236u) << date;  // the first race alone
    EXPECT_FALSE(g.settings.contains("EndDay"));
  }
}

TEST_F(ResultsFixture, SurplusRunnerLinesAreNotReadAndNineCourseDaysAreTooMany) {
  auto files = testing::resultsFiles({dayA()});
  // A runner line of another course-day is appended after the last one. The run reads only as many
  // lines as the race lines call for, so no box is shown.
  files.runners += testing::runnerLine(dayB(), dayB().runners[0]) + "\r\n";
  registerResults(f.ctx, testing::stageResults(f, files));
  EXPECT_TRUE(f.ui.shown.empty());

  testing::ProgramFixture g;
  testing::writeSampleBaseTimes(g);
  std::vector<RaceSpec> days;
  // Nine course-days with distinct meeting keys in one archive stop the run with error 9, and the
  // archive is left in place.
  for (int d = 1; d <= 9; ++d) {
    RaceSpec r = dayA();
    r.meetingKey = "04202001" + text::zeroPadded(d, 2);
    days.push_back(r);
  }
  const auto archive = testing::stageResults(g, testing::resultsFiles(days));
  registerResults(g.ctx, archive);
  ASSERT_EQ(g.ui.shown.size(), 1u);
  EXPECT_EQ(g.ui.shown[0].text.substr(0, 2), "9\r");
  EXPECT_TRUE(std::filesystem::exists(archive));
}

}  // namespace
}  // namespace gallopex
