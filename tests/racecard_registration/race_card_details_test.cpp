/*
 * Tests the details of race-card registration. First it checks checkMeetingDate alone against the
 * last results day and the message boxes it raises. Then it follows the bytes of a race line and a
 * runner line into the race-card and race-day records, and checks how meetings take venue slots
 * and record numbers. Last, it checks where the archive is filed under each folder setting. Each
 * CardDetails test registers its horses through CardFixture, then writes the two work files and
 * calls registerRaceCards. The written records are read back with RecordFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card_fixture.h"
#include "support/card_lines.h"
#include "racecard_registration/race_day_file.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_race_cards.h"
#include "racecard_registration/register_racehorses.h"
#include "storage/race_card_day_record.h"
#include "storage/race_card_record.h"
#include "storage/record_file.h"

namespace gallopex {
namespace {

using testing::joinLines;
using testing::put;
using testing::RaceLineSpec;
using D = RaceCardDayLayout;
using C = RaceCardLayout;

// Every refusal text ends with this tail. Its leading \r puts it on the line after the reason.
const std::string kNotRegistered = "\rこのﾃﾞｰﾀは登録されません。\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。";

// Compares every shown field, the default button number included, so a box that differs only in
// its buttons still fails.
void expectBox(const MessageBoxSpec& box, const MessageBoxSpec& want) {
  EXPECT_EQ(box.title, want.title);
  EXPECT_EQ(box.text, want.text);
  EXPECT_EQ(box.icon, want.icon);
  EXPECT_EQ(box.buttons, want.buttons);
  EXPECT_EQ(box.defaultButton, want.defaultButton);
}

TEST(MeetingDateCheck, BoxesCarryTheirTitlesTextsIconsAndButtons) {
  // The only box in these cases that asks rather than refuses: OK/Cancel with button 1 as the
  // default.
  const MessageBoxSpec gapQuestion{
      "このﾃﾞｰﾀは最後に登録された成績ﾃﾞｰﾀから７日以上の間隔があります。\r"
      "このまま処理を続けると、この間のﾃﾞｰﾀが欠落してしまい、完全な予想が出来ません。\r"
      "成績データの登録を推奨致します。\r"
      "（悪天候による開催の延期、正月の不定期開催等の場合は問題ありません。）\r"
      "このまま続ける場合は[OK]を、中止する場合は[Cancel]を押してください。",
      "ﾃﾞｰﾀ間隔ﾁｪｯｸ", MessageIcon::Question, MessageButtons::OkCancel, 1};
  // endDay is written the way the settings hold it, with slashes, and raceDate as eight digits.
  // firstMeeting tells whether the race belongs to the delivery's first meeting.
  struct Case {
    const char* name;
    const char* endDay;
    const char* raceDate;
    bool firstMeeting;
    DateCheck result;
    std::vector<MessageBoxSpec> boxes;
  };
  // Traced: 2001/10/23 to 10/28 is five days and gets no box. 10/20 to 10/28 is eight days and
  // gets the question. 2000/12/28 to 2001/01/06 is nine days, so the count runs across the year
  // end. The same day is refused only for a first meeting; a later meeting on that day passes
  // silently.
  const std::vector<Case> cases = {
      {"no results", "", "20011028", true, DateCheck::Refused,
       {{"成績ﾃﾞｰﾀが登録されていません。" + kNotRegistered, "成績ﾃﾞｰﾀﾁｪｯｸ", MessageIcon::Critical,
         MessageButtons::Ok, 1}}},
      {"older", "2001/10/29", "20011028", false, DateCheck::Refused,
       {{"このﾃﾞｰﾀは最後に登録された成績ﾃﾞｰﾀより古いﾃﾞｰﾀです。" + kNotRegistered, "ﾃﾞｰﾀ間隔ﾁｪｯｸ",
         MessageIcon::Critical, MessageButtons::Ok, 1}}},
      {"same day, first meeting", "2001/10/28", "20011028", true, DateCheck::Refused,
       {{"このﾃﾞｰﾀはすでに成績ﾃﾞｰﾀが登録されています。" + kNotRegistered, "ﾃﾞｰﾀ間隔ﾁｪｯｸ",
         MessageIcon::Critical, MessageButtons::Ok, 1}}},
      {"same day, later meeting", "2001/10/28", "20011028", false, DateCheck::Accepted, {}},
      {"five days", "2001/10/23", "20011028", true, DateCheck::Accepted, {}},
      {"eight days", "2001/10/20", "20011028", true, DateCheck::Accepted, {gapQuestion}},
      {"a year across the new year", "2000/12/28", "20010106", true, DateCheck::Accepted, {gapQuestion}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so the shown boxes and settings of one case do not reach the
    // next.
    testing::ProgramFixture f;
    bool gapAccepted = false;
    EXPECT_EQ(checkMeetingDate(f.ctx, c.endDay, c.raceDate, c.firstMeeting, gapAccepted), c.result);
    // Asserted so that the loop below never indexes past the shown boxes.
    ASSERT_EQ(f.ui.shown.size(), c.boxes.size());
    for (std::size_t k = 0; k < c.boxes.size(); ++k) expectBox(f.ui.shown[k], c.boxes[k]);
    // No answers are queued, so the question is answered with its default button, OK. The gap
    // therefore counts as accepted exactly when the single box is the question.
    EXPECT_EQ(gapAccepted, c.boxes.size() == 1 && c.boxes[0].icon == MessageIcon::Question);
  }
}

// A line whose byte at 1-based position p tells p apart from its neighbours.
std::string patterned(int length) {
  // 62 characters, so positions p and p + 62 repeat. For example, position 10 gives 'A', 62 gives
  // '0' and 63 gives '1' again. Nearby fields still differ byte by byte.
  static const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string l;
  for (int p = 1; p <= length; ++p) l += digits[static_cast<std::size_t>(p % 62)];
  return l;
}

struct CardDetails : testing::CardFixture {
  void deliver(const std::vector<std::string>& races, const std::vector<std::string>& runners) {
    // registerRaceCards takes its lines from the two work files. The archive path is only what it
    // files away once it is done.
    testing::writeFile(archive, "archive");
    testing::writeFile(fx / "Work\\zep_den1.zd2", joinLines(races));
    testing::writeFile(fx / "Work\\zep_den2.zd2", joinLines(runners));
    registerRaceCards(fx.ctx, archive);
  }
  // Reads 1-based record n of the 2001/10/28 race-day file. n is streamed so that a failed read
  // names the record.
  RaceCardDayRecord dayRecord(int n) {
    RaceCardDayRecord r;
    EXPECT_TRUE(RecordFile::openForReading(raceDayFilePath(fx.ctx.folder, "20011028"), RaceCardDayRecord::kSize).read(n, r))
        << n;
    return r;
  }
};

TEST_F(CardDetails, LineBytesLandInTheirFields) {
  horses({"AB00001"});
  // A 777-byte race line and a 741-byte runner line, with the bytes the registration checks
  // overwritten by valid values.
  std::string race = patterned(777);
  // put writes at a 1-based position. The 12-byte race key is the 10-byte meeting key followed by
  // the 2-digit race number.
  put(race, 1, "042001040101");
  put(race, 13, "20011028");
  // The two leading blanks stay in the race card (checked below), while the day record holds
  // "TITLE" padded to 30.
  put(race, 29, text::fixedWidth("  TITLE", 30));  // leading blanks stay in the race card only
  put(race, 109, "1600");
  // Index 330 is byte 331, the day flag. A blank is accepted here, while '2' in the same place is
  // refused as a layout error.
  race[330] = ' ';
  // Bytes 337-338 hold the runner count; " 1" is read as 1.
  put(race, 337, " 1");  // a runner count with a leading blank
  std::string runner = patterned(741);
  put(runner, 1, "042001040101");
  put(runner, 26, "AB00001");
  // Weight carried at bytes 149-151 and jockey code at 152-156, both checked in the day record
  // below.
  put(runner, 149, "550");
  put(runner, 152, "01001");
  deliver({race}, {runner});
  // The streamed title is built only when the assertion fails, that is when a box was shown, so
  // shown[0] exists.
  ASSERT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;

  // The race card: the race line's bytes 1-497, the runner line's 1-741.
  RaceCardRecord card;
  // The card file is named by the meeting key, the race key without its race number. Record 1 is
  // the race's first ordinal in its meeting.
  ASSERT_TRUE(RecordFile::openForReading(raceCardFilePath(fx.ctx.folder, "0420010401"), C::size).read(1, card));
  EXPECT_EQ(card.span(0, 497), race.substr(0, 497));
  // substr(28, 30) holds bytes 29-58 of the line, leading blanks included.
  EXPECT_EQ(card.text(C::raceTitle), race.substr(28, 30));
  struct RunnerField {
    const char* name;
    std::string_view stored;
    int firstByte;
  };
  // Each expected first byte is a 1-based position in the runner line. For the repeated workout
  // groups the positions are written as sums.
  const std::vector<RunnerField> runnerFields = {
      {"horseId", card.text(C::horseId, 1), 26},
      {"horseName", card.text(C::horseName, 1), 33},
      {"runnerLine149", card.text(C::runnerLine149, 1), 149},
      {"jockeyName", card.text(C::jockeyName, 1), 157},
      {"trainerCode", card.text(C::trainerCode, 1), 207},
      {"trainerName", card.text(C::trainerName, 1), 212},
      {"runnerLine255", card.text(C::runnerLine255, 1), 255},
      {"workoutKind 1", card.text(C::workoutKind, 1, 1), 256},
      {"workoutDate 2", card.text(C::workoutDate, 2, 1), 374},
      {"workoutMark 2", card.text(C::workoutMark, 2, 1), 373 + 76},
      {"workoutComment 3", card.text(C::workoutComment, 3, 1), 490 + 77},
      {"partnerKind", card.text(C::partnerKind, 1), 607},
      {"partnerText", card.text(C::partnerText, 1), 608},
      {"runnerLine694", card.text(C::runnerLine694, 1), 694},
      {"runnerLine702", card.text(C::runnerLine702, 1), 702},
  };
  // Only the stored width is compared, so each field's length comes from the layout, not from the
  // test.
  for (const auto& f : runnerFields)
    EXPECT_EQ(f.stored, runner.substr(static_cast<std::size_t>(f.firstByte - 1), f.stored.size())) << f.name;

  // The day record's header and runner codes.
  const auto day = dayRecord(1);
  struct TextAt {
    const char* name;
    std::string_view stored;
    int firstByte;
    const std::string& line;
  };
  // Most header fields come from the race line. The last seven come from the runner line, for
  // example runnerFlag435 from its byte 23.
  const std::vector<TextAt> dayFields = {
      {"raceKey", day.text(D::raceKey), 1, race},
      {"raceDate", day.text(D::raceDate), 13, race},
      {"postTime", day.text(D::postTime), 332, race},
      {"cardLine25", day.text(D::cardLine25), 25, race},
      {"editionNo", day.text(D::editionNo), 26, race},
      {"cardLine74", day.text(D::cardLine74), 74, race},
      {"conditionName", day.text(D::conditionName), 76, race},
      {"cardLine94", day.text(D::cardLine94), 94, race},
      {"cardLine96", day.text(D::cardLine96), 96, race},
      {"categoryCode", day.text(D::categoryCode), 98, race},
      {"cardLine99", day.text(D::cardLine99), 99, race},
      {"classCode", day.text(D::classCode), 100, race},
      {"courseFlags", day.text(D::courseFlags), 105, race},
      {"gradeCode", day.text(D::gradeCode), 73, race},
      {"goodGoingTime", day.text(D::goodGoingTime), 341, race},
      {"heavyGoingTime", day.text(D::heavyGoingTime), 345, race},
      {"recordTime", day.text(D::recordTime), 122, race},
      {"paceForecast", day.text(D::paceForecast), 349, race},
      {"dayFlag", day.text(D::dayFlag), 331, race},
      {"jockeyCode", day.text(D::jockeyCode, 1), 152, runner},
      {"horseId", day.text(D::horseId, 1), 26, runner},
      {"trainerCode", day.text(D::trainerCode, 1), 207, runner},
      {"runnerFlag435", day.text(D::runnerFlag435, 1), 23, runner},
      {"blinkers", day.text(D::blinkers, 1), 148, runner},
      {"weightCarried", day.text(D::weightCarried, 1), 149, runner},
      {"serviceMark", day.text(D::serviceMark, 1), 255, runner},
      {"runnerText2641", day.text(D::runnerText2641, 1), 189, runner},
  };
  for (const auto& f : dayFields)
    EXPECT_EQ(f.stored, f.line.substr(static_cast<std::size_t>(f.firstByte - 1), f.stored.size())) << f.name;
  // The day record drops the title's leading blanks and pads it to 30 again.
  EXPECT_EQ(day.text(D::raceTitle), text::fixedWidth("TITLE", 30));
  // Distance and runner count are stored as numbers, so " 1" reads back as 1.
  EXPECT_EQ(day.get(D::distance), 1600);
  EXPECT_EQ(day.get(D::runnerCount), 1);
  EXPECT_EQ(day.get(D::dayHorseRecordNo, 1), 1);
}

// Five meetings, each with one race numbered 11. The first three have a blank day flag and the
// last two '1'. They take slots 0 to 4 in delivery order.
TEST_F(CardDetails, ThreeRegularAndTwoGradedMeetingsTakeSlotsZeroToFour) {
  horses({"AB00001"});
  const char* keys[] = {"0020010401", "0120010401", "0220010401", "0320010401", "0420010401"};
  const char flags[] = {' ', ' ', ' ', '1', '1'};
  std::vector<std::string> races, runners;
  for (int m = 0; m < 5; ++m) {
    const RaceLineSpec s{.meetingKey = keys[m], .raceNo = 11, .dayFlag = flags[m], .runners = 1};
    races.push_back(testing::raceLine(s));
    runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(s)}));
  }
  deliver(races, runners);
  ASSERT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;
  // One row per slot. Place-6 and the sixth button stay empty because only five meetings came.
  const std::vector<std::string> rows = {
      "04回　京都　01日目　(10 月　28 日)  20011028", "04回　阪神　01日目　(10 月　28 日)  20011028",
      "04回　中京　01日目　(10 月　28 日)  20011028", "04回　小倉　01日目　(10 月　28 日)  20011028",
      "04回　東京　01日目　(10 月　28 日)  20011028"};
  EXPECT_EQ(fx.ctx.start.recentCardList, rows);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(fx.settings.read("Place-" + std::to_string(k)), rows[k - 1]) << k;
  EXPECT_EQ(fx.settings.read("Place-6"), "");
  const std::array<std::string, 6> buttons = {"京都　", "阪神　", "中京　", "小倉　", "東京　", ""};
  EXPECT_EQ(fx.ctx.start.venueButtons, buttons);
  // The record is slot * 12 + the race's ordinal in its meeting, not its race number. For example,
  // slot 4's only race is record 49, though it is race 11.
  for (int m = 0; m < 5; ++m) EXPECT_EQ(dayRecord(m * 12 + 1).text(D::raceKey), std::string(keys[m]) + "11") << m;
}

TEST_F(CardDetails, MeetingThatComesBackIsANewMeetingWithItsOwnSlot) {
  horses({"AB00001"});
  std::vector<std::string> races, runners;
  // Meeting 04 runs races 1 and 2, meeting 05 runs race 1, and then meeting 04 returns with race
  // 9.
  const std::pair<const char*, int> order[] = {{"0420010401", 1}, {"0420010401", 2}, {"0520010401", 1}, {"0420010401", 9}};
  for (const auto& [key, no] : order) {
    const RaceLineSpec s{.meetingKey = key, .raceNo = no, .runners = 1};
    races.push_back(testing::raceLine(s));
    runners.push_back(testing::runnerLine({.raceKey = raceKeyOf(s)}));
  }
  deliver(races, runners);
  ASSERT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].title;
  // The return takes slot 2 and starts its race ordinals at 1 again.
  EXPECT_EQ(fx.ctx.start.recentCardList.size(), 3u);
  // The return is the same meeting on the same day, so its row repeats slot 0's row.
  EXPECT_EQ(fx.ctx.start.recentCardList[2], fx.ctx.start.recentCardList[0]);
  EXPECT_EQ(fx.ctx.start.venueButtons[2], "東京　");
  EXPECT_EQ(dayRecord(2).text(D::raceKey), "042001040102");
  // The return sits at slot 2 with ordinal 1, so 2 * 12 + 1 = 25. The day file ends there, at 25
  // records of 8097 bytes.
  EXPECT_EQ(dayRecord(25).text(D::raceKey), "042001040109");
  EXPECT_EQ(std::filesystem::file_size(raceDayFilePath(fx.ctx.folder, "20011028")), 25u * 8097u);
  RaceCardRecord card;
  const auto cards = RecordFile::openForReading(raceCardFilePath(fx.ctx.folder, "0420010401"), C::size);
  ASSERT_TRUE(cards.read(1, card));
  // Card record 1 is the return's ordinal 1, so race 9 overwrites race 1. Record 2 still holds
  // race 2.
  EXPECT_EQ(card.text(C::raceNo), "09");
  ASSERT_TRUE(cards.read(2, card));
  EXPECT_EQ(card.text(C::raceNo), "02");
}

TEST_F(CardDetails, ArchiveIsFiledByTheFolderSetting) {
  horses({"AB00001"});
  const RaceLineSpec s{.runners = 1};
  const std::vector<std::string> races = {testing::raceLine(s)};
  const std::vector<std::string> runners = {testing::runnerLine({.raceKey = raceKeyOf(s)})};

  // Folder setting 0 files the archive under BackUp\出馬表.
  fx.ctx.globals.folder = 0;
  deliver(races, runners);
  EXPECT_TRUE(std::filesystem::exists(fx / "BackUp\\出馬表\\20011028DD.lzh"));
  EXPECT_FALSE(std::filesystem::exists(archive));

  // Folder setting 2 makes no new copy, so the folder still holds only the first run's copy.
  fx.ctx.globals.folder = 2;  // no backup copy, but the archive goes all the same
  // Registering the horses again gives this delivery its own pending day-horse file, since the
  // first registration used up the previous one.
  horses({"AB00001"});
  deliver(races, runners);
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_EQ(listFiles(fx / "BackUp\\出馬表").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(fx / "BackUp\\2001出馬表"));
  EXPECT_TRUE(listFiles(fx / "Err-BackUp").empty());
  EXPECT_TRUE(std::filesystem::exists(raceDayFilePath(fx.ctx.folder, "20011028")));
}

}  // namespace
}  // namespace gallopex
