// The racehorse record of a runner row and its memo cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/racehorse_source.h"
#include "racecard_registration/racehorse_files.h"
#include "registration/code_index.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using namespace card;
using testing::D;

RacehorseRecord horseWithMemo(std::string_view memoUtf8) {
  RacehorseRecord h;
  h.bytes().assign(RacehorseRecord::kSize, ' ');
  h.setText(RacehorseLayout::memo, text::utf8ToSjis(memoUtf8));
  return h;
}

TEST(RacehorseSource, DayHorseFileDate) {
  struct Case {
    const char* raceDate;
    const char* flag;
    const char* want;
  };
  for (const auto& c : std::vector<Case>{{"20000109", " ", "20000109"},
                                         {"20000110", "1", "20000109"},
                                         {"20000101", "1", "19991231"},
                                         {"20000301", "1", "20000229"},
                                         {"20010301", "1", "20010228"}})
    EXPECT_EQ(dayHorseFileDate(c.raceDate, c.flag), c.want) << c.raceDate << c.flag;
  testing::expectVbError([] { dayHorseFileDate("20001332", "1"); }, vb::kTypeMismatch);
}

TEST(RacehorseSource, MemoCell) {
  struct Case {
    std::string memo;
    std::string cell;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"   ", ""},
      {"  ABC", "  ABC    \n         "},
      {"123456789", "123456789\n         "},
      {"あいうえおかきくけこさしすせそ", "あいうえおかきくけ\nこさしすせそ   "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHI\nJKLMNOPQR"},
      {"　　", "　　       \n         "},  // full-width blanks are kept
  };
  for (const auto& c : cases) EXPECT_EQ(memoText(horseWithMemo(c.memo)), c.cell) << c.memo;
}

struct RunnerRacehorse : ::testing::Test {
  testing::ProgramFixture fx;
  RaceCardDayRecord day = testing::plainRace(3);
  std::optional<RacehorseRecord> read(CardSource source, int i) {
    return readRunnerRacehorse(fx.ctx.folder, source, day, i);
  }
  static std::string memoOf(const std::optional<RacehorseRecord>& h) {
    return h ? std::string(text::trim(h->text(RacehorseLayout::memo))) : "(none)";
  }
  // Five runners: AB00001 ("ab one"), CD00007 ("cd seven"), third as given,
  // EF00001 (no index for EF) and CD00002 (not registered).
  void fiveRunners(std::string_view third) {
    day = testing::plainRace(5);
    writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "AB"), 1, 2);
    writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "CD"), 7, 1);
    {
      auto f = RecordFile::openForWriting(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize);
      f.write(1, horseWithMemo("cd seven"));
      f.write(2, horseWithMemo("ab one"));
    }
    day.setText(D::horseId, 1, "AB00001");
    day.setText(D::horseId, 2, "CD00007");
    day.setText(D::horseId, 3, third);
    day.setText(D::horseId, 4, "EF00001");
    day.setText(D::horseId, 5, "CD00002");
  }
};

TEST_F(RunnerRacehorse, FromTheDayHorseFileAtTheRunnersRecordNumber) {
  EXPECT_FALSE(read(CardSource::DayHorseFile, 1)) << "no day file: no record";
  {
    auto f = RecordFile::openForWriting(dayHorseFilePath(fx.ctx.folder, "20011027"), RacehorseRecord::kSize);
    f.write(1, horseWithMemo("first"));
    f.write(2, horseWithMemo("second"));
  }
  day.set(D::dayHorseRecordNo, 1, std::int16_t{2});
  EXPECT_FALSE(read(CardSource::DayHorseFile, 1)) << "the race's own date names the file";
  day.setText(D::dayFlag, "1");  // a race of the day after the delivery's first
  EXPECT_EQ(memoOf(read(CardSource::DayHorseFile, 1)), "second");
  day.set(D::dayHorseRecordNo, 1, std::int16_t{3});
  EXPECT_FALSE(read(CardSource::DayHorseFile, 1)) << "beyond the end";
  day.set(D::dayHorseRecordNo, 1, std::int16_t{0});
  testing::expectVbError([&] { read(CardSource::DayHorseFile, 1); }, vb::kBadRecordNumber);
}

TEST_F(RunnerRacehorse, FromTheRacehorseFileThroughItsIndex) {
  EXPECT_FALSE(read(CardSource::RacehorseFile, 1)) << "no index file for the prefix";
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "AB"), 1, 2);
  EXPECT_FALSE(read(CardSource::RacehorseFile, 1)) << "no racehorse file";
  {
    auto f = RecordFile::openForWriting(racehorseFilePath(fx.ctx.folder), RacehorseRecord::kSize);
    f.write(1, horseWithMemo("one"));
    f.write(2, horseWithMemo("two"));
  }
  EXPECT_EQ(memoOf(read(CardSource::RacehorseFile, 1)), "two");
  EXPECT_FALSE(read(CardSource::RacehorseFile, 2)) << "entry 0: not registered";
  day.setText(D::horseId, 3, "AB0x003");
  testing::expectVbError([&] { read(CardSource::RacehorseFile, 3); }, vb::kTypeMismatch);
  // The files are only read, never created.
  day.setText(D::horseId, 2, "CD00002");
  EXPECT_FALSE(read(CardSource::RacehorseFile, 2));
  EXPECT_FALSE(std::filesystem::exists(racehorseIndexPath(fx.ctx.folder, "CD")));
}

