/*
 * Checks how one run updates a horse's work record and how those records are stored.
 * addRunToHorseWork puts the run into a 20-slot history, newest first, and counts it in
 * popularity-by-placing and predicted-rank-by-placing counters. On disk, a per-prefix index file
 * holds one 4-byte entry per five-digit serial, and each entry gives a record number in
 * kyousouba_w.dbf. A new horse is appended, a known horse is updated in place, and ids or prefixes
 * that cannot name a file or entry are refused. HorseWorkFiles must leave the same bytes as the
 * single-update functions.
 */
#include "results/horse_work_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registration/registration_frame.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using L = HorseWorkLayout;

// Defaults describe horse AB12345: popularity 01, placed first, predicted value 50 at rank 1 and
// speed index 80. Each case overrides only the fields it studies.
HorseWorkRun run(std::string_view popularity = "01", std::string_view placing = "01", std::int16_t value = 50,
                 std::int16_t rank = 1, std::string_view key = "040199010101", std::int16_t speed = 80) {
  return {.horseId = "AB12345",
          .raceKey = key,
          .speedIndex = speed,
          .predictedValue = value,
          .predictedRank = rank,
          .popularity = popularity,
          .placing = placing};
}

// The counters of a record that are not zero, by byte offset.
std::vector<std::pair<int, int>> countersSet(const HorseWorkRecord& r) {
  // Scans every 16-bit word from the first popularity counter to the end of the record and lists
  // each nonzero one with its offset. This lets a case assert that exactly one counter moved, and
  // by how much.
  std::vector<std::pair<int, int>> set;
  for (int offset = L::popCounters.offset; offset < L::size; offset += 2) {
    const I16Field f{.offset = offset};
    if (r.get(f) != 0) set.emplace_back(offset, r.get(f));
  }
  return set;
}

