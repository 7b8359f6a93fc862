/*
 * Exercises racehorse registration end to end. Each test writes a placeholder archive and a
 * zep_uma.zd2 delivery into Work, calls registerRacehorses, then reads records back by number from
 * the master racehorse file and from the pending day horse file. The master is reached through a
 * per-prefix code index, so a horse id such as AB00007 keeps its record number across deliveries,
 * while the day file is rebuilt from each delivery in line order. Failing runs are judged by the
 * message boxes the fixture's UI recorded, by where the archive ends up and by an emptied Work
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "context/message_boxes.h"
#include "support/card_lines.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_racehorses.h"
#include "results/horse_work_history.h"
#include "storage/record_file.h"

namespace gallopex {
namespace {

using testing::horseLine;
using testing::HorseLineSpec;
using testing::joinLines;
using L = RacehorseLayout;

// gtest builds a fresh fixture for each test, so every test starts with an empty program folder
// and master record numbers begin at 1.
struct RacehorseRun : ::testing::Test {
  testing::ProgramFixture fx;
  std::filesystem::path archive = fx / "ReName\\20011027U.lzh";

  // joinLines ends each line with CR LF; the raw tail appends bytes that do not form a complete
  // line before registration reads the archive's delivery.
  void deliver(const std::vector<std::string>& lines, std::string_view tail = "") {
    testing::writeFile(archive, "archive");
    testing::writeFile(fx / "Work\\zep_uma.zd2", joinLines(lines) + std::string(tail));
    registerRacehorses(fx.ctx, archive);
  }
  // Record numbers are 1-based: the first horse registered in an empty folder is record 1.
  RacehorseRecord master(std::int32_t n) {
    RacehorseRecord r;
    RecordFile::openForReading(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize).read(n, r);
    return r;
  }
  // Unlike master, a missing day record fails the test at the read.
  RacehorseRecord dayCopy(std::int32_t n) {
    RacehorseRecord r;
    EXPECT_TRUE(RecordFile::openForReading(pendingDayHorseFilePath(fx.ctx.folder), RacehorseRecord::kSize).read(n, r));
    return r;
  }
};

TEST(RacehorseLine, BlocksAreTransposedIntoTheirTables) {
  const std::string line = horseLine({.markedBlocks = true});
  RacehorseRecord r;
  fillRacehorseFromLine(r, line);
  // The first 1064 bytes of the line land at the same offsets in the record.
  EXPECT_EQ(r.span(0, 1064), std::string_view(line).substr(0, 1064));
  // pastDistance(3) holds line bytes 2364-2367; olderRaceDate(55) bytes 5154-5161.
  EXPECT_EQ(r.text(L::pastDistance, 3), line.substr(2363, 4));
  EXPECT_EQ(r.text(L::pastDistance, 3), "1603");
  EXPECT_EQ(r.text(L::pastVenueCode, 2), "K2");
  EXPECT_EQ(r.text(L::pastRaceNo, 1), "01");
  EXPECT_EQ(r.text(L::pastRunByte551, 5).substr(39), "5");  // last byte of block 5
  EXPECT_EQ(r.text(L::olderRaceDate, 55), line.substr(5153, 8));
  EXPECT_EQ(r.text(L::olderRaceDate, 55), "20000055");
  EXPECT_EQ(r.text(L::olderRaceDate, 6), "20000006");

  // Every field of every block, from a line whose bytes all differ from their neighbours.
  std::string varied(static_cast<std::size_t>(kRacehorseLineBytes), ' ');
  // 7919 mod 90 is 89, so every byte differs from the one before it and stays among the 90
  // characters from '!'; a field read one byte off would then fail.
  for (std::size_t i = 0; i < varied.size(); ++i) varied[i] = static_cast<char>('!' + (i * 7919) % 90);
  fillRacehorseFromLine(r, varied);
  EXPECT_EQ(r.span(0, kHorsePartBytes), std::string_view(varied).substr(0, kHorsePartBytes));
  // In the record, a field's five copies sit side by side. So the field's distance from the start
  // of the block tables, divided by 5, is its offset inside one line block, and line block k
  // starts kPastRunBlockBytes × (k - 1) past the horse part.
  for (int k = 1; k <= 5; ++k)
    for (const auto& f : L::pastRunFields)
      EXPECT_EQ(r.text(f, k), std::string_view(varied).substr(kHorsePartBytes + kPastRunBlockBytes * (k - 1) +
                                                                  (f.offset - kPastRunBlocksOffset) / 5,
                                                              f.width))
          << "block " << k << " at " << f.offset;
  // Blocks 6 to 55 are fifty older runs after the five full ones, stored with fifty copies per
  // field, hence the division by 50.
  for (int k = 6; k <= 55; ++k)
    for (const auto& f : L::olderRunFields)
      EXPECT_EQ(r.text(f, k), std::string_view(varied).substr(kHorsePartBytes + 5 * kPastRunBlockBytes +
                                                                  kOlderRunBlockBytes * (k - 6) +
                                                                  (f.offset - kOlderRunBlocksOffset) / 50,
                                                              f.width))
          << "block " << k << " at " << f.offset;
}

// Both horses are new, so they take master records 1 and 2 in line order. The AB index is created
// at 400000 bytes, 100000 four-byte entries, one for each five-digit number. Each memo starts as
// 200 blanks, the Work file is consumed and the archive stays.
TEST_F(RacehorseRun, RegistersNewHorsesAndKeepsTheMemoOfKnownOnes) {
  deliver({horseLine({.horseId = "AB00001"}), horseLine({.horseId = "AB00007", .name = "ﾌﾀﾂﾒ"})});
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_EQ(std::filesystem::file_size(racehorseIndexPath(fx.ctx.folder, "AB")), 400000u);
  EXPECT_EQ(std::filesystem::file_size(horseWorkIndexPath(fx.ctx.folder, "AB")), 400000u);
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "AB00007"), 2);
  EXPECT_EQ(master(1).text(L::memo), std::string(200, ' '));
  EXPECT_FALSE(std::filesystem::exists(fx / "Work\\zep_uma.zd2"));
  EXPECT_TRUE(std::filesystem::exists(archive)) << "the racehorse registration files no archive";
  EXPECT_EQ(fx.ctx.start.caption, "");
  EXPECT_EQ(fx.ctx.start.progress, 0);

  // The user's memo on horse 7, then a newer delivery of it and a new horse.
  auto stored = master(2);
  // The memo is written straight into master record 2, so the next delivery has to carry it over.
  stored.setText(L::memo, "MEMO");
  RecordFile::openForWriting(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize).write(2, stored);
  // CD00003 has a new prefix and gets its own index, yet it appends to the one shared master file
  // and so becomes record 3.
  deliver({horseLine({.horseId = "CD00003"}), horseLine({.horseId = "AB00007", .name = "ｱﾀﾗｼｲ", .dataDate = "20011103"})});
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "AB00007"), 2);
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "CD00003"), 3);
  // The newer line replaces the horse data, but the memo stored in the master is kept.
  EXPECT_EQ(text::trim(master(2).text(L::memo)), "MEMO");
  EXPECT_EQ(master(2).text(L::dataDate), "20011103");
  // The day's horse file holds the delivery in line order, memo included.
  EXPECT_EQ(dayCopy(1).text(L::horseId), "CD00003");
  EXPECT_EQ(dayCopy(2).text(L::horseId), "AB00007");
  EXPECT_EQ(text::trim(dayCopy(2).text(L::memo)), "MEMO");
  // The day file holds only this delivery's two lines, not horse 1 from the earlier run.
  EXPECT_EQ(RecordFile::openForReading(pendingDayHorseFilePath(fx.ctx.folder), RacehorseRecord::kSize).recordCount(), 2);
}

// A line dated before the master's copy leaves that record untouched. Its day copy is still
// written as delivered, and the lines after it are still registered.
TEST_F(RacehorseRun, AnOlderLineLeavesTheMasterButStillFillsTheDayFile) {
  deliver({horseLine({.horseId = "AB00001", .dataDate = "20011103"})});
  deliver({horseLine({.horseId = "AB00002"}),
           horseLine({.horseId = "AB00001", .name = "ﾌﾙｲ", .dataDate = "20011102"}),
           horseLine({.horseId = "AB00003"})});
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_EQ(master(1).text(L::dataDate), "20011103");
  EXPECT_EQ(master(1).text(L::horseName).substr(0, 6), "\xC3\xBD\xC4\xCE\xB0\xBD");  // ﾃｽﾄﾎｰｽ, unchanged
  EXPECT_EQ(dayCopy(2).text(L::dataDate), "20011102");
  EXPECT_EQ(racehorseRecordNumber(fx.ctx.folder, "AB00003"), 3) << "the registration goes on after the older line";
  EXPECT_EQ(dayCopy(3).text(L::horseId), "AB00003");
}

// Both lines carry the same date, so the second replaces the first in the master, while the day
// file keeps one copy per line.
TEST_F(RacehorseRun, OneHorseTwiceInADeliveryKeepsOneMasterRecordAndTwoDayCopies) {
  deliver({horseLine({.horseId = "AB00001", .name = "ｲﾁ"}), horseLine({.horseId = "AB00001", .name = "ﾆ"})});
  EXPECT_EQ(RecordFile::openForReading(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize).recordCount(), 1);
  EXPECT_EQ(master(1).text(L::horseName).substr(0, 2), "\xC6 ");  // ﾆ
  EXPECT_EQ(dayCopy(1).text(L::horseName).substr(0, 2), "\xB2\xC1");  // ｲﾁ
  EXPECT_EQ(dayCopy(2).text(L::horseName).substr(0, 2), "\xC6 ");
}

// An equal data date counts as newer: the master takes the second line's name.
TEST_F(RacehorseRun, SameDateIsRegistered) {
  deliver({horseLine({.horseId = "AB00001", .dataDate = "20011103"})});
  deliver({horseLine({.horseId = "AB00001", .name = "ｵﾅｼﾞﾋ", .dataDate = "20011103"})});
  EXPECT_EQ(master(1).text(L::horseName).substr(0, 5), text::utf8ToSjis("ｵﾅｼﾞﾋ"));
}

// Each case builds its own fixture, so files left by one case cannot affect the next. Extra files
// in Work and a filled day file show what a failed run clears.
TEST_F(RacehorseRun, BadInputStopsWithTheDataErrorBoxAndEmptiesWork) {
  struct Case {
    std::vector<std::string> lines;
    std::string tail;
    std::string reason;
    bool firstRegistered;
  };
  const std::string good = horseLine({});
  std::string badPrefix = horseLine({.horseId = "A/00002"});
  // A tail that is not a whole line fails before anything is registered. A bad second line stops
  // the run only after the good first line is already in the master and the day file.
  const Case cases[] = {
      {{good}, "x", std::string(kReasonIncomplete), false},             // no whole number of lines
      {{}, good, std::string(kReasonIncomplete), false},                // a whole line without its CR LF
      {{good, good.substr(0, 5163), good + "x"}, "", std::string(kReasonLayout), true},  // short line
      {{good, badPrefix}, "", std::string(kReasonLayout), true},        // prefix that cannot name a file
  };
  for (const auto& c : cases) {
    testing::ProgramFixture f;
    const auto arch = f / "ReName\\20011027U.lzh";
    testing::writeFile(arch, "archive");
    testing::writeFile(f / "Work\\zep_uma.zd2", joinLines(c.lines) + c.tail);
    testing::writeFile(f / "Work\\zep_den1.zd2", "x");
    // One record's worth of bytes stands in the day file. Afterwards the file must be absent or
    // empty, or hold exactly the one good record, so nothing of an earlier run survives.
    testing::writeFile(f / "database\\uma_data\\dummy_data.dbf", std::string(5364, 'x'));
    registerRacehorses(f.ctx, arch);
    ASSERT_EQ(f.ui.shown.size(), 1u);
    EXPECT_EQ(f.ui.shown[0].title, "ZEPﾃﾞｰﾀ不良");
    EXPECT_EQ(f.ui.shown[0].text.substr(0, c.reason.size()), c.reason);
    // A data error moves the archive to Err-BackUp instead of leaving it in ReName.
    EXPECT_FALSE(std::filesystem::exists(arch));
    EXPECT_TRUE(std::filesystem::exists(f / "Err-BackUp\\20011027U.lzh"));
    EXPECT_TRUE(listFiles(f / "Work").empty());
    EXPECT_EQ(racehorseRecordNumber(f.ctx.folder, "AB00001"), c.firstRegistered ? 1 : 0);
    const auto dummy = pendingDayHorseFilePath(f.ctx.folder);
    EXPECT_EQ(std::filesystem::exists(dummy) ? std::filesystem::file_size(dummy) : 0u,
              c.firstRegistered ? 5364u : 0u);
    EXPECT_EQ(f.ctx.start.caption, "");
  }
}

// The first delivery stores the horse, so the second line, whose date holds letters, meets a
// stored record. That ends in the generic error box rather than the data error box, and the
// archive stays where it was.
TEST_F(RacehorseRun, RuntimeErrorShowsTheErrorBoxAndLeavesTheArchive) {
  deliver({horseLine({.horseId = "AB00001", .dataDate = "20011103"})});
  deliver({horseLine({.horseId = "AB00001", .dataDate = "2001XX03"})});
  ASSERT_EQ(fx.ui.shown.size(), 1u);
  EXPECT_EQ(fx.ui.shown[0].title, "エラー");
  EXPECT_EQ(fx.ui.shown[0].text.substr(0, 3), "13\r");
  EXPECT_TRUE(std::filesystem::exists(archive));
  EXPECT_TRUE(listFiles(fx / "Work").empty());
}

}  // namespace
}  // namespace gallopex
