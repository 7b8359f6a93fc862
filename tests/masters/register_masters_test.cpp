/*
 * Runs jockey and trainer registration end to end in a temporary program folder: the tests write a
 * placeholder archive and a work file of intake lines, call the register function, then inspect
 * the record file, its index, the backup folders and the boxes shown. Good lines are stored
 * through the index, so a repeated code rewrites its earlier record. Bad input brings up a box and
 * sets the archive aside in Err-BackUp. A run must end with the start window's caption and
 * progress reset and with the work file and archive gone from their places.
 */
#include <gtest/gtest.h>

#include <functional>

#include "registration/code_index.h"
#include "masters/register_jockeys.h"
#include "masters/register_trainers.h"
#include "support/intake_lines.h"
#include "storage/jockey_record.h"
#include "storage/record_file.h"
#include "storage/trainer_record.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;

struct Masters : ::testing::Test {
  ProgramFixture p;
  std::filesystem::path archive() { return p / "ReName\\20011027K.Lzh"; }
  std::filesystem::path dbf() { return p / "database\\kis_data\\kishu.dbf"; }
  std::filesystem::path idx() { return p / "database\\kis_data\\kishu.idx"; }
  // The archive holds only placeholder text; the lines to register come from the work file.
  void jockeys(const std::string& bytes) {
    writeFile(archive(), "archive");
    writeFile(p / "Work\\zep_kis.zd2", bytes);
    registerJockeys(p.ctx, archive());
  }
  // Record numbers start at 1, the same numbers the index entries hold.
  std::string record(int n) {
    std::string r;
    RecordFile::openForReading(dbf(), JockeyLayout::size).read(n, r);
    return r;
  }
  void expectCleanEnd() {
    // These hold after failed runs as well as good ones, so an error must not leave the start
    // window mid-progress.
    EXPECT_EQ(p.ctx.start.caption, "");
    EXPECT_EQ(p.ctx.start.progress, 0);
    EXPECT_FALSE(std::filesystem::exists(p / "Work\\zep_kis.zd2"));
    EXPECT_FALSE(std::filesystem::exists(archive()));
  }
};

TEST_F(Masters, JockeysStoredThroughTheirIndex) {
  const std::string a = jockeyLine("00123", "20001231", 'a');
  const std::string b = jockeyLine("00000", "20001231", 'b');
  const std::string a2 = jockeyLine("00123", "20011027", 'c');
  jockeys(crlf({a, b, a2}));
  EXPECT_TRUE(p.ui.shown.empty());
  EXPECT_EQ(std::filesystem::file_size(dbf()), 2u * 1719);  // the second line of 00123 replaced the first
  // The index is sized ahead of its entries: only two codes are stored, yet it is 400000 bytes
  // long.
  EXPECT_EQ(std::filesystem::file_size(idx()), 400000u);
  // Code 123 keeps the slot its first line took, so its later line lands in record 1 and code 0
  // follows in record 2.
  EXPECT_EQ(readIndexEntry(idx(), 123), 1);
  EXPECT_EQ(readIndexEntry(idx(), 0), 2);
  EXPECT_EQ(record(1), jockeyRecordOf(a2).bytes());
  EXPECT_EQ(record(2), jockeyRecordOf(b).bytes());
  // The year of the last line names the backup folder.
  EXPECT_TRUE(std::filesystem::exists(p / "BackUp\\2001騎手\\20011027K.Lzh"));
  expectCleanEnd();
}

TEST_F(Masters, ExistingFileWithoutIndexGetsNewRecordsAppended) {
  // One record in a file that has no index beside it.
  writeFile(dbf(), std::string(1719, 'x'));
  jockeys(crlf({jockeyLine("00007", "20011027")}));
  // Without an index, new records go after the existing ones: code 7 lands in record 2 and record
  // 1 is left as it was.
  EXPECT_EQ(readIndexEntry(idx(), 7), 2);
  EXPECT_EQ(record(1), std::string(1719, 'x'));
}

TEST_F(Masters, BadInputStopsWithTheDataErrorBox) {
  struct Case {
    std::string bytes;
    std::string reason;
    std::uintmax_t recordsKept;
  };
  const std::string good = jockeyLine("00001", "20011027");
  // The first two cases fail the completeness check before anything is stored, so no record
  // remains; the last two fail on one line's contents, which keeps the good first line.
  const Case cases[] = {
      {crlf({good}) + jockeyLine("00002", "20011027"), "このﾃﾞｰﾀは完全でない可能性があります。", 0},  // no CR LF at the end
      {crlf({good, "short", jockeyLine("00003", "20011027")}) + std::string(1724, ' '), "このﾃﾞｰﾀは完全でない可能性があります。", 0},
      {crlf({good, jockeyLine("00x02", "20011027"), jockeyLine("00003", "20011027")}), "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", 1},
      {crlf({good, jockeyLine("00002", "2O011027")}), "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。", 1},
  };
  for (const auto& c : cases) {
    // Each case starts with no record file, no index, an empty Err-BackUp and no boxes, so its
    // counts are its own.
    std::filesystem::remove(dbf());
    std::filesystem::remove(idx());
    for (const auto& f : listFiles(p / "Err-BackUp")) std::filesystem::remove(f);
    p.ui.shown.clear();
    jockeys(c.bytes);
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].title, "ZEPﾃﾞｰﾀ不良");
    EXPECT_EQ(p.ui.shown[0].text.substr(0, c.reason.size()), c.reason);
    // Records kept is the file size in 1719-byte records, zero when no file was made.
    EXPECT_EQ(std::filesystem::exists(dbf()) ? std::filesystem::file_size(dbf()) / 1719 : 0, c.recordsKept);
    EXPECT_TRUE(std::filesystem::exists(p / "Err-BackUp\\20011027K.Lzh"));
    expectCleanEnd();
  }
}

