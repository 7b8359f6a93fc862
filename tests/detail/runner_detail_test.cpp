// The detail of one runner composed from the record files: where each part
// finds its record, what a part shows when its record is missing, and the
// errors it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "detail/runner_detail.h"
#include "support/detail_samples.h"
#include "registration/code_index.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;
using C = RaceCardLayout;
using H = RacehorseLayout;
using Part = RunnerDetail::Part;

std::string firstLine(const std::string& caption) { return caption.substr(0, caption.find('\r')); }

std::set<fs::path> filesBelow(const fs::path& root) {
  std::set<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) files.insert(e.path());
  return files;
}

struct Runner {
  std::string horseId, jockeyCode = "01001", trainerCode = "01001";
  std::int16_t dayHorseRecordNo = 1;
};

struct DetailFiles : ::testing::Test {
  testing::ProgramFixture fx{false};
  RaceCardStateCells cells;

  DetailFiles() {
    cells.venueSlot = "0";
    cells.raceIndex = "1";
    cells.dayKey = "20200112";
  }
  fs::path path(std::string_view rel) { return fx / rel; }

  template <class Layout>
  void put(std::string_view rel, int n, const Record<Layout>& r) {
    RecordFile::openForWriting(path(rel), Layout::size).write(n, r);
  }
  // Race index `race` of venue slot `slot` with its runners.
  void day(int slot, int race, std::string_view raceKey, const std::vector<Runner>& runners) {
    RaceCardDayRecord d;
    d.setText(D::raceKey, raceKey);
    d.setText(D::raceDate, "20200112");
    for (std::size_t i = 0; i < runners.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      d.setText(D::horseId, r, runners[i].horseId);
      d.setText(D::jockeyCode, r, runners[i].jockeyCode);
      d.setText(D::trainerCode, r, runners[i].trainerCode);
      d.set(D::dayHorseRecordNo, r, runners[i].dayHorseRecordNo);
      d.set(D::pastSpeedIndex, r, 1, std::int16_t{42});
    }
    put("database\\deumadata\\20200112.dbf", slot * 12 + race + 1, d);
  }
  void horse(std::string_view id, std::int32_t recordNo, const RacehorseRecord& h) {
    writeIndexEntry(path("database\\uma_data\\" + std::string(id.substr(0, 2)) + "uma.idx"),
                    std::stoi(std::string(id.substr(2))), recordNo);
    put("database\\uma_data\\kyousouba.dbf", recordNo, h);
  }
  void jockey(std::int32_t code, std::int32_t recordNo, const JockeyRecord& j) {
    writeIndexEntry(path("database\\kis_data\\kishu.idx"), code, recordNo);
    put("database\\kis_data\\kishu.dbf", recordNo, j);
  }
  void trainer(std::int32_t code, std::int32_t recordNo, const TrainerRecord& t) {
    writeIndexEntry(path("database\\cho_data\\choukyousi.idx"), code, recordNo);
    put("database\\cho_data\\choukyousi.dbf", recordNo, t);
  }
  // A race-card record of a race with one runner (slot) and its workouts.
  void card(std::string_view meetingKey, int n, std::string_view raceKey, int slot, std::string_view horseId,
            std::string_view rider) {
    auto c = testing::blankRecord<C>();
    c.setSpan(0, raceKey);
    c.setText(C::horseId, slot, horseId);
    c.setText(C::workoutKind, 1, slot, "1");
    testing::putText(c, C::workoutRider, 1, slot, rider);
    put("database\\den_data\\" + std::string(meetingKey) + ".dbf", n, c);
  }

  // Runner 1 registered everywhere, runner 2 nowhere.
  void fullDatabase() {
    day(0, 1, "042020010202", {{"ab00001"}, {"ab00002", "02002", "02002", 2}});
    horse("ab00001", 3, testing::fullHistoryHorse("ab00001"));
    writeIndexEntry(path("database\\uma_data\\abuma.idx"), 2, 0);
    jockey(1001, 1, testing::sampleJockey("01001", "01001"));
    trainer(1001, 1, testing::sampleTrainer("01001"));
    card("0420200102", 2, "042020010202", 1, "ab00001", "ﾀｹﾕﾀｶ");
  }
  RunnerDetail compose(int runner, CardSource source = CardSource::RacehorseFile) {
    return composeRunnerDetail(fx.ctx.folder, cells, source, runner);
  }
};

