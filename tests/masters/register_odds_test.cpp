/*
 * Runs odds registration end to end in a temporary program folder: a placeholder archive and a
 * work file of odds lines go in, and each venue and date gets a record file of one record holding
 * win odds and popularity ranks by race and runner. The tests compare the stored bytes with a
 * record built by hand, check that venue-days do not share races, and check the boxes and archive
 * handling for bad lines, out-of-range tables and folder setting 2.
 */
#include <gtest/gtest.h>

#include "masters/register_odds.h"
#include "support/intake_lines.h"
#include "storage/odds_record.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;

struct Odds : ::testing::Test {
  ProgramFixture p;
  std::filesystem::path archive() { return p / "ReName\\20011027OD.Lzh"; }
  void registerLines(const std::string& bytes) {
    writeFile(archive(), "archive");
    writeFile(p / "Work\\zep_ods.zd2", bytes);
    registerOdds(p.ctx, archive());
  }
  // The test fails unless the file holds exactly one record; that record, number 1, is then read.
  OddsRecord stored(const std::string& venueDay) {
    const auto path = p / ("database\\odds_data\\" + venueDay + ".dbf");
    EXPECT_EQ(std::filesystem::file_size(path), 1392u);
    OddsRecord r;
    RecordFile::openForReading(path, OddsLayout::size).read(1, r);
    return r;
  }
};

TEST_F(Odds, RecordHoldsOddsAndRanksByteExact) {
  registerLines(crlf({oddsLine("04", 1, "20011027", {"00040", "00015", "00032", "00021"}),
                      oddsLine("04", 2, "20011027", {"00123", "*    ", "99999", "-    ", "/    ", "00050"})}));
  OddsRecord expected;
  // Odds fields are tenths: 00040 is 4.0, 00015 is 1.5.
  const float race1[] = {4.0f, 1.5f, 3.2f, 2.1f};
  const std::int16_t ranks1[] = {4, 1, 3, 2};  // fully ordered by odds
  for (int h = 1; h <= 4; ++h) {
    expected.set(OddsLayout::winOdds, 1, h, race1[h - 1]);
    expected.set(OddsLayout::popularity, 1, h, ranks1[h - 1]);
  }
  // 00123 gives 123 × 0.1 cut to float; the fields starting with *, - or / all read as 999.9, and
  // 99999 as 9999.9.
  const float race2[] = {static_cast<float>(123 * 0.1), 999.9f, static_cast<float>(99999 * 0.1), 999.9f, 999.9f,
                         5.0f};
  const std::int16_t ranks2[] = {2, 3, 6, 4, 5, 1};  // ties keep the order the sweeps leave
  // Traced: 5.0 ranks 1 and 12.3 ranks 2, the three 999.9 runners 2, 4 and 5 take ranks 3 to 5 in
  // runner order, and 9999.9 is last at 6.
  for (int h = 1; h <= 6; ++h) {
    expected.set(OddsLayout::winOdds, 2, h, race2[h - 1]);
    expected.set(OddsLayout::popularity, 2, h, ranks2[h - 1]);
  }
  const OddsRecord r = stored("0420011027");
  // The whole record, unfilled slots included, must match byte for byte.
  EXPECT_EQ(r.bytes(), expected.bytes());
  EXPECT_FLOAT_EQ(r.get(OddsLayout::winOdds, 2, 3), 9999.9f);  // above 16 bits, no overflow
  EXPECT_EQ(r.get(OddsLayout::winOdds, 2, 1), 12.3f);
  // Filed as オッズ of 2001; the work file is gone.
  EXPECT_TRUE(std::filesystem::exists(p / "BackUp\\2001オッズ\\20011027OD.Lzh"));
  EXPECT_FALSE(std::filesystem::exists(archive()));
  EXPECT_FALSE(std::filesystem::exists(p / "Work\\zep_ods.zd2"));
  EXPECT_TRUE(p.ui.shown.empty());
  EXPECT_EQ(p.ctx.start.caption, "");
  EXPECT_EQ(p.ctx.start.progress, 0);
}

