/*
 * Checks runIntake, the data button, from start to end. A run lists the download folder together
 * with archives that a stopped run left in Lzh/ or ReName/, and asks for confirmation. It then
 * copies each download to the copy folder when one is set, moves it into Lzh/, renames it into
 * ReName/, and registers the data oldest date first. Last, it files each archive under BackUp/ or
 * sets it aside in Err-BackUp/. The boxes are checked through the scripted UI's record and its
 * queue of answers. The fault tests use file size limits, full tmpfs mounts, killed writes and a
 * folder-sync hook. They check that a failing disk ends the run with its storage error and leaves
 * the download for the next press.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "intake/intake_run.h"
#include "masters/register_jockeys.h"
#include "registration/registration_frame.h"
#include "support/intake_lines.h"
#include "storage/folder_sync.h"
#include "storage/jockey_record.h"
#include "storage/odds_record.h"
#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "storage/trainer_record.h"
#include "support/file_size_limit.h"
#include "support/full_tmpfs.h"
#include "support/killed_writes.h"
#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// An archive of twelve jockeys: more than 16 KB, more than a nearly full
// small disk takes.
std::string twelveJockeysArchive() {
  std::vector<std::string> jockeys;
  // Numbers are padded to five digits, so 1 becomes "00001" and 12 becomes "00012".
  for (int n = 1; n <= 12; ++n) {
    const std::string number = std::to_string(n);
    jockeys.push_back(jockeyLine(std::string(5 - number.size(), '0') + number, "20011027"));
  }
  return lhaArchiveBytes({{"zep_kis.zd2", crlf(jockeys)}});
}

struct IntakeRun : ::testing::Test {
  ProgramFixture p;
  fs::path download = freshDirectory("download");
  // The setting goes into both the globals and the stored settings, because the no-download box
  // quotes the stored one.
  void SetUp() override {
    p.ctx.globals.downLoad = download.string() + "/";
    p.settings.write("DownLoad", p.ctx.globals.downLoad);
  }
  // After a run that finishes, every working folder and the download folder are empty.
  void expectFoldersEmpty() {
    EXPECT_EQ(fileNames(p / "Work"), std::vector<std::string>{});
    EXPECT_EQ(fileNames(p / "Lzh"), std::vector<std::string>{});
    EXPECT_EQ(fileNames(p / "ReName"), std::vector<std::string>{});
    EXPECT_EQ(fileNames(download), std::vector<std::string>{});
  }
  // The values a run leaves on the start screen: the counter back to "0" of "/0", no caption, no
  // progress, and the busy state off.
  void expectIdleEnd() {
    EXPECT_EQ(p.ctx.start.counter, "0");
    EXPECT_EQ(p.ctx.start.counterTotal, "/0");
    EXPECT_EQ(p.ctx.start.caption, "");
    EXPECT_EQ(p.ctx.start.progress, 0);
    EXPECT_FALSE(p.ui.busy);
  }
};

TEST_F(IntakeRun, Guards) {
  // With no download folder set, only the settings error box is shown.
  p.ctx.globals.downLoad.clear();
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"設定ｴﾗｰ"});

  p.ui.shown.clear();
  p.ctx.globals.downLoad = download.string() + "/";
  // An existing but empty download folder gives the confirmation-titled box that quotes the
  // folder.
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"登録確認"});
  EXPECT_NE(p.ui.shown[0].text.find("　現在のフォルダ設定は　" + download.string() + "/　です。"), std::string::npos);

  // A download folder that does not exist cannot be listed: the error box.
  p.ui.shown.clear();
  p.ctx.globals.downLoad = (download / "missing").string() + "/";
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  // The error text starts with the error number 76 and then a CR.
  EXPECT_EQ(p.ui.shown[0].text.substr(0, 3), "76\r");
  EXPECT_FALSE(p.ui.busy);
  p.ctx.globals.downLoad = download.string() + "/";

  p.ui.shown.clear();
  writeFile(download / "a.lzh", "x");
  writeFile(download / "b.lzh", "y");
  // The two files are counted in the confirmation box. Cancel leaves both of them in place, and
  // the total counter is never set.
  p.ui.answers = {Answer::Cancel};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾕｰｻﾞｰｷｬﾝｾﾙ"}));
  EXPECT_EQ(p.ui.shown[0].text, "2個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この2ﾌｧｲﾙを登録します。");
  EXPECT_EQ(fileNames(download), (std::vector<std::string>{"a.lzh", "b.lzh"}));
  EXPECT_EQ(p.ctx.start.counterTotal, "/0");
}

// Compares every field of a box, so a change of icon, buttons or default button fails even when
// the text is the same.
void expectBox(const MessageBoxSpec& got, const MessageBoxSpec& want) {
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.icon, want.icon) << want.text;
  EXPECT_EQ(got.buttons, want.buttons) << want.text;
  EXPECT_EQ(got.defaultButton, want.defaultButton) << want.text;
}

TEST_F(IntakeRun, EveryBoxOfTheRunAsShown) {
  const MessageBoxSpec noFolder{
      "ﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞされるﾌｫﾙﾀﾞが設定されていません。ﾒﾆｭｰ＞ｵﾌﾟｼｮﾝ＞設定によりﾌｫﾙﾀﾞを設定してください。", "設定ｴﾗｰ",
      MessageIcon::None, MessageButtons::Ok, 1};
  const MessageBoxSpec noDownload{"ﾌｧｲﾙがありません。原因としては、ﾀﾞｳﾝﾛｰﾄﾞされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、"
                                  "思われます。　現在のフォルダ設定は　" +
                                      p.settings.read("DownLoad", "") + "　です。",
                                  "登録確認", MessageIcon::Exclamation, MessageButtons::Ok, 1};
  const MessageBoxSpec confirmTwo{"2個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この2ﾌｧｲﾙを登録します。", "登録確認",
                                  MessageIcon::Question, MessageButtons::OkCancel, 1};
  const MessageBoxSpec cancelled{"ﾃﾞｰﾀはﾘﾈｰﾑされませんでした。", "ﾕｰｻﾞｰｷｬﾝｾﾙ", MessageIcon::None, MessageButtons::Ok, 1};
  const MessageBoxSpec oldFormat{"旧フォーマットが使用できるのは成績のみです。", "旧フォーマット", MessageIcon::None,
                                 MessageButtons::Ok, 1};
  const MessageBoxSpec nothingRenamed{
      "ﾌｧｲﾙがﾘﾈｰﾑされていません。原因としては、ﾘﾈｰﾑされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。",
      "登録確認", MessageIcon::Exclamation, MessageButtons::Ok, 1};
  const MessageBoxSpec cardsAlone{"このﾃﾞｰﾀは出馬票のみです。「成績+競走馬」で競走馬ﾃﾞｰﾀを登録していますか？", "登録確認",
                                  MessageIcon::Question, MessageButtons::YesNo, 1};
  const MessageBoxSpec done{"ﾃﾞｰﾀの処理は完了しました。", "処理完了", MessageIcon::None, MessageButtons::Ok, 1};
  const MessageBoxSpec refused{"現在この形式（１開催８日分データ）には対応していません。データは　Err-BackUp　にバックアップします。",
                               "エラー", MessageIcon::Information, MessageButtons::Ok, 1};

  // Each call clears the recorded boxes, queues the answers for the boxes that ask, and returns
  // what the run showed.
  auto runWith = [&](std::deque<Answer> answers) {
    p.ui.shown.clear();
    p.ui.answers = std::move(answers);
    runIntake(p.ctx);
    return p.ui.shown;
  };
  const std::string downLoad = p.ctx.globals.downLoad;
  p.ctx.globals.downLoad.clear();
  auto shown = runWith({});
  ASSERT_EQ(shown.size(), 1u);
  expectBox(shown[0], noFolder);

  p.ctx.globals.downLoad = downLoad;
  shown = runWith({});
  ASSERT_EQ(shown.size(), 1u);
  expectBox(shown[0], noDownload);

  writeFile(download / "a.lzh", "x");
  writeFile(download / "b.lzh", "y");
  shown = runWith({Answer::Cancel});
  ASSERT_EQ(shown.size(), 2u);
  expectBox(shown[0], confirmTwo);
  expectBox(shown[1], cancelled);

  // No archive among them: nothing renamed.
  shown = runWith({Answer::Ok});
  ASSERT_EQ(shown.size(), 2u);
  expectBox(shown[1], nothingRenamed);

  // Old-format jockeys, race cards alone, results of 37 races.
  std::string card(777, '1');
  card.replace(0, 20, "04200103010120011027");
  std::string result(2754, '1');
  result.replace(0, 20, "04200103010120011027");
  writeLhaArchive(download / "a.lzh", {{"zep_kis.dat", "old jockeys\r\n"}});
  writeLhaArchive(download / "b.lzh", {{"zep_den1.zd2", crlf({card})}, {"zep_den2.zd2", "runners\r\n"}});
  writeLhaArchive(download / "c.lzh", {{"zep_sei1.zd2", crlf(std::vector<std::string>(37, result))}});
  // The answers are OK to the confirmation, then OK to the old-format box, OK to the refused box,
  // and No to the cards-alone question. The question about b comes after the boxes about a and c.
  shown = runWith({Answer::Ok, Answer::Ok, Answer::Ok, Answer::No});
  ASSERT_EQ(shown.size(), 5u);
  expectBox(shown[1], oldFormat);
  expectBox(shown[2], refused);
  expectBox(shown[3], cardsAlone);
  expectBox(shown[4], done);
}

TEST_F(IntakeRun, CountersAndCaptionsFollowBothPhases) {
  // The counters and the caption as each repaint shows them.
  struct Watcher : ScriptedUi {
    AppContext* ctx = nullptr;
    std::vector<std::pair<std::string, std::string>> counters;
    std::vector<std::string> captions;
    void repaint() override {
      const std::pair<std::string, std::string> now{ctx->start.counter, ctx->start.counterTotal};
      if (counters.empty() || counters.back() != now) counters.push_back(now);
      if (!ctx->start.caption.empty() && (captions.empty() || captions.back() != ctx->start.caption))
        captions.push_back(ctx->start.caption);
    }
  } ui;
  // A context of its own, so that the run repaints through the watcher. Its globals are copied
  // from the fixture so it uses the same download folder.
  AppContext ctx(p.ctx.folder, p.settings, ui);
  ctx.globals = p.ctx.globals;
  ui.ctx = &ctx;
  writeLhaArchive(download / "a.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  writeFile(download / "b.txt", "junk");
  writeLhaArchive(download / "c.lzh", {{"zep_kyu.zd2", crlf({trainerLine("01001", "20011026")})}});
  writeLhaArchive(download / "d.lzh", {{"zep_ods.zd2", crlf({oddsLine("04", 1, "20011028", {"00020"})})}});
  runIntake(ctx);
  using C = std::vector<std::pair<std::string, std::string>>;
  // The rename phase counts all four downloads, the text file included, up to "/4". The
  // registration phase counts the three renamed archives up to "/3", and the end resets the pair
  // to "0" of "/0".
  EXPECT_EQ(ui.counters, (C{{"0", "/4"}, {"1", "/4"}, {"2", "/4"}, {"3", "/4"}, {"4", "/4"}, {"4", "/3"}, {"1", "/3"},
                            {"2", "/3"}, {"3", "/3"}, {"0", "/0"}}));
  // Trainers of 1026 first, then the jockeys, each creating its index.
  const std::vector<std::string> index = {"新規インデックス作成中",        "新規インデックス作成中 ・",
                                          "新規インデックス作成中 ・・",   "新規インデックス作成中 ・・・",
                                          "新規インデックス作成中 ・",     "新規インデックス作成中 ・・",
                                          "新規インデックス作成中 ・・・", "新規インデックス作成中 ・",
                                          "新規インデックス作成中 ・・",   "新規インデックス作成中 ・・・"};
  // The trainers of 1026 are registered before the jockeys of 1027 because their date is older.
  // Each of these registrations cycles the index caption through one to three dots. The odds show
  // only their own caption.
  std::vector<std::string> expected{"厩舎データを登録中　："};
  expected.insert(expected.end(), index.begin(), index.end());
  expected.push_back("厩舎データを登録中　：");
  expected.push_back("騎手データを登録中　：");
  expected.insert(expected.end(), index.begin(), index.end());
  expected.push_back("騎手データを登録中　：");
  expected.push_back("オッズデータを登録中　：");
  EXPECT_EQ(ui.captions, expected);
  EXPECT_EQ(ctx.start.caption, "");
  EXPECT_EQ(ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));

  // Nothing renamed: the counters keep the values of the rename phase.
  writeFile(download / "e.txt", "junk");
  ui.shown.clear();
  runIntake(ctx);
  EXPECT_EQ(ui.titles(), (std::vector<std::string>{"登録確認", "登録確認"}));
  EXPECT_EQ(ctx.start.counter, "1");
  EXPECT_EQ(ctx.start.counterTotal, "/1");
}

TEST_F(IntakeRun, FolderTwoSetsJockeysAsideAndDeletesOdds) {
  // Folder setting 2: the jockeys are still registered, but their archive goes to Err-BackUp/ and
  // the odds archive is not filed anywhere. The database files still get the expected sizes.
  p.ctx.globals.folder = 2;
  writeLhaArchive(download / "a.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  writeLhaArchive(download / "b.lzh", {{"zep_ods.zd2", crlf({oddsLine("04", 1, "20011028", {"00020"})})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{"20011027K.Lzh"});
  EXPECT_TRUE(listFiles(p / "BackUp").empty());
  EXPECT_EQ(fs::file_size(p / "database\\kis_data\\kishu.dbf"), 1719u);
  EXPECT_EQ(fs::file_size(p / "database\\odds_data\\0420011028.dbf"), 1392u);
  expectFoldersEmpty();
}

TEST_F(IntakeRun, DownloadsAreRenamedRegisteredOldestFirstAndFiled) {
  const std::string jockeyOld = jockeyLine("00123", "20011020", 'a');
  const std::string jockeyOther = jockeyLine("00456", "20011020", 'b');
  const std::string jockeyNew = jockeyLine("00123", "20011027", 'c');
  const std::string trainer = trainerLine("01001", "20011026", 'd');
  // Downloads in name order are not date order.
  writeLhaArchive(download / "a_kis1027.lzh", {{"ZEP_KIS.ZD2", crlf({jockeyNew})}});
  writeLhaArchive(download / "b_kis1020.lzh", {{"zep_kis.zd2", crlf({jockeyOld, jockeyOther})}}, 1);
  writeLhaArchive(download / "c_kyu.lzh", {{"zep_kyu.zd2", crlf({trainer})}});
  writeLhaArchive(download / "d_ods1027.lzh",
                  {{"zep_ods.zd2", crlf({oddsLine("04", 1, "20011027", {"00040", "00015", "00032", "00021"})})}});
  writeLhaArchive(download / "e_ods1028.lzh", {{"zep_ods.zd2", crlf({oddsLine("05", 11, "20011028", {"00015", "00012"})})}});
  writeFile(download / "f_junk.txt", "no archive\r\n");
  std::string damaged = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyOther})}});
  // Flipping bits in one byte near the end damages the archive, which then goes to Err-BackUp/
  // under its download name.
  damaged[damaged.size() - 20] ^= 0x11;
  writeFile(download / "g_damaged.lzh", damaged);
  writeLhaArchive(download / "h_unknown.lzh", {{"zep_xyz.zd2", "data\r\n"}});
  writeLhaArchive(download / "i_shortline.lzh", {{"zep_kyu.zd2", crlf({trainerLine("01002", "20011027"), "short"})}});

  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);

  // Only one data-fault box is shown, and the remaining bad downloads are set aside without one.
  // The trainer archive whose second line is short is set aside under its renamed name,
  // 20011027C.Lzh.
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ZEPﾃﾞｰﾀ不良", "処理完了"}));
  // Jockeys: 1020 came first, so 1027's line of 00123 replaced it in place.
  EXPECT_EQ(readFile(p / "database\\kis_data\\kishu.dbf"),
            jockeyRecordOf(jockeyNew).bytes() + jockeyRecordOf(jockeyOther).bytes());
  EXPECT_EQ(fs::file_size(p / "database\\kis_data\\kishu.idx"), 400000u);
  EXPECT_EQ(readFile(p / "database\\cho_data\\choukyousi.dbf"), trainerRecordOf(trainer).bytes());
  // Odds of "00040" are stored as 4.0, meaning digits × 0.1. Popularity ranks the lowest odds
  // first, so 1.5, 2.1, 3.2 and 4.0 become 1, 2, 3 and 4, which for horses 1 to 4 is {4, 1, 3, 2}.
  OddsRecord odds;
  odds.set(OddsLayout::winOdds, 1, 1, 4.0f);
  odds.set(OddsLayout::winOdds, 1, 2, 1.5f);
  odds.set(OddsLayout::winOdds, 1, 3, static_cast<float>(32 * 0.1));
  odds.set(OddsLayout::winOdds, 1, 4, static_cast<float>(21 * 0.1));
  for (int h = 1; h <= 4; ++h) odds.set(OddsLayout::popularity, 1, h, static_cast<std::int16_t>(std::array{4, 1, 3, 2}[h - 1]));
  EXPECT_EQ(readFile(p / "database\\odds_data\\0420011027.dbf"), odds.bytes());
  // The second odds file is keyed by venue 05 and the date, and holds race 11 only.
  odds.clear();
  odds.set(OddsLayout::winOdds, 11, 1, 1.5f);
  odds.set(OddsLayout::winOdds, 11, 2, static_cast<float>(12 * 0.1));
  odds.set(OddsLayout::popularity, 11, 1, std::int16_t{2});
  odds.set(OddsLayout::popularity, 11, 2, std::int16_t{1});
  EXPECT_EQ(readFile(p / "database\\odds_data\\0520011028.dbf"), odds.bytes());

  // Each filed archive goes into a folder of its year and kind under BackUp/, named by its date,
  // and keeps the downloaded bytes.
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), (std::vector<std::string>{"20011020K.Lzh", "20011027K.Lzh"}));
  EXPECT_EQ(fileNames(p / "BackUp\\2001調教師"), std::vector<std::string>{"20011026C.Lzh"});
  EXPECT_EQ(fileNames(p / "BackUp\\2001オッズ"), (std::vector<std::string>{"20011027OD.Lzh", "20011028OD.Lzh"}));
  EXPECT_EQ(readFile(p / "BackUp\\2001騎手\\20011027K.Lzh"), lhaArchiveBytes({{"ZEP_KIS.ZD2", crlf({jockeyNew})}}));
  EXPECT_EQ(fileNames(p / "Err-BackUp"),
            (std::vector<std::string>{"20011027C.Lzh", "f_junk.txt", "g_damaged.lzh", "h_unknown.lzh"}));
  expectFoldersEmpty();
  expectIdleEnd();
}

TEST_F(IntakeRun, OldFormatOfOtherDataSetsAsideThatArchiveOnly) {
  // An old-format jockey archive is set aside under its download name after the old-format box.
  // The new-format archive next to it is still registered and filed.
  writeLhaArchive(download / "a_old.lzh", {{"zep_kis.dat", "old jockeys\r\n"}});
  writeLhaArchive(download / "b_kis.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "旧フォーマット", "処理完了"}));
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{"a_old.lzh"});
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  expectFoldersEmpty();
}

TEST_F(IntakeRun, NothingIsOverwrittenInErrBackUp) {
  // Left by an earlier run that was stopped (no archive), and an earlier reject.
  writeFile(p / "ReName\\20011027K.Lzh", "left over");
  writeFile(p / "Err-BackUp\\20011027K.Lzh", "older reject");
  writeFile(p / "Err-BackUp\\junk.txt", "older junk");
  writeFile(download / "junk.txt", "new junk");
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  // Each name already taken gets "_2", and the older files keep their bytes.
  EXPECT_EQ(fileNames(p / "Err-BackUp"),
            (std::vector<std::string>{"20011027K.Lzh", "20011027K_2.Lzh", "junk.txt", "junk_2.txt"}));
  EXPECT_EQ(readFile(p / "Err-BackUp\\20011027K.Lzh"), "older reject");
  EXPECT_EQ(readFile(p / "Err-BackUp\\20011027K_2.Lzh"), "left over");
  EXPECT_EQ(readFile(p / "Err-BackUp\\junk_2.txt"), "new junk");
  EXPECT_FALSE(p.ui.busy);
}

TEST_F(IntakeRun, ArchivesOfAStoppedRunJoinTheNextRun) {
  const std::string jockeyOld = jockeyLine("00123", "20011020", 'a');
  const std::string jockeyNew = jockeyLine("00123", "20011027", 'b');
  const std::string trainer = trainerLine("01001", "20011026", 'c');
  // Taken but not renamed, renamed but not registered, and new downloads,
  // one of them of the same name as the archive in Lzh/.
  writeLhaArchive(p / "Lzh\\b.lzh", {{"zep_kis.zd2", crlf({jockeyOld})}});
  writeLhaArchive(p / "ReName\\20011026C.Lzh", {{"zep_kyu.zd2", crlf({trainer})}});
  writeLhaArchive(download / "a.lzh", {{"zep_kis.zd2", crlf({jockeyNew})}});
  writeLhaArchive(download / "b.lzh", {{"zep_ods.zd2", crlf({oddsLine("04", 1, "20011028", {"00020"})})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(p.ui.shown[0].text, "4個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この4ﾌｧｲﾙを登録します。");
  // Oldest data first: the jockey of 1027 replaced that of 1020.
  EXPECT_EQ(readFile(p / "database\\kis_data\\kishu.dbf"), jockeyRecordOf(jockeyNew).bytes());
  EXPECT_EQ(readFile(p / "database\\cho_data\\choukyousi.dbf"), trainerRecordOf(trainer).bytes());
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), (std::vector<std::string>{"20011020K.Lzh", "20011027K.Lzh"}));
  EXPECT_EQ(fileNames(p / "BackUp\\2001調教師"), std::vector<std::string>{"20011026C.Lzh"});
  EXPECT_EQ(fileNames(p / "BackUp\\2001オッズ"), std::vector<std::string>{"20011028OD.Lzh"});
  EXPECT_TRUE(listFiles(p / "Err-BackUp").empty());
  expectFoldersEmpty();
  expectIdleEnd();
}

TEST_F(IntakeRun, ArchivesOfAStoppedRunAreTakenUpWithoutDownloads) {
  // Only a renamed archive left in ReName/ by a stopped run, and no downloads: it is still counted
  // as one file and registered.
  writeLhaArchive(p / "ReName\\20011027K.Lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(p.ui.shown[0].text, "1個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この1ﾌｧｲﾙを登録します。");
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  expectFoldersEmpty();

  // Cancel leaves them where they are.
  writeLhaArchive(p / "Lzh\\x.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011103")})}});
  p.ui.shown.clear();
  // Cancel leaves the archive in Lzh/ for the next press.
  p.ui.answers = {Answer::Cancel};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ﾕｰｻﾞｰｷｬﾝｾﾙ"}));
  EXPECT_EQ(fileNames(p / "Lzh"), std::vector<std::string>{"x.lzh"});
}

TEST_F(IntakeRun, RacehorsesAloneAreSetAsideUnderTheirDownloadName) {
  // Racehorses alone cannot be named by a date, so the archive is set aside under its download
  // name while the jockeys are still filed.
  writeLhaArchive(download / "a_uma.lzh", {{"zep_uma.zd2", "horses\r\n"}});
  writeLhaArchive(download / "b_kis.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "ZEPﾃﾞｰﾀ不良", "処理完了"}));
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{"a_uma.lzh"});
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  expectFoldersEmpty();
}

TEST_F(IntakeRun, RaceCardsAloneAskFirst) {
  std::string card(777, '1');
  card.replace(0, 20, "04200103010120011027");
  writeLhaArchive(download / "a_den.lzh", {{"zep_den1.zd2", crlf({card})}, {"zep_den2.zd2", "runners\r\n"}});
  writeLhaArchive(download / "b_kis.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011028")})}});
  // The second answer, No, refuses the cards-alone question. The single-race cards are then set
  // aside under their renamed name, which ends in "DDZ".
  p.ui.answers = {Answer::Ok, Answer::No};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "登録確認", "処理完了"}));
  EXPECT_EQ(p.ui.shown[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{"20011027DDZ.Lzh"});
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011028K.Lzh"});
  expectFoldersEmpty();
}

TEST_F(IntakeRun, MemberNamesNeverLeaveWork) {
  // The member whose name walks up out of the folder is never written anywhere, and the jockey
  // member next to it is still registered.
  writeLhaArchive(download / "a.lzh",
                  {{"..\\..\\..\\escaped.txt", "x"}, {"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_FALSE(fs::exists(p.root().parent_path() / "escaped.txt"));
  EXPECT_FALSE(fs::exists(p.root() / "escaped.txt"));
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  expectFoldersEmpty();
}

TEST_F(IntakeRun, CompressedArchiveOfTheLhaCommand) {
  // Skipped unless the external lha command is installed. The archive it makes has to carry the
  // "-lh5-" method header, so the compressed path is tested.
  if (std::system("command -v lha >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lha command";
  const auto src = freshDirectory("lha-src");
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back(trainerLine("0" + std::to_string(1000 + i), "20011026"));
  writeFile(src / "ZEP_KYU.ZD2", crlf(lines));
  const std::string cmd = "cd '" + src.string() + "' && lha ao5q '" + (download / "kyu.lzh").string() +
                          "' ZEP_KYU.ZD2 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_NE(readFile(download / "kyu.lzh").find("-lh5-"), std::string::npos);
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  // 40 trainers are registered, so the expected file size is 40 × 1238 bytes.
  EXPECT_EQ(fs::file_size(p / "database\\cho_data\\choukyousi.dbf"), 40u * 1238);
  EXPECT_EQ(fileNames(p / "BackUp\\2001調教師"), std::vector<std::string>{"20011026C.Lzh"});
  expectFoldersEmpty();
  expectIdleEnd();
}

TEST_F(IntakeRun, ARegistrationFilesTheArchiveItWasStartedFor) {
  // Of the two archives in ReName/, only the one passed to the registration is filed, and with its
  // own bytes. The other stays behind.
  writeFile(p / "ReName\\20011020K.Lzh", "first");
  writeFile(p / "ReName\\20011027K.Lzh", "second");
  writeFile(p / "Work\\zep_kis.zd2", crlf({jockeyLine("00001", "20011027")}));
  registerJockeys(p.ctx, p / "ReName\\20011027K.Lzh");
  EXPECT_EQ(fileNames(p / "ReName"), std::vector<std::string>{"20011020K.Lzh"});
  EXPECT_EQ(readFile(p / "BackUp\\2001騎手\\20011027K.Lzh"), "second");
}

TEST_F(IntakeRun, CopyFolder) {
  const auto copies = freshDirectory("copies");
  p.ctx.globals.copy = copies.string() + "/";
  // An older copy of the same name in the copy folder is replaced by the new download's bytes.
  writeFile(copies / "a.lzh", "older copy");
  writeLhaArchive(download / "a.lzh", {{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(readFile(copies / "a.lzh"), lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}}));
  expectFoldersEmpty();

  // A copy folder that does not exist ends the run with the error box; the
  // download stays where it is.
  p.ui.shown.clear();
  // A copy folder that does not exist ends the run with the error box after the confirmation, and
  // the download is left in place.
  p.ctx.globals.copy = (copies / "missing").string() + "/";
  writeFile(download / "b.lzh", "b");
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"}));
  EXPECT_EQ(fileNames(download), std::vector<std::string>{"b.lzh"});
  EXPECT_FALSE(p.ui.busy);
}

// A copy that cannot be made ends the run with the error box before the
// download is taken: a copy folder that is not there is named with 76, a
// full or failing disk with its storage error; the download waits for the
// next press, which makes the copy and registers it.
TEST_F(IntakeRun, ACopyThatCannotBeMadeEndsTheRunAndTheDownloadWaits) {
  const auto copies = freshDirectory("copies");
  const std::string archive = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  struct Case {
    const char* name;
    fs::path copyFolder;
    rlim_t fileSizeLimit;  // 0: none
    bool storageFailure;   // else 76
  };
  const Case cases[] = {{"a copy folder that is not there", copies / "missing", 0, false},
                        {"a disk that takes 16 bytes", copies, 16, true}};
  for (const Case& c : cases) {
    writeFile(download / "a.lzh", archive);
    p.ctx.globals.copy = c.copyFolder.string() + "/";
    p.ui.shown.clear();
    p.ui.answers = {Answer::Ok};
    {
      // The size limit is set only when the case has one, and only for this press. It ends with
      // the block, before the checks and the next case.
      std::optional<FileSizeLimit> limit;
      if (c.fileSizeLimit != 0) limit.emplace(c.fileSizeLimit);
      runIntake(p.ctx);
    }
    ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"})) << c.name;
    // std::stoi reads the error number at the start of the box text.
    const int number = std::stoi(p.ui.shown[1].text);
    if (c.storageFailure) EXPECT_EQ(number, vb::kDiskFull) << c.name;
    else EXPECT_EQ(number, vb::kPathNotFound) << c.name;
    EXPECT_EQ(fileNames(download), std::vector<std::string>{"a.lzh"}) << c.name;
    EXPECT_EQ(readFile(download / "a.lzh"), archive) << c.name;
    // No copy cut short is left in the copy folder.
    EXPECT_FALSE(fs::exists(copies / "a.lzh")) << c.name;
    EXPECT_EQ(fileNames(p / "Lzh"), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{}) << c.name;
    EXPECT_FALSE(p.ui.busy) << c.name;
  }

  // The last case left the copy folder pointing at an existing folder with no size limit, so this
  // press makes the copy and registers the archive.
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(copies / "a.lzh"), archive);
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  expectFoldersEmpty();
}

// A copy folder on a full disk (a full tmpfs) ends the run with 61 and
// keeps the earlier copy of the download's name byte for byte, with
// nothing beside it; once there is room, the next press replaces it.
TEST_F(IntakeRun, ACopyFolderThatMeetsAFullDiskKeepsTheEarlierCopy) {
  const auto copies = freshDirectory("copies");
  // Skipped when no tmpfs can be mounted. The copy folder first gets an earlier copy of 3000 bytes
  // and is then filled, so the archive of more than 16 KB cannot be written there.
  FullTmpfs full(copies);
  if (!full.mounted) GTEST_SKIP() << "no tmpfs can be mounted for the copy folder";
  p.ctx.globals.copy = copies.string() + "/";
  const std::string earlier(3000, 'e');
  writeFile(copies / "dl0001.lzh", earlier);
  full.fill();
  const std::string archive = twelveJockeysArchive();
  writeFile(download / "dl0001.lzh", archive);

  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"}));
  EXPECT_EQ(std::stoi(p.ui.shown[1].text), vb::kDiskFull) << p.ui.shown[1].text;
  // The earlier copy keeps its bytes, and only the filler is next to it. The download is
  // untouched.
  EXPECT_EQ(readFile(copies / "dl0001.lzh"), earlier);
  EXPECT_EQ(fileNames(copies), (std::vector<std::string>{"dl0001.lzh", "filler"}));
  EXPECT_EQ(readFile(download / "dl0001.lzh"), archive);

  // Once room is freed, the next press replaces the earlier copy and leaves nothing else in the
  // folder.
  full.free();
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(copies / "dl0001.lzh"), archive);
  EXPECT_EQ(fileNames(copies), std::vector<std::string>{"dl0001.lzh"});
  expectFoldersEmpty();
}

// A copy into the copy folder killed just before its rename leaves the
// whole copy beside the earlier one under a name of its own, and the
// download where it was; the next press's copy into the folder removes it,
// and a user's backup of the copy beside it stays.
TEST_F(IntakeRun, ACopyKilledBeforeItsRenameLeavesNothingAfterTheNextCopy) {
  const auto copies = freshDirectory("copies");
  p.ctx.globals.copy = copies.string() + "/";
  writeFile(copies / "dl0001.lzh", "older copy");
  writeFile(copies / "dl0001.lzh.backup", "the user's backup");
  const std::vector<std::string> kept = {"dl0001.lzh", "dl0001.lzh.backup"};
  const std::string archive = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  writeFile(download / "dl0001.lzh", archive);
  p.ui.answers = {Answer::Ok};
  // The press is run so that it stops just before the rename into the copy folder. The check below
  // shows the earlier copy untouched and one other file, starting "dl0001.lzh.", holding the whole
  // archive.
  ASSERT_TRUE(killedJustBeforeRename([&] { runIntake(p.ctx); }, copies));
  EXPECT_EQ(readFile(copies / "dl0001.lzh"), "older copy");
  const std::vector<std::string> left = namesBesides(copies, kept);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("dl0001.lzh.", 0), 0u) << left[0];
  EXPECT_EQ(readFile(copies / left[0]), archive);
  EXPECT_EQ(fileNames(download), std::vector<std::string>{"dl0001.lzh"});

  // The next press replaces the copy and removes the file left by the stopped copy. The user's
  // ".backup" file, which has the same prefix, stays with its bytes.
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(copies / "dl0001.lzh"), archive);
  EXPECT_EQ(namesBesides(copies, kept), std::vector<std::string>{});
  EXPECT_EQ(readFile(copies / "dl0001.lzh.backup"), "the user's backup");
  expectFoldersEmpty();
}

// A full or failing disk while an archive is renamed into ReName/ is no
// fault of the archive: the run ends with the storage error, the archive
// waits in Lzh/ with nothing of its copy left in ReName/, and the next
// press registers it.
TEST_F(IntakeRun, ARenameThatMeetsAFullDiskLeavesTheArchiveInLzh) {
  // ReName/ on another file system, so that the archive is copied there.
  const fs::path elsewhere = "/dev/shm";
  // The test needs a writable /dev/shm on a different device from the program folder, so that the
  // rename into ReName/ has to copy. Otherwise it is skipped.
  struct stat there {}, here {};
  if (::stat(elsewhere.c_str(), &there) != 0 || ::stat(p.root().c_str(), &here) != 0 ||
      there.st_dev == here.st_dev || ::access(elsewhere.c_str(), W_OK) != 0)
    GTEST_SKIP() << "no second file system to copy into";
  // The process id makes the folder name unique to this run.
  const fs::path renameFolder = elsewhere / ("gallopex-rename-" + std::to_string(::getpid()));
  fs::remove_all(renameFolder);
  fs::create_directories(renameFolder);
  // Gone again however the test ends.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removeAtEnd(
      &renameFolder, [](const fs::path* folder) { fs::remove_all(*folder); });
  // ReName/ becomes a link to the other file system.
  fs::remove(p.root() / "ReName");
  fs::create_directory_symlink(renameFolder, p.root() / "ReName");
  const std::string archive = lhaArchiveBytes({{"zep_kis.zd2", crlf({jockeyLine("00001", "20011027")})}});
  writeFile(download / "a.lzh", archive);

  p.ui.answers = {Answer::Ok};
  {
    // The 16-byte limit holds during the press only, so the copy into ReName/ fails as a full
    // disk.
    FileSizeLimit limit(16);
    runIntake(p.ctx);
  }
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"}));
  EXPECT_EQ(std::stoi(p.ui.shown[1].text), vb::kDiskFull) << p.ui.shown[1].text;
  // The archive waits in Lzh/ with its bytes, and nothing of it is in ReName/ or Err-BackUp/.
  EXPECT_EQ(fileNames(p / "Lzh"), std::vector<std::string>{"a.lzh"});
  EXPECT_EQ(readFile(p / "Lzh" / "a.lzh"), archive);
  EXPECT_EQ(fileNames(renameFolder), std::vector<std::string>{});
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{});
  EXPECT_FALSE(p.ui.busy);

  // The disk mended, ReName/ on the program's disk again.
  fs::remove(p.root() / "ReName");
  fs::remove_all(renameFolder);
  fs::create_directory(p.root() / "ReName");
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(p / "BackUp\\2001騎手\\20011027K.Lzh"), archive);
  expectFoldersEmpty();
}

// A download folder on another file system than the program folder: the
// archive is copied into Lzh/. A full disk there (a full tmpfs on Lzh/) is
// a full disk, 61, as anywhere else; the copy cut short is not left in
// Lzh/, the download waits, and once there is room the next press copies
// and registers it.
TEST_F(IntakeRun, ACopyAcrossFileSystemsThatMeetsAFullDiskSaysSo) {
  // Skipped when no tmpfs can be mounted on Lzh/. The mount makes the download folder a different
  // file system, so the archive is copied instead of moved.
  FullTmpfs lzh(p / "Lzh");
  if (!lzh.mounted) GTEST_SKIP() << "no tmpfs can be mounted on Lzh/";
  // Room for a part of the archive: the copy starts, and the disk fills.
  lzh.fill();
  // Freeing 8192 bytes lets the copy start. The size checks below make sure the archive is larger
  // than that room.
  fs::resize_file(lzh.dir / "filler", fs::file_size(lzh.dir / "filler") - 8192);
  const std::string archive = twelveJockeysArchive();
  ASSERT_GT(archive.size(), 16384u);
  ASSERT_LT(archive.size(), 49152u);
  writeFile(download / "a.lzh", archive);

  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "エラー"}));
  EXPECT_EQ(std::stoi(p.ui.shown[1].text), vb::kDiskFull) << p.ui.shown[1].text;
  // Only the filler remains in Lzh/, so no partial copy is left there.
  EXPECT_EQ(fileNames(p / "Lzh"), std::vector<std::string>{"filler"});
  EXPECT_EQ(fileNames(download), std::vector<std::string>{"a.lzh"});
  EXPECT_EQ(readFile(download / "a.lzh"), archive);
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{});
  EXPECT_FALSE(p.ui.busy);

  lzh.free();
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  EXPECT_EQ(readFile(p / "BackUp\\2001騎手\\20011027K.Lzh"), archive);
  expectFoldersEmpty();
}

TEST_F(IntakeRun, AnArchiveFiledAlreadyIsNotFiledAgain) {
  // Results, racehorses and race cards of one archive: the first to file it wins.
  fileArchive(p.ctx, p / "ReName\\20011027SU4.Lzh", "出馬表", "2001", WithoutBackup::Delete);
  EXPECT_FALSE(fs::exists(p / "BackUp\\2001出馬表"));
}

// A file the journal set aside in ReName/ (an archive a registration
// removed) that outlived its journal, the journal's removal not yet on
// the disk, is no archive: a press neither counts, registers nor files it,
// and it stays there until that removal is on the disk. A download is
// taken whatever its name, one like a file set aside included.
TEST_F(IntakeRun, AFileSetAsideInReNameIsNoArchive) {
  const std::string registered = jockeyLine("00002", "20011020");
  const std::string downloaded = jockeyLine("00001", "20011027");
  writeLhaArchive(p / "ReName\\20011020K.Lzh.jnl-1", {{"zep_kis.zd2", crlf({registered})}});
  writeLhaArchive(download / "20011027K.Lzh.jnl-1", {{"zep_kis.zd2", crlf({downloaded})}});
  const fs::path journal = RollbackJournal::pathIn(p.ctx.folder);
  // A sync of the journal's folder fails with EIO once the journal is gone, so its removal never
  // counts as being on the disk.
  setFolderSyncHook([&](const fs::path& folder) {
    return folder == journal.parent_path() && !fs::exists(journal) ? EIO : 0;
  });
  // Clears the hook however the test ends.
  struct HookOff {
    ~HookOff() { setFolderSyncHook({}); }
  } hookOff;
  const std::vector<std::string> setAside{"20011020K.Lzh.jnl-1"};

  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "処理完了"}));
  // The file set aside in ReName/ is not counted, so only the download is counted, even though its
  // name looks like a set-aside file. That download is registered and filed.
  EXPECT_EQ(p.ui.shown[0].text, "1個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この1ﾌｧｲﾙを登録します。");
  EXPECT_EQ(readFile(p / "database\\kis_data\\kishu.dbf"), jockeyRecordOf(downloaded).bytes());
  EXPECT_EQ(fileNames(p / "BackUp\\2001騎手"), std::vector<std::string>{"20011027K.Lzh"});
  EXPECT_EQ(fileNames(p / "ReName"), setAside);
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{});

  // Only a download that is no archive: nothing renamed.
  writeFile(download / "junk.txt", "junk");
  p.ui.shown.clear();
  p.ui.answers = {Answer::Ok};
  runIntake(p.ctx);
  ASSERT_EQ(p.ui.titles(), (std::vector<std::string>{"登録確認", "登録確認"}));
  EXPECT_EQ(p.ui.shown[0].text, "1個のﾌｧｲﾙがﾀﾞｳﾝﾛｰﾄﾞされています。この1ﾌｧｲﾙを登録します。");
  EXPECT_EQ(p.ui.shown[1].text,
            "ﾌｧｲﾙがﾘﾈｰﾑされていません。原因としては、ﾘﾈｰﾑされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。");
  EXPECT_EQ(fileNames(p / "ReName"), setAside);
  EXPECT_EQ(fileNames(p / "Err-BackUp"), std::vector<std::string>{"junk.txt"});

  // The journal's absence on the disk, the next press deletes it.
  setFolderSyncHook({});
  p.ui.shown.clear();
  runIntake(p.ctx);
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"登録確認"});
  EXPECT_EQ(fileNames(p / "ReName"), std::vector<std::string>{});
}

}  // namespace
}  // namespace gallopex