TEST_F(DetailFiles, ARunnerRegisteredEverywhere) {
  fullDatabase();
  const auto d = compose(1);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(firstLine(d.horsePanels[0]), "サクラバクシンオー");
  EXPECT_EQ(firstLine(d.horsePanels[1]), "通算成績");
  EXPECT_EQ(firstLine(d.horsePanels[11]), "予想別連帯率（3着まで）");
  EXPECT_NE(d.pastRuns.lines[0].find(" SP  42 "), std::string::npos) << d.pastRuns.lines[0];
  EXPECT_EQ(d.pastRuns.workouts[4][0], "20190105");
  EXPECT_EQ(firstLine(d.jockeyPanels[0]), "武　豊");
  EXPECT_NE(d.jockeyPanels[0].find("\r所属厩舎：藤沢和雄" + std::string(24, ' ') + "\r"), std::string::npos);
  EXPECT_EQ(firstLine(d.jockeyPanels[13]), "場所別連帯率（昨年）");
  EXPECT_EQ(firstLine(d.trainerPanels[0]), "藤沢和雄" + std::string(24, ' '));
  EXPECT_EQ(firstLine(d.trainerPanels[1]), "成績");
  EXPECT_EQ(firstLine(d.trainerPanels[13]), "場所別連帯率（昨年）");
  for (int unused = 2; unused <= 7; ++unused) EXPECT_EQ(d.trainerPanels[static_cast<std::size_t>(unused)], "");
  EXPECT_EQ(d.workouts.rows[0][0], "追切り");
  EXPECT_EQ(d.workouts.rows[0][2], "ﾀｹﾕﾀｶ   ");
}