// One card's reader names each file once and reads every runner as the
// runner's own read does: runners of two prefixes in turn, a prefix without
// an index, a runner not registered, and the day copies.
TEST_F(RunnerRacehorse, OneCardsReaderReadsEveryRunnerAsItsOwnReadDoes) {
  fiveRunners("AB00001");
  RunnerRacehorses master(fx.ctx.folder, CardSource::RacehorseFile, day);
  master.readAhead(5);
  const std::vector<std::string> expected = {"ab one", "cd seven", "ab one", "(none)", "(none)"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(memoOf(master.read(i)), expected[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(memoOf(master.read(i)), memoOf(read(CardSource::RacehorseFile, i))) << i;
  }

  {
    auto f = RecordFile::openForWriting(dayHorseFilePath(fx.ctx.folder, "20011028"), RacehorseRecord::kSize);
    f.write(1, horseWithMemo("day one"));
    f.write(2, horseWithMemo("day two"));
  }
  for (int i = 1; i <= 5; ++i) day.set(D::dayHorseRecordNo, i, static_cast<std::int16_t>(i % 2 + 1));
  RunnerRacehorses dayCopies(fx.ctx.folder, CardSource::DayHorseFile, day);
  dayCopies.readAhead(5);
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(memoOf(dayCopies.read(i)), memoOf(read(CardSource::DayHorseFile, i))) << i;
  EXPECT_EQ(memoOf(dayCopies.read(1)), "day two");
  day.set(D::dayHorseRecordNo, 3, std::int16_t{0});
  dayCopies.readAhead(5);
  testing::expectVbError([&] { dayCopies.read(3); }, vb::kBadRecordNumber);
}

// Read ahead, every runner's record is what its own read gives, and stays
// as it was read until the reader ends; a runner whose reading raised an
// error raises it when its record is asked for, not before. A reader of a
// later card on the same thread (which takes over the buffers) hands out
// its own runners' records only: a runner it did not read ahead has none.
TEST_F(RunnerRacehorse, RecordsReadAheadAreTheRecordsOfTheirRunners) {
  fiveRunners("AB0x003");  // no number: error 13
  {
    RunnerRacehorses ahead(fx.ctx.folder, CardSource::RacehorseFile, day);
    ahead.readAhead(5);
    const auto& first = ahead.read(1);
    const auto& second = ahead.read(2);
    testing::expectVbError([&] { ahead.read(3); }, vb::kTypeMismatch);
    EXPECT_EQ(memoOf(ahead.read(4)), "(none)");
    EXPECT_EQ(memoOf(ahead.read(5)), "(none)");
    EXPECT_EQ(memoOf(first), "ab one");
    EXPECT_EQ(memoOf(second), "cd seven");
  }
  day = testing::plainRace(3);
  day.setText(D::horseId, 1, "EF00001");
  day.setText(D::horseId, 2, "AB00001");
  day.setText(D::horseId, 3, "CD00007");
  RunnerRacehorses next(fx.ctx.folder, CardSource::RacehorseFile, day);
  next.readAhead(2);
  EXPECT_EQ(memoOf(next.read(1)), "(none)");
  EXPECT_EQ(memoOf(next.read(2)), "ab one");
  EXPECT_EQ(memoOf(next.read(3)), "(none)");  // the earlier card's runner 3 raised an error
  next.readAhead(3);
  EXPECT_EQ(memoOf(next.read(3)), "cd seven");
}

// A HorseId prefix names an index only when it is two letters or digits:
// one with a folder separator or dots would reach another file, here an
// index that holds the runner's serial. The card, the detail, the memo and
// the print find no record through it.
TEST_F(RunnerRacehorse, APrefixOfOtherCharactersNamesNoIndex) {
  fiveRunners("AB00001");
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "x"), 1, 2);
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, ".."), 1, 2);
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "x"), 0, 1);
  for (const char* id : {"/x00001", "..00001", "\\x00000"}) {
    day.setText(D::horseId, 3, id);
    EXPECT_EQ(RunnerRacehorseReader(fx.ctx.folder, day).masterRecordNumber(3), std::nullopt) << id;
    EXPECT_EQ(memoOf(read(CardSource::RacehorseFile, 3)), "(none)") << id;
    RunnerRacehorses card(fx.ctx.folder, CardSource::RacehorseFile, day);
    card.readAhead(5);
    EXPECT_EQ(memoOf(card.read(3)), "(none)") << id;
  }
  day.setText(D::horseId, 3, "AB00001");
  EXPECT_EQ(RunnerRacehorseReader(fx.ctx.folder, day).masterRecordNumber(3), 2);
}

}  // namespace
}  // namespace gallopex
