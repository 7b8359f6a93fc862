// The exports of a race day registered through the data button, driven
// through the race-card session as the window drives them: the line ends of
// the files, their names for a graded race delivered the day before, and
// the meeting blocks of the prediction-result CSV.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exports/horse_memo.h"
#include "exports/prediction_results.h"
#include "exports/race_card_csv.h"
#include "exports/opened_day_driver.h"
#include "exports/session_card_driver.h"
#include "exports/trov_picks.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "storage/record_file.h"
#include "storage/text.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using D = RaceCardDayLayout;

struct RegisteredDayExports : testing::OpenedDayDriver {
  fs::path exported(const std::string& name) const { return p / ("Csv&Trov\\" + name); }
};

// The lines of a file that ends every line with CR LF; a line feed anywhere
// else fails the test.
std::vector<std::string> crLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', at)) {
    EXPECT_TRUE(lf > at && bytes[lf - 1] == '\r') << "a line feed inside line " << lines.size() + 1;
    lines.push_back(bytes.substr(at, lf - at - 1));
    at = lf + 1;
  }
  EXPECT_EQ(at, bytes.size()) << "the last line ends with CR LF";
  return lines;
}

TEST_F(RegisteredDayExports, EveryLineEndsWithCrLfAndACellsLineBreakIsACarriageReturn) {
  int loneCrs = 0;
  for (const DisplayMode mode : {DisplayMode::Sp, DisplayMode::Vp, DisplayMode::Conditions}) {
    session.setDisplayMode(mode);
    for (const int button : {0, 1, 3}) {
      ASSERT_EQ(driver.pressMeetingButton(button), RaceBuild::Built);
      for (int r = 0; r < 12 && driver.buildRace(r) == RaceBuild::Built; ++r) {
        ASSERT_TRUE(exportRaceCardCsv(p.ctx, driver));
        const std::string name = raceCardCsvName(driver.state(), driver.raceDate());
        const auto lines = crLfLines(testing::readFile(exported(name)));
        const int runners = driver.card().runnerCount;
        ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(runners)) << name;
        for (std::size_t head = 0; head < 4; ++head) EXPECT_EQ(lines[head].find('\r'), std::string::npos) << name;
        for (int i = 1; i <= runners; ++i) {
          // Fields 13-17: characters 13-15 of the past-run cells, the
          // cell's line break written as CR.
          const std::string line = text::sjisToUtf8(lines[3 + static_cast<std::size_t>(i)]);
          std::string fields;
          for (int run = 4; run >= 0; --run) {
            std::string cut = text::utf8Mid(driver.card().rows[i - 1].pastRuns[run].text, 13, 3);
            std::replace(cut.begin(), cut.end(), '\n', '\r');
            fields += "," + cut;
          }
          EXPECT_EQ(line.substr(line.size() - fields.size()), fields) << name << " runner " << i;
          // A lone CR stands only where those fields take a line break.
          const auto crs = std::count(line.begin(), line.end(), '\r');
          EXPECT_EQ(crs, std::count(fields.begin(), fields.end(), '\r')) << name << " runner " << i;
          loneCrs += static_cast<int>(crs);
        }
      }
      ASSERT_TRUE(exportBettingPicks(p.ctx, driver));
      const auto picks = crLfLines(testing::readFile(exported(trovPickFileName(driver.state(), driver.raceDate()))));
      EXPECT_GE(picks.size(), 4u);
    }
  }
  EXPECT_GT(loneCrs, 0) << "the conditions display breaks lines within characters 13-15";
}