TEST_F(Masters, ShortLineInTheMiddleKeepsTheEarlierRecords) {
  const std::string good = jockeyLine("00001", "20011027");
  std::string bytes = crlf({good, jockeyLine("00002", "20011027")});
  // The byte total still comes out as whole lines, so the fault is reported as a line out of spec
  // rather than incomplete data, and the two lines before it stay stored.
  bytes += good.substr(0, 1700) + "\r\n" + std::string(25, ' ') + "\r\n";  // whole length, lines cut differently
  jockeys(bytes + crlf({jockeyLine("00003", "20011027")}));
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"});
  EXPECT_NE(p.ui.shown[0].text.find("このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dbf()), 2u * 1719);
  EXPECT_TRUE(std::filesystem::exists(p / "Err-BackUp\\20011027K.Lzh"));
  expectCleanEnd();
}

TEST_F(Masters, FolderSettingChoosesTheBackup) {
  // Folder setting 0 files the backup under a folder with no year in its name.
  p.ctx.globals.folder = 0;
  jockeys(crlf({jockeyLine("00001", "20011027")}));
  EXPECT_TRUE(std::filesystem::exists(p / "BackUp\\騎手\\20011027K.Lzh"));
  // Folder 2: a jockey archive stays in ReName/ for the intake run.
  p.ctx.globals.folder = 2;
  jockeys(crlf({jockeyLine("00001", "20011027")}));
  EXPECT_TRUE(std::filesystem::exists(archive()));
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(Masters, ErrorSetsTheArchiveAside) {
  // A record file that cannot be written: the error box, the archive to Err-BackUp/.
  std::filesystem::create_directories(dbf());
  jockeys(crlf({jockeyLine("00001", "20011027")}));
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_TRUE(std::filesystem::exists(p / "Err-BackUp\\20011027K.Lzh"));
  expectCleanEnd();
}

TEST_F(Masters, ARuntimeErrorSetsTheArchiveAsideBeforeTheErrorBox) {
  // What lies where when the box comes up.
  struct Watcher : ScriptedUi {
    std::function<void()> atBox;
    Answer message(const MessageBoxSpec& box) override {
      atBox();
      return ScriptedUi::message(box);
    }
  } ui;
  // A context of its own, so the boxes go to the watching interface.
  AppContext ctx(p.ctx.folder, p.settings, ui);
  bool archiveAside = false, workFileGone = false;
  ui.atBox = [&] {
    archiveAside = std::filesystem::exists(p / "Err-BackUp\\20011026C.Lzh") &&
                   !std::filesystem::exists(p / "ReName\\20011026C.Lzh");
    workFileGone = !std::filesystem::exists(p / "Work\\zep_kyu.zd2");
  };
  std::filesystem::create_directories(p / "database\\cho_data\\choukyousi.dbf");  // cannot be written
  writeFile(p / "ReName\\20011026C.Lzh", "archive");
  writeFile(p / "Work\\zep_kyu.zd2", crlf({trainerLine("01001", "20011026")}));
  registerTrainers(ctx, p / "ReName\\20011026C.Lzh");
  // The flags were taken when the box came up, so the archive had already moved and the work file
  // was already removed by then.
  ASSERT_EQ(ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_TRUE(archiveAside);
  EXPECT_TRUE(workFileGone);
  EXPECT_EQ(ctx.start.caption, "");
  EXPECT_EQ(ctx.start.progress, 0);
}

TEST_F(Masters, TrainersByteExact) {
  const std::string t1 = trainerLine("01001", "20011026", 'a');
  const std::string t2 = trainerLine("01002", "20011026", 'b');
  writeFile(p / "ReName\\20011026C.Lzh", "archive");
  // The first trainer line comes twice; the repeat rewrites record 1 instead of adding a third
  // record.
  writeFile(p / "Work\\zep_kyu.zd2", crlf({t1, t2, t1}));
  registerTrainers(p.ctx, p / "ReName\\20011026C.Lzh");
  EXPECT_TRUE(p.ui.shown.empty());
  const auto file = p / "database\\cho_data\\choukyousi.dbf";
  // The stored file is exactly the two records' bytes back to back, with nothing before or between
  // them.
  EXPECT_EQ(readFile(file), trainerRecordOf(t1).bytes() + trainerRecordOf(t2).bytes());
  EXPECT_EQ(readIndexEntry(p / "database\\cho_data\\choukyousi.idx", 1002), 2);
  EXPECT_TRUE(std::filesystem::exists(p / "BackUp\\2001調教師\\20011026C.Lzh"));
  EXPECT_EQ(trainerRecordOf(t1).text(TrainerLayout::careerFlatFirst), "0123");
}

}  // namespace
}  // namespace gallopex