TEST(HorseWorkHistory, PopularityAndPlaceBuckets) {
  struct Case {
    std::string popularity, placing;
    int counterOffset;  // 0: no counter changes
  };
  // Popularity buckets are 1, 2, 3, 4-5, 6-7, 8-10 and other, each split by placing into first,
  // second, third and other. Popularity "11" and placing "04" or "18" land in other. A popularity
  // or placing of "00" counts nowhere.
  const std::vector<Case> cases = {
      {"01", "01", L::popBucket1First.offset},
      {"02", "03", L::popBucket2Third.offset},
      {"03", "02", L::popBucket3Second.offset},
      {"04", "02", L::popBucket4To5Second.offset},
      {"05", "04", L::popBucket4To5Other.offset},
      {"06", "01", L::popBucket6To7First.offset},
      {"07", "18", L::popBucket6To7Other.offset},
      {"08", "01", L::popBucket8To10First.offset},
      {"10", "03", L::popBucket8To10Third.offset},
      {"11", "07", L::popBucketOtherOther.offset},
      {" 1", "01", L::popBucketOtherFirst.offset},  // text comparison: " 1" is not "01"
      {"01", " 1", L::popBucket1Other.offset},
      {"00", "01", 0},
      {"05", "00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popularity + " / " + c.placing);
    HorseWorkRecord r;
    addRunToHorseWork(r, run(c.popularity, c.placing, -666));  // no rank counting
    const auto set = countersSet(r);
    if (c.counterOffset == 0) {
      EXPECT_TRUE(set.empty());
    } else {
      ASSERT_EQ(set.size(), 1u);
      EXPECT_EQ(set[0], std::make_pair(c.counterOffset, 1));
    }
  }
}

TEST(HorseWorkHistory, PredictedRankBuckets) {
  struct Case {
    std::int16_t value, rank;
    std::string placing;
    int counterOffset;  // 0: no counter changes
  };
  // Rank buckets use the same 1, 2, 3, 4-5, 6-7, 8-10, other split. Values -666 and -777 skip rank
  // counting, while -665 and 0 count. Rank 11 and rank -1 fall in other. Rank 0 or placing "00"
  // counts nowhere.
  const std::vector<Case> cases = {
      {-666, 1, "01", 0},  // no predicted value
      {-777, 1, "01", 0},
      {-665, 1, "01", L::rankBucket1First.offset},
      {0, 2, "02", L::rankBucket2Second.offset},
      {90, 3, "05", L::rankBucket3Other.offset},
      {90, 5, "01", L::rankBucket4To5First.offset},
      {90, 6, "03", L::rankBucket6To7Third.offset},
      {90, 10, "02", L::rankBucket8To10Second.offset},
      {90, 11, "01", L::rankBucketOtherFirst.offset},
      {90, -1, "03", L::rankBucketOtherThird.offset},
      {90, 0, "01", 0},
      {90, 4, "00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " rank " + std::to_string(c.rank) + " " + c.placing);
    HorseWorkRecord r;
    addRunToHorseWork(r, run("00", c.placing, c.value, c.rank));  // no popularity counting
    const auto set = countersSet(r);
    if (c.counterOffset == 0) {
      EXPECT_TRUE(set.empty());
    } else {
      ASSERT_EQ(set.size(), 1u);
      EXPECT_EQ(set[0], std::make_pair(c.counterOffset, 1));
    }
  }
}

TEST(HorseWorkHistory, HistoryKeepsTheLastTwentyRunsNewestFirst) {
  HorseWorkRecord r;
  for (int k = 1; k <= 21; ++k) {
    const std::string key = "0501990101" + text::zeroPadded(k, 2);
    addRunToHorseWork(r, run("01", "01", static_cast<std::int16_t>(100 + k), static_cast<std::int16_t>(k % 3),
                             key, static_cast<std::int16_t>(-k)));
  }
  EXPECT_EQ(r.text(L::horseId), "AB12345");
  // Slot 1 the 21st run, slot 20 the 2nd; the first run has left.
  for (int slot = 1; slot <= 20; ++slot) {
    // Slot s holds run 22 - s: slot 1 is run 21 and slot 20 is run 2.
    const int k = 22 - slot;
    EXPECT_EQ(r.text(L::recentRaceKeys, slot), "0501990101" + text::zeroPadded(k, 2));
    EXPECT_EQ(r.get(L::recentSpeedIndex, slot), -k);
    EXPECT_EQ(r.get(L::recentPredictedValue, slot), 100 + k);
    EXPECT_EQ(r.get(L::recentPredictedRank, slot), k % 3);
  }
  // The counters still count all 21 runs (rank 0 counts nowhere).
  EXPECT_EQ(r.get(L::popBucket1First), 21);
  // Rank is k % 3: rank 1 for k = 1, 4, ..., 19 (7 runs), rank 2 for k = 2, 5, ..., 20 (7 runs),
  // and rank 0 for the remaining 7, which count nowhere. All 21 runs are popularity 1 placed
  // first.
  EXPECT_EQ(r.get(L::rankBucket1First), 7);
  EXPECT_EQ(r.get(L::rankBucket2First), 7);
  EXPECT_EQ(r.get(L::spareInt7), 0);
}

TEST(HorseWorkHistory, CounterOverflowLeavesTheRecordUnchanged) {
  HorseWorkRecord r;
  // One more second place at popularity 3 overflows this counter. The record must then be byte for
  // byte as before, so neither the history nor any counter keeps part of the run.
  r.set(L::popBucket3Second, std::int16_t{32767});
  const std::string before = r.bytes();
  try {
    addRunToHorseWork(r, run("03", "02"));
    ADD_FAILURE() << "no overflow";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kOverflow);
  }
  EXPECT_EQ(r.bytes(), before);
}

struct StoredHistory : ::testing::Test {
  testing::ProgramFixture program;
  const ProgramFolder& folder = program.ctx.folder;
  std::filesystem::path index = program / "database\\umaw_data\\ABumaw.idx";
  std::filesystem::path work = program / "database\\umaw_data\\kyousouba_w.dbf";

  // Reads the 4-byte entry at offset 4 × serial, in native byte order, straight from the index
  // file.
  std::int32_t entry(int serial) {
    const std::string bytes = testing::readFile(index);
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + 4 * serial, 4);
    return v;
  }
};

