#pragma once
// A race day registered through the racehorse and race-card registrations
// for the memo tests: race 1 of 東京 on 2001/10/28 (slot 0) with the runners
// AB00002, CD00003 and AB00001, day copies 1 to 3. The master file holds an
// older horse first, so that each horse has another number there (2 to 4).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exports/horse_memo.h"
#include "support/card_lines.h"
#include "racecard_registration/racehorse_files.h"
#include "racecard_registration/register_racehorses.h"
#include "storage/racehorse_record.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

struct MemoDay : ::testing::Test {
  ProgramFixture fx;
  std::filesystem::path dayFile = fx / "database\\uma_data\\20011028.dbf";

  MemoDay() {
    fx.settings.write("EndDay", "2001/10/21");
    // An older delivery: one horse of its own.
    writeFile(fx / "ReName\\20011020U.lzh", "archive");
    writeFile(fx / "Work\\zep_uma.zd2", joinLines({horseLine({.horseId = "ZZ00009", .dataDate = "20011020"})}));
    registerRacehorses(fx.ctx, fx / "ReName\\20011020U.lzh");
    // The day: the racehorses in runner order and the race card of race 1.
    const std::vector<std::string> runners{"AB00002", "CD00003", "AB00001"};
    RaceLineSpec race{.runners = 3};
    std::vector<std::string> runnerLines;
    for (const auto& id : runners) runnerLines.push_back(runnerLine({.raceKey = raceKeyOf(race), .horseId = id}));
    writeFile(fx / "ReName\\20011028DD.lzh", "archive");
    writeFile(fx / "Work\\zep_uma.zd2",
              joinLines({horseLine({.horseId = "AB00002", .name = "ﾆﾊﾞﾝ"}), horseLine({.horseId = "CD00003", .name = "ｻﾝﾊﾞﾝ"}),
                         horseLine({.horseId = "AB00001", .name = "ｲﾁﾊﾞﾝ"})}));
    writeFile(fx / "Work\\zep_den1.zd2", joinLines({raceLine(race)}));
    writeFile(fx / "Work\\zep_den2.zd2", joinLines(runnerLines));
    registerRacehorses(fx.ctx, fx / "ReName\\20011028DD.lzh");
    EXPECT_TRUE(fx.ui.shown.empty()) << (fx.ui.shown.empty() ? "" : fx.ui.shown[0].text);
    fx.ui.shown.clear();
  }

  MemoRunner runner(int horseNo, std::string name = "ニバン　　　　　　") {
    MemoRunner r;
    r.state.venueSlot = "0";
    r.state.raceIndex = "0";
    r.state.dayKey = "20011028";
    r.horseNo = horseNo;
    r.horseName = std::move(name);
    return r;
  }
  RacehorseRecord read(const std::filesystem::path& file, std::int32_t n) {
    RacehorseRecord r;
    EXPECT_TRUE(RecordFile::openForReading(file, RacehorseRecord::kSize).read(n, r)) << file << " " << n;
    return r;
  }
  void write(const std::filesystem::path& file, std::int32_t n, const RacehorseRecord& r) {
    RecordFile::openForWriting(file, RacehorseRecord::kSize).write(n, r);
  }
  RacehorseRecord master(std::string_view horseId) {
    return read(racehorseFilePath(fx.ctx.folder), racehorseRecordNumber(fx.ctx.folder, horseId));
  }
  // The day copies in runner order: AB00002 1, CD00003 2, AB00001 3.
  RacehorseRecord dayCopy(std::int32_t n) { return read(dayFile, n); }
  static std::string memoOf(const RacehorseRecord& r) { return std::string(r.text(RacehorseLayout::memo)); }
};

}  // namespace gallopex::testing
