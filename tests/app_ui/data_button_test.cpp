// The data button of the start window: one press takes in a download
// folder of jockey, trainer and odds archives of two dates, a junk file and
// a damaged archive; on a first start the download folder is ready to use.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/startup.h"
#include "app/ui/start_window.h"
#include "registration/code_index.h"
#include "support/intake_lines.h"
#include "storage/jockey_record.h"
#include "storage/odds_record.h"
#include "storage/trainer_record.h"
#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Finds a label by its object name. A missing label records a failure but returns an empty string,
// so the test goes on to its other checks.
QString labelText(QWidget& w, const char* name) {
  auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
  if (!l) ADD_FAILURE() << "no label " << name;
  return l ? l->text() : QString();
}

TEST(DataButton, JockeysTrainersAndOddsOfTwoDatesWithJunkAndADamagedArchive) {
  ProgramFixture p;
  const fs::path download = freshDirectory("download");
  // The folder is stored with a trailing slash, the form the setting holds.
  p.ctx.globals.downLoad = download.string() + "/";
  p.settings.write("DownLoad", p.ctx.globals.downLoad);

  // Jockey 00123 appears on both dates. Because archives are taken oldest first, the 20011027 line
  // overwrites the 20011020 one.
  const std::string jockeyOld = jockeyLine("00123", "20011020", 'a');
  const std::string jockeyNew = jockeyLine("00123", "20011027", 'b');
  const std::string jockeyOther = jockeyLine("00456", "20011027", 'c');
  const std::string trainerOld = trainerLine("01001", "20011020", 'd');
  const std::string trainerNew = trainerLine("02002", "20011027", 'e');
  const std::string oddsOld = oddsLine("04", 1, "20011020", {"00040", "00015"});
  const std::string oddsNew = oddsLine("05", 2, "20011027", {"00021", "*    ", "00032"});
  // The download names put the newer data first.
  writeLhaArchive(download / "a_kis.lzh", {{"ZEP_KIS.ZD2", crlf({jockeyNew, jockeyOther})}});
  // This member name is in lower case and the one above in upper case; the expectations below show
  // both are read.
  writeLhaArchive(download / "b_kis.lzh", {{"zep_kis.zd2", crlf({jockeyOld})}}, 1);
  writeLhaArchive(download / "c_kyu.lzh", {{"zep_kyu.zd2", crlf({trainerNew})}});
  writeLhaArchive(download / "d_kyu.lzh", {{"zep_kyu.zd2", crlf({trainerOld})}});
  writeLhaArchive(download / "e_ods.lzh", {{"zep_ods.zd2", crlf({oddsNew})}});
  writeLhaArchive(download / "f_ods.lzh", {{"zep_ods.zd2", crlf({oddsOld})}});
  writeFile(download / "g_junk.txt", "no archive\r\n");
  std::string damaged = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyOther})}});
  // Flips bits in one byte near the end, so this archive is rejected and moved to Err-BackUp
  // instead of adding jockeyOther a second time.
  damaged[damaged.size() - 20] ^= 0x11;
  writeFile(download / "h_damaged.lzh", damaged);

  StartWindow w(p.ctx);
  p.ui.answers = {Answer::Ok};
  // Command1 is the data button's object name, and clicking it runs the whole intake
  // synchronously.
  w.findChild<QPushButton*>("Command1")->click();

  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  // Oldest first: the older jockey line was replaced in place by the newer one,
  // the older trainer came first.
  EXPECT_EQ(readFile(p / "database\\kis_data\\kishu.dbf"),
            jockeyRecordOf(jockeyNew).bytes() + jockeyRecordOf(jockeyOther).bytes());
  // Record 1 keeps code 123 because the newer line replaced the older one in place. Code 456
  // follows as record 2.
  EXPECT_EQ(readIndexEntry(p / "database\\kis_data\\kishu.idx", 123), 1);
  EXPECT_EQ(readIndexEntry(p / "database\\kis_data\\kishu.idx", 456), 2);
  EXPECT_EQ(readFile(p / "database\\cho_data\\choukyousi.dbf"),
            trainerRecordOf(trainerOld).bytes() + trainerRecordOf(trainerNew).bytes());
  EXPECT_EQ(readIndexEntry(p / "database\\cho_data\\choukyousi.idx", 1001), 1);
  EXPECT_EQ(readIndexEntry(p / "database\\cho_data\\choukyousi.idx", 2002), 2);
  // The odds file is named by oddsLine's first argument and the date. 00040 and 00015 read as 4.0
  // and 1.5, and the lower odds rank first in popularity.
  OddsRecord odds;
  odds.set(OddsLayout::winOdds, 1, 1, 4.0f);
  odds.set(OddsLayout::winOdds, 1, 2, 1.5f);
  odds.set(OddsLayout::popularity, 1, 1, std::int16_t{2});
  odds.set(OddsLayout::popularity, 1, 2, std::int16_t{1});
  EXPECT_EQ(readFile(p / "database\\odds_data\\0420011020.dbf"), odds.bytes());
  // Cleared so the second file is compared against the 20011027 values alone.
  odds.clear();
  // 00021 and 00032 become 2.1 and 3.2. The scratched entry, given as *, takes kOddsScratched and
  // ranks last in popularity, 3.
  odds.set(OddsLayout::winOdds, 2, 1, static_cast<float>(21 * 0.1));
  odds.set(OddsLayout::winOdds, 2, 2, kOddsScratched);
  odds.set(OddsLayout::winOdds, 2, 3, static_cast<float>(32 * 0.1));
  odds.set(OddsLayout::popularity, 2, 1, std::int16_t{1});
  odds.set(OddsLayout::popularity, 2, 2, std::int16_t{3});
  odds.set(OddsLayout::popularity, 2, 3, std::int16_t{2});
  EXPECT_EQ(readFile(p / "database\\odds_data\\0520011027.dbf"), odds.bytes());

  // Each archive is kept under a folder for its year and type, renamed to its date plus K, C or
  // OD.
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), (std::vector<std::string>{"20011020K.Lzh", "20011027K.Lzh"}));
  EXPECT_EQ(fileNames(p / "BackUp\\2001調教師"), (std::vector<std::string>{"20011020C.Lzh", "20011027C.Lzh"}));
  EXPECT_EQ(fileNames(p / "BackUp\\2001オッズ"), (std::vector<std::string>{"20011020OD.Lzh", "20011027OD.Lzh"}));
  // The backup holds the archive exactly as downloaded.
  EXPECT_EQ(readFile(p / "BackUp\\2001調教師\\20011020C.Lzh"), lhaArchiveBytes({{"zep_kyu.zd2", crlf({trainerOld})}}));
  EXPECT_EQ(fileNames(p / "Err-BackUp"), (std::vector<std::string>{"g_junk.txt", "h_damaged.lzh"}));
  // The work folders and the download folder are left empty once the intake is done.
  for (const char* folder : {"Work", "Lzh", "ReName"}) EXPECT_EQ(fileNames(p / folder), std::vector<std::string>{}) << folder;
  EXPECT_EQ(fileNames(download), std::vector<std::string>{});

  // After the run the progress labels, the bar and the busy flag are back at rest.
  EXPECT_EQ(labelText(w, "Label3_0"), "0");
  EXPECT_EQ(labelText(w, "Label3_1"), "/0");
  EXPECT_EQ(labelText(w, "Label2"), "");
  EXPECT_EQ(w.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
  EXPECT_FALSE(p.ui.busy);
}