TEST_F(Odds, EachVenueDayHoldsOnlyItsOwnRaces) {
  registerLines(crlf({oddsLine("04", 1, "20011027", {"00020", "00030"}),
                      oddsLine("04", 2, "20011027", {"00020", "00030"}),
                      oddsLine("05", 1, "20011027", {"00070", "00010"}),
                      oddsLine("04", 3, "20011027", {"00011", "00012"})}));
  const OddsRecord b = stored("0520011027");
  // Venue 05's race 1 holds its own line's 00070, that is 7.0.
  EXPECT_EQ(b.get(OddsLayout::winOdds, 1, 1), 7.0f);
  EXPECT_EQ(b.get(OddsLayout::winOdds, 2, 1), 0.0f);  // race 2 of venue 04 is not inherited
  EXPECT_EQ(b.get(OddsLayout::popularity, 2, 1), 0);
  // A venue-day that comes back later in the file keeps its earlier races.
  const OddsRecord a = stored("0420011027");
  EXPECT_EQ(a.get(OddsLayout::winOdds, 2, 2), 3.0f);
  // Race 3 of venue 04, read from 00012, is 1.2.
  EXPECT_EQ(a.get(OddsLayout::winOdds, 3, 2), 1.2f);
}

TEST_F(Odds, BadInput) {
  // A venue or date that would name the file is bad input: nothing written.
  registerLines(crlf({oddsLine("0/", 1, "20011027", {"00020"})}));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"});
  EXPECT_TRUE(std::filesystem::exists(p / "Err-BackUp\\20011027OD.Lzh"));
  EXPECT_TRUE(listFiles(p / "database\\odds_data").empty());

  // Odds that are no number: the error box; the archive is left to the run.
  p.ui.shown.clear();
  std::filesystem::remove(p / "Err-BackUp\\20011027OD.Lzh");
  // The second line's odds cannot be read, after the first line has been handled.
  registerLines(crlf({oddsLine("04", 1, "20011027", {"00020"}), oddsLine("04", 2, "20011027", {"0x020"})}));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_TRUE(std::filesystem::exists(archive()));
  // The first line's race was written before the failing line and stays on disk.
  EXPECT_EQ(stored("0420011027").get(OddsLayout::winOdds, 1, 1), 2.0f);
  EXPECT_EQ(p.ctx.start.caption, "");
}

TEST_F(Odds, RaceNumbersAndRunnerCountsOutsideTheTablesAreRuntimeErrors) {
  struct Case {
    std::string line;
    int number;
  };
  std::string noRunners = oddsLine("04", 2, "20011027", {"00020"});
  // Setting the two bytes at index 109 to 00 makes the line give no runners.
  noRunners.replace(109, 2, "00");
  const Case cases[] = {
      {oddsLine("04", 13, "20011027", {"00020"}), vb::kSubscript},
      {oddsLine("04", 2, "20011027", std::vector<std::string>(19, "00020")), vb::kSubscript},
      {noRunners, vb::kDivisionByZero},
  };
  for (const auto& c : cases) {
    p.ui.shown.clear();
    // Only venue 04's file is removed, so each case starts its races afresh.
    std::filesystem::remove(p / "database\\odds_data\\0420011027.dbf");
    registerLines(crlf({oddsLine("04", 1, "20011027", {"00020"}), c.line}));
    ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
    // The box text opens with the error number followed by a carriage return.
    EXPECT_EQ(p.ui.shown[0].text.substr(0, std::to_string(c.number).size() + 1), std::to_string(c.number) + "\r");
    // The first race stays; the archive is left to the intake run.
    EXPECT_EQ(stored("0420011027").get(OddsLayout::winOdds, 1, 1), 2.0f);
    EXPECT_EQ(stored("0420011027").get(OddsLayout::winOdds, 2, 1), 0.0f);
    EXPECT_TRUE(std::filesystem::exists(archive()));
    EXPECT_EQ(p.ctx.start.caption, "");
    EXPECT_EQ(p.ctx.start.progress, 0);
  }
}

TEST_F(Odds, FolderTwoDeletesTheArchiveWithoutBackup) {
  p.ctx.globals.folder = 2;
  registerLines(crlf({oddsLine("04", 1, "20011027", {"00020"})}));
  // With folder setting 2 the archive is deleted: nothing goes to Err-BackUp and no year folder is
  // made.
  EXPECT_FALSE(std::filesystem::exists(archive()));
  EXPECT_TRUE(listFiles(p / "Err-BackUp").empty());
  EXPECT_FALSE(std::filesystem::exists(p / "BackUp\\2001オッズ"));
}

}  // namespace
}  // namespace gallopex