TEST_F(RegisteredDayExports, AGradedRaceDeliveredTheDayBeforeNamesItsFilesByItsOwnDate) {
  ASSERT_EQ(driver.pressMeetingButton(0), RaceBuild::Built);
  ASSERT_TRUE(exportRaceCardCsv(p.ctx, driver));
  ASSERT_TRUE(exportBettingPicks(p.ctx, driver));
  ASSERT_EQ(driver.pressMeetingButton(3), RaceBuild::Built);
  EXPECT_EQ(driver.raceDate(), testing::kGradedRaceDay);
  ASSERT_TRUE(exportRaceCardCsv(p.ctx, driver));
  ASSERT_TRUE(exportBettingPicks(p.ctx, driver));
  EXPECT_EQ(testing::fileNames(p / "Csv&Trov"),
            (std::vector<std::string>{"420200112.trv", "42020011201.csv", "820200113.trv", "82020011311.csv"}));
  // The title line keeps the DayKey of the delivery; the pick line the race's own number.
  const auto csv = crLfLines(testing::readFile(exported("82020011311.csv")));
  EXPECT_EQ(text::sjisToUtf8(csv[0]), "札幌  ２０２０ 年  回  日目 ０１月１２日（日）[9999] 『Gallopex』 Ver1.12");
  const auto trv = crLfLines(testing::readFile(exported("820200113.trv")));
  ASSERT_EQ(trv.size(), 4u);
  EXPECT_EQ(trv[3].substr(0, 5), "R  11");
  EXPECT_EQ(crLfLines(testing::readFile(exported("420200112.trv"))).size(), 6u) << "東京's pick file keeps its races";
}

// The runners of a graded race delivered the day before have their day
// copies in the horse file of the delivery day: the memo is read and
// written there, as the card reads them.
TEST_F(RegisteredDayExports, TheMemoOfAGradedRaceDeliveredTheDayBeforeIsInTheDeliveryDaysCopy) {
  ASSERT_EQ(session.openPastDay(std::string(testing::kRaceDay) + ".dbf").outcome, DayOpeningOutcome::Opened);
  ASSERT_EQ(driver.pressMeetingButton(3), RaceBuild::Built);
  MemoRunner runner{.state = session.cells(), .horseNo = 2, .horseName = {}, .source = session.source()};
  ASSERT_TRUE(saveHorseMemo(p.ctx, runner, "重賞の日"));
  const std::int16_t n = session.card().day.get(D::dayHorseRecordNo, 2);
  RacehorseRecord copy;
  ASSERT_TRUE(RecordFile::openForReading(dayHorseFilePath(p.ctx.folder, testing::kRaceDay), RacehorseRecord::kSize)
                  .read(n, copy));
  EXPECT_EQ(copy.text(RacehorseLayout::horseId), "ef00002");
  EXPECT_EQ(text::sjisToUtf8(text::trim(copy.text(RacehorseLayout::memo))), "重賞の日");
  EXPECT_FALSE(fs::exists(dayHorseFilePath(p.ctx.folder, testing::kGradedRaceDay)));
  EXPECT_EQ(openHorseMemo(p.ctx, runner), std::optional<std::string>("重賞の日"));
}

TEST_F(RegisteredDayExports, PredictionResultsHaveOneBlockPerCaptionedMeetingButton) {
  // A day file of an earlier version: the graded race in slot 2, behind
  // meeting button 3, and button 2 without a caption.
  {
    auto file = RecordFile::openForWriting(dayFile(), D::size);
    RaceCardDayRecord graded;
    ASSERT_TRUE(file.read(dayRecordNumber(3, 1), graded));
    file.write(dayRecordNumber(2, 1), graded);
    file.write(dayRecordNumber(3, 1), RaceCardDayRecord{});
  }
  ASSERT_EQ(session.openRecentDay(0).outcome, DayOpeningOutcome::Opened);
  ASSERT_EQ(session.meetingButtons()[3].slot, 2);
  ASSERT_EQ(session.meetingButtons()[2].caption, "");
  ASSERT_TRUE(exportPredictionResults(p.ctx, driver));
  EXPECT_TRUE(p.ui.shown.empty());
  const auto lines = crLfLines(testing::readFile(exported(std::string(testing::kRaceDay) + "res.csv")));
  ASSERT_EQ(lines.size(), 30u) << "東京 and 中山";
  EXPECT_EQ(text::sjisToUtf8(lines[15]), session.meetingButtons()[1].caption + ",流し,点数,ＢＯＸ,点数,穴,点数,結果,配当");
  EXPECT_EQ(session.boldMeeting(), 0);
}

}  // namespace
}  // namespace gallopex