// Start-up creates the default download folder, so archives put there are taken on the first
// press.
TEST(DataButton, FirstStartTakesArchivesFromTheDefaultDownloadFolder) {
  MemorySettingsStore settings;
  testing::ScriptedUi ui;
  AppContext ctx(ProgramFolder(freshDirectory("first") / "Gallopex"), settings, ui);
  InstanceLock lock;
  ASSERT_EQ(startUpProgram(ctx, lock), StartUpResult::Ready);
  ASSERT_EQ(ctx.globals.downLoad, ctx.folder.root().string() + "/DownLoad/");

  const std::string jockey = jockeyLine("00123", "20011020", 'a');
  writeLhaArchive(fs::path(ctx.globals.downLoad) / "kis.lzh", {{"zep_kis.zd2", crlf({jockey})}});
  StartWindow w(ctx);
  ui.answers = {Answer::Ok};
  w.findChild<QPushButton*>("Command1")->click();

  EXPECT_EQ(ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(ctx.folder / "database\\kis_data\\kishu.dbf"), jockeyRecordOf(jockey).bytes());
  EXPECT_EQ(fileNames(ctx.folder / "BackUp\\2001騎手"), std::vector<std::string>{"20011020K.Lzh"});
}

TEST(DataButton, AMissingDownloadFolderIsNamedInTheErrorBox) {
  ProgramFixture p;
  p.ctx.globals.downLoad = (freshDirectory("gone") / "DownLoad").string() + "/";
  StartWindow w(p.ctx);
  w.findChild<QPushButton*>("Command1")->click();
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  // The box shows error 76, its text and the missing path, each on its own line after a carriage
  // return. No registration question comes before it.
  EXPECT_EQ(p.ui.shown[0].text, "76\rパスが見つかりません。\r" + p.ctx.globals.downLoad);
  EXPECT_FALSE(p.ui.busy);
}

}  // namespace
}  // namespace gallopex