TEST_F(StoredHistory, NewHorseIsAppendedAndKeepsItsNumber) {
  // 4810 bytes are ten 481-byte records, so a new horse is appended as record 11.
  testing::writeFile(work, std::string(4810, 'x'));  // ten records of other horses
  program.ctx.setCaption("成績データを登録中　：");
  ensureHorseWorkIndex(program.ctx, "AB");
  // 400000 bytes are 100000 four-byte entries, one for each five-digit serial.
  EXPECT_EQ(std::filesystem::file_size(index), 400000u);
  // Building the index leaves the caption the program context showed before.
  EXPECT_EQ(program.ctx.start.caption, "成績データを登録中　：");

  RecordFile file = openHorseWorkFile(folder);
  HorseWorkRecord buffer;
  EXPECT_EQ(updateHorseWorkRecord(folder, file, run("04", "02", 70, 3), buffer), 11);
  EXPECT_EQ(entry(12345), 11);
  EXPECT_EQ(std::filesystem::file_size(work), 11u * 481);
  HorseWorkRecord stored;
  file.read(11, stored);
  EXPECT_EQ(stored.bytes(), buffer.bytes());
  EXPECT_EQ(stored.text(L::horseId), "AB12345");
  EXPECT_EQ(stored.text(L::recentRaceKeys, 1), "040199010101");
  EXPECT_EQ(stored.get(L::recentSpeedIndex, 1), 80);
  EXPECT_EQ(stored.get(L::recentPredictedValue, 1), 70);
  EXPECT_EQ(stored.get(L::recentPredictedRank, 1), 3);
  for (int slot = 2; slot <= 20; ++slot) {
    // History slots never filled stay as NUL bytes and zero values.
    EXPECT_EQ(stored.text(L::recentRaceKeys, slot), std::string(12, '\0'));
    EXPECT_EQ(stored.get(L::recentSpeedIndex, slot), 0);
    EXPECT_EQ(stored.get(L::recentPredictedValue, slot), 0);
    EXPECT_EQ(stored.get(L::recentPredictedRank, slot), 0);
  }
  EXPECT_EQ(stored.get(L::popBucket4To5Second), 1);
  EXPECT_EQ(stored.get(L::rankBucket3Second), 1);

  // The next run of the horse updates the same record; the file does not grow.
  EXPECT_EQ(updateHorseWorkRecord(folder, file, run("01", "00", 60, 1, "040199010202"), buffer), 11);
  EXPECT_EQ(std::filesystem::file_size(work), 11u * 481);
  file.read(11, stored);
  EXPECT_EQ(stored.text(L::recentRaceKeys, 1), "040199010202");
  EXPECT_EQ(stored.text(L::recentRaceKeys, 2), "040199010101");
  EXPECT_EQ(stored.get(L::popBucket4To5Second), 1);
  EXPECT_EQ(countersSet(stored).size(), 2u);  // place "00" counted nowhere
  EXPECT_EQ(horseWorkRecordNumber(folder, "AB12345"), 11);
  // AB12346's entry is still 0, and 0 names no record.
  EXPECT_EQ(horseWorkRecordNumber(folder, "AB12346"), 0);
  EXPECT_EQ(horseWorkRecordNumber(folder, "CD12345"), 0);  // no index file for the prefix
}

TEST_F(StoredHistory, AppendNumberRoundsHalfToEven) {
  testing::writeFile(work, std::string(481 * 2 + 240, 'x'));  // 2.499 records: 2 + 1
  ensureHorseWorkIndex(program.ctx, "AB");
  RecordFile file = openHorseWorkFile(folder);
  HorseWorkRecord buffer;
  // 1202 bytes / 481 = 2.499, which rounds to 2. The first new horse is therefore record 3, the
  // next one is 4, and AB00000's entry (serial 0) holds that 4.
  EXPECT_EQ(updateHorseWorkRecord(folder, file, run(), buffer), 3);
  HorseWorkRun other = run();
  other.horseId = "AB00000";
  EXPECT_EQ(updateHorseWorkRecord(folder, file, other, buffer), 4);
  EXPECT_EQ(entry(0), 4);
}

TEST_F(StoredHistory, RefusedInputWritesNothing) {
  RecordFile file = openHorseWorkFile(folder);
  HorseWorkRecord buffer;
  // The index file must exist.
  try {
    updateHorseWorkRecord(folder, file, run(), buffer);
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kFileNotFound);
  }
  // The failed update must not create the index file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(index));
  // A prefix or serial that could not name a file or an entry is bad input.
  for (const std::string_view id : {"..12345", "/b12345", "AB1234x", "AB-1234", "AB 1234", "AB1234"}) {
    SCOPED_TRACE(id);
    HorseWorkRun bad = run();
    bad.horseId = id;
    EXPECT_THROW(updateHorseWorkRecord(folder, file, bad, buffer), DataError);
  }
  // Prefixes with path characters, a dot, or only one character are refused.
  for (const std::string_view prefix : {"..", "/b", "A", "A.", "\\x"})
    EXPECT_THROW(ensureHorseWorkIndex(program.ctx, prefix), DataError) << prefix;
  ensureHorseWorkIndex(program.ctx, "AB");
  // A negative entry names no record.
  {
    // Index record numbers are 1-based, so record 12346 is serial 12345's entry, the one run()
    // uses.
    RecordFile idx = RecordFile::openForWriting(index, 4);
    const std::int32_t minusOne = -1;
    idx.write(12346, std::string_view(reinterpret_cast<const char*>(&minusOne), 4));
  }
  try {
    updateHorseWorkRecord(folder, file, run(), buffer);
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kBadRecordNumber);
  }
  // None of the refused updates wrote to the work file.
  EXPECT_EQ(std::filesystem::file_size(work), 0u);
}