TEST_F(DetailFiles, ARunnerWithoutRecordsShowsNothingOfAnother) {
  fullDatabase();
  const auto d = compose(2);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(d.horsePanels, (std::array<std::string, 12>{}));
  EXPECT_EQ(d.pastRuns.lines, (std::array<std::string, 5>{}));
  EXPECT_EQ(d.jockeyPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(d.trainerPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(d.workouts.rows[0][0], "");
  EXPECT_EQ(d.workouts.partner[1], "");
}

TEST_F(DetailFiles, TheDayHorseFileAtTheRunnersRecordNumber) {
  fullDatabase();
  auto dayHorse = testing::newcomerHorse("ab00001");
  testing::putText(dayHorse, H::horseName, "デイホース");
  put("database\\uma_data\\20200112.dbf", 1, dayHorse);
  auto d = compose(1, CardSource::DayHorseFile);
  EXPECT_EQ(firstLine(d.horsePanels[0]), "デイホース" + std::string(8, ' '));
  EXPECT_EQ(d.pastRuns.lines[0], "");  // the day's copy has no past run
  // Record 2 is beyond the file's end: no horse, no error.
  d = compose(2, CardSource::DayHorseFile);
  EXPECT_EQ(d.horsePanels[0], "");
  EXPECT_TRUE(d.errors.empty());
  // A record number of 0 is reported once and shows no horse.
  day(0, 1, "042020010202", {{"ab00001", "01001", "01001", 0}});
  d = compose(1, CardSource::DayHorseFile);
  ASSERT_EQ(d.errors.size(), 1u);
  EXPECT_EQ(d.errors[0].part, Part::Horse);
  EXPECT_EQ(d.errors[0].error.number(), vb::kBadRecordNumber);
  EXPECT_EQ(d.horsePanels[0], "");
  EXPECT_EQ(d.pastRuns.lines[0], "");
  EXPECT_EQ(firstLine(d.jockeyPanels[0]), "武　豊");
}

TEST_F(DetailFiles, MissingFilesMeanNoDataAndNoFileIsCreated) {
  // Nothing registered at all.
  auto before = filesBelow(fx.root());
  auto d = compose(1);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(d.horsePanels[0], "");
  EXPECT_EQ(filesBelow(fx.root()), before);

  // The race day alone: no index, master, statistics or race-card file.
  day(0, 1, "042020010202", {{"ab00001"}});
  before = filesBelow(fx.root());
  d = compose(1);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(d.horsePanels, (std::array<std::string, 12>{}));
  EXPECT_EQ(d.jockeyPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(d.trainerPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(d.workouts.rows[0][1], "");
  d = compose(1, CardSource::DayHorseFile);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(filesBelow(fx.root()), before);

  // Indexes that name records their data files do not hold (or lack).
  writeIndexEntry(path("database\\uma_data\\abuma.idx"), 1, 5);
  writeIndexEntry(path("database\\kis_data\\kishu.idx"), 1001, 7);
  jockey(2, 1, testing::sampleJockey("00002", "00000"));
  writeIndexEntry(path("database\\cho_data\\choukyousi.idx"), 1001, 9);
  before = filesBelow(fx.root());
  d = compose(1);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(d.horsePanels[0], "");
  EXPECT_EQ(d.jockeyPanels[0], "");
  EXPECT_EQ(d.trainerPanels[0], "");
  EXPECT_EQ(filesBelow(fx.root()), before);

  // No race shown.
  cells.raceIndex = "12";
  EXPECT_EQ(compose(1).horsePanels[0], "");
}

TEST_F(DetailFiles, ACodeIsReadOnlyOnceItsIndexExists) {
  // A serial, jockey and trainer code of blanks while none of the indexes
  // exists: nothing to look up, so no error either.
  day(0, 1, "042020010202", {{"ab     ", "     ", "     "}});
  auto d = compose(1);
  EXPECT_TRUE(d.errors.empty());
  EXPECT_EQ(d.jockeyPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(d.trainerPanels, (std::array<std::string, 14>{}));
  // Once the indexes exist the same codes are type mismatches.
  fullDatabase();
  day(0, 1, "042020010202", {{"ab     ", "     ", "     "}});
  d = compose(1);
  ASSERT_EQ(d.errors.size(), 3u);
  EXPECT_EQ(d.errors[0].part, Part::Horse);
  EXPECT_EQ(d.errors[1].part, Part::Jockey);
  EXPECT_EQ(d.errors[2].part, Part::Trainer);
  for (const auto& e : d.errors) EXPECT_EQ(e.error.number(), vb::kTypeMismatch);
}

TEST_F(DetailFiles, AHorseIdPrefixNamesAFileOnlyWhenItIsTwoLettersOrDigits) {
  fullDatabase();
  // An index reached through a prefix with a folder separator.
  horse("xy00001", 4, testing::fullHistoryHorse("xy00001"));
  day(0, 1, "042020010202", {{"/x00001"}, {"xy00001"}, {"..00001"}});
  writeIndexEntry(path("database\\uma_data\\xuma.idx"), 1, 4);
  writeIndexEntry(path("database\\uma_data\\..uma.idx"), 1, 4);
  EXPECT_EQ(compose(1).horsePanels[0], "");
  EXPECT_EQ(firstLine(compose(2).horsePanels[0]), "サクラバクシンオー");
  EXPECT_EQ(compose(3).horsePanels[0], "");
  EXPECT_TRUE(compose(1).errors.empty());
}

TEST_F(DetailFiles, WorkoutsOfTheRecordWhoseRaceAndHorseAreTheRunners) {
  fullDatabase();
  // A graded race shown in slot 3 is record 1 of its meeting day's file,
  // whose race 11 it is; record 1 of another meeting may hold another race.
  day(3, 0, "012020010211", {{"ab00001"}});
  card("0120200102", 1, "012020010201", 1, "ab00001", "ｼﾞｮｼｭ");
  card("0120200102", 2, "012020010211", 1, "ab00001", "ﾀｹﾕﾀｶ");
  cells.venueSlot = "3";
  cells.raceIndex = "0";
  EXPECT_EQ(compose(1).workouts.rows[0][2], "ﾀｹﾕﾀｶ   ");
  // The race's record with another horse in the runner's place.
  card("0120200102", 2, "012020010211", 1, "cd00009", "ﾀｹﾕﾀｶ");
  EXPECT_EQ(compose(1).workouts.rows[0][2], "");
  // The runner's race is in no record of the file.
  card("0120200102", 2, "012020010212", 1, "ab00001", "ﾀｹﾕﾀｶ");
  EXPECT_EQ(compose(1).workouts.rows[0][2], "");
}

TEST_F(DetailFiles, AnErrorEndsItsPartOnlyAndLeavesThatPartEmpty) {
  fullDatabase();
  auto h = testing::fullHistoryHorse("ab00001");
  h.setText(H::prizeEarned, "          ");
  put("database\\uma_data\\kyousouba.dbf", 3, h);
  day(0, 1, "042020010202", {{"ab00001", "     ", "01001"}});
  const auto d = compose(1);
  ASSERT_EQ(d.errors.size(), 2u);
  EXPECT_EQ(d.errors[0].part, Part::Horse);
  EXPECT_EQ(d.errors[0].error.number(), vb::kTypeMismatch);
  EXPECT_EQ(d.errors[1].part, Part::Jockey);
  EXPECT_EQ(d.errors[1].error.number(), vb::kTypeMismatch);
  // The profile up to the failing prize; no statistics of another horse.
  EXPECT_EQ(d.horsePanels[0], "サクラバクシンオー\r本賞金　：9876543210円\r付加賞金：123000円");
  for (std::size_t i = 1; i < 12; ++i) EXPECT_EQ(d.horsePanels[i], "") << i;
  EXPECT_FALSE(d.pastRuns.lines[4].empty());
  EXPECT_EQ(d.jockeyPanels, (std::array<std::string, 14>{}));
  EXPECT_EQ(firstLine(d.trainerPanels[0]), "藤沢和雄" + std::string(24, ' '));
  EXPECT_EQ(d.workouts.rows[0][0], "追切り");
}

TEST_F(DetailFiles, ARateErrorLeavesTheProfileAndNoStatistics) {
  fullDatabase();
  auto t = testing::sampleTrainer("01001");
  t.setText(TrainerLayout::lastYearKyotoFirst, "   ");
  put("database\\cho_data\\choukyousi.dbf", 1, t);
  const auto d = compose(1);
  ASSERT_EQ(d.errors.size(), 1u);
  EXPECT_EQ(d.errors[0].part, Part::Trainer);
  EXPECT_EQ(firstLine(d.trainerPanels[0]), "藤沢和雄" + std::string(24, ' '));
  EXPECT_EQ(d.trainerPanels[1], "");
  EXPECT_EQ(d.trainerPanels[13], "");
}

}  // namespace
}  // namespace gallopex