TEST(HorseWorkFiles, PassGivesTheSameFilesAsSingleUpdates) {
  testing::ProgramFixture single;
  testing::ProgramFixture pass;
  std::vector<std::string> ids;
  for (int k = 0; k < 30; ++k)
    ids.push_back(std::string(k % 3 ? "CD" : "ab") + text::zeroPadded(k % 7 * 1000, 5));
  RecordFile file = openHorseWorkFile(single.ctx.folder);
  HorseWorkFiles works(pass.ctx);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    HorseWorkRun r = run(k % 2 ? "03" : "09", k % 4 ? "01" : "12", static_cast<std::int16_t>(k), 2);
    r.horseId = ids[k];
    HorseWorkRecord a;
    HorseWorkRecord b;
    ensureHorseWorkIndex(single.ctx, r.horseId.substr(0, 2));
    const std::int32_t na = updateHorseWorkRecord(single.ctx.folder, file, r, a);
    works.ensureIndex(r.horseId.substr(0, 2));
    // The pass object must hand out the same record number and record bytes as a single update of
    // the same run.
    EXPECT_EQ(works.update(r, b), na);
    EXPECT_EQ(a.bytes(), b.bytes());
  }
  works.close();
  // A lowercase prefix keeps its case in the index file name, abumaw.idx.
  for (const char* name : {"kyousouba_w.dbf", "abumaw.idx", "CDumaw.idx"}) {
    const std::string rel = std::string("database\\umaw_data\\") + name;
    EXPECT_EQ(testing::readFile(single / rel), testing::readFile(pass / rel)) << name;
  }
  EXPECT_EQ(std::filesystem::file_size(pass / "database\\umaw_data\\kyousouba_w.dbf"), 14u * 481);
  // In order of first appearance, CD06000 turns up at k = 13 as the 12th new id, so it holds
  // record 12.
  EXPECT_EQ(horseWorkRecordNumber(pass.ctx.folder, "CD06000"), 12);  // the 12th horse met
}

TEST(HorseWorkFiles, RefusesWhatSingleUpdatesRefuse) {
  testing::ProgramFixture program;
  HorseWorkFiles works(program.ctx);
  HorseWorkRecord buffer;
  try {
    works.update(run(), buffer);  // no index file for AB yet
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kFileNotFound);
  }
  works.ensureIndex("AB");
  HorseWorkRun bad = run();
  bad.horseId = "AB1x345";
  EXPECT_THROW(works.update(bad, buffer), DataError);
  bad.horseId = "./12345";
  EXPECT_THROW(works.update(bad, buffer), DataError);
  EXPECT_THROW(works.ensureIndex("./"), DataError);
  // The first accepted update appends record 1 of the empty work file.
  EXPECT_EQ(works.update(run(), buffer), 1);
  EXPECT_EQ(works.workFile().recordCount(), 1);
}

TEST_F(StoredHistory, OldFormatBlockGivesTheSameRun) {
  // The old 132-byte block and the current 450-byte text carry the same id, place 01 and
  // popularity 06 at their own offsets.
  std::string block(132, ' ');
  block.replace(0, 7, "AB12345");
  block.replace(48, 2, "01");  // place
  block.replace(65, 2, "06");  // popularity
  std::string text(450, ' ');
  text.replace(5, 7, "AB12345");
  text.replace(256, 2, "01");
  text.replace(245, 2, "06");
  const HorseWorkRun a = horseWorkRunOf(statsFieldsOfOldRunnerBlock(block), "040199010101", 80, 50, 2);
  const HorseWorkRun b = horseWorkRunOf(statsFieldsOfResultsRunner(text), "040199010101", 80, 50, 2);
  HorseWorkRecord ra;
  HorseWorkRecord rb;
  addRunToHorseWork(ra, a);
  addRunToHorseWork(rb, b);
  EXPECT_EQ(ra.bytes(), rb.bytes());
  // Popularity 06 placed first falls in the 6-7 bucket. Predicted value 50 at rank 2 falls in rank
  // bucket 2, first.
  EXPECT_EQ(ra.get(L::popBucket6To7First), 1);
  EXPECT_EQ(ra.get(L::rankBucket2First), 1);
}

}  // namespace
}  // namespace gallopex
