/*
 * Tests runInitialReset, which asks two Yes/No questions and, only on Yes to both, deletes the
 * files in every database folder, removes the keys of initialResetKeys from the settings store and
 * clears the start window's recent-day list, venue buttons and last-results label. FilledProgram
 * fills a program folder and the store so that each test can see what the reset removes and what
 * it leaves. Archives in the backup, error-backup and download folders, the time table and other
 * settings must all stay. The scripted UI hands out the answers in order and records every message
 * box, so its count tells how far a run went.
 */
#include "app/initial_reset.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::readFile;
using testing::writeFile;

// A program folder with files in every database folder, the work and backup
// folders, the registration state and some options in the store.
struct FilledProgram : testing::ProgramFixture {
  // Every database folder gets one file here, and databaseFiles later counts these together with
  // the index file below.
  FilledProgram() {
    for (const auto& folder : ProgramFolder::databaseFolders())
      writeFile(ctx.folder / (folder + "x.dbf"), "data");
    writeFile(ctx.folder / "database\\uma_data\\01uma.idx", "index");
    writeFile(ctx.folder / "BackUp\\2000成績\\a.lzh", "archive");
    writeFile(ctx.folder / "Err-BackUp\\b.lzh", "archive");
    writeFile(ctx.folder / "DownLoad\\c.lzh", "archive");
    // An empty subfolder inside a database folder: the reset deletes files but must leave this
    // folder in place.
    std::filesystem::create_directories(ctx.folder / "database\\sei_data\\sub");
    settings.write("EndDay", "2000/12/24");
    settings.write("Place-1", "01回　東京　01日目　(10 月　05 日)  20001005");
    settings.write("Place-4", "02回　阪神　08日目　(10 月　05 日)  20001005");
    // Neither Handi nor DownLoad is a reset key, so the full reset must keep both values.
    settings.write("Handi", "0");
    settings.write("DownLoad", "/home/user/DownLoad/");
    // Fills the window state as start-up would from Place-1 and Place-4, with blank slots in
    // between, so a reset that skips it shows up.
    ctx.start.recentCardList = {settings.read("Place-1"), "", "", settings.read("Place-4")};
    ctx.start.venueButtons = {"東京", "", "", "阪神", "", ""};
    ctx.start.lastResultsLabel = "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2000/12/24";
  }
  int databaseFiles() const {
    int n = 0;
    // Sums the files across the database folders, the measure the tests use to tell emptied
    // folders from untouched ones.
    for (const auto& folder : ProgramFolder::databaseFolders()) n += static_cast<int>(listFiles(ctx.folder / folder).size());
    return n;
  }
};

TEST(InitialReset, NoAtEitherQuestionChangesNothing) {
  // Covers No at the first question and Yes then No. Either way the box count must equal the
  // answers given, so no completion box appears and nothing is changed.
  for (const auto& script : {std::deque<Answer>{Answer::No}, std::deque<Answer>{Answer::Yes, Answer::No}}) {
    FilledProgram p;
    const auto before = p.settings.values();
    const auto start = p.ctx.start;
    p.ui.answers = script;
    EXPECT_FALSE(runInitialReset(p.ctx));
    EXPECT_EQ(p.ui.shown.size(), script.size());
    // This is the file total FilledProgram leaves in the database folders, unchanged.
    EXPECT_EQ(p.databaseFiles(), 10);
    EXPECT_EQ(p.settings.values(), before);
    EXPECT_EQ(p.ctx.start.recentCardList, start.recentCardList);
    EXPECT_EQ(p.ctx.start.venueButtons, start.venueButtons);
    EXPECT_EQ(p.ctx.start.lastResultsLabel, start.lastResultsLabel);
  }
}

TEST(InitialReset, QuestionsAreAskedWithNoPreselected) {
  FilledProgram p;
  p.ui.answers = {Answer::No};
  runInitialReset(p.ctx);
  ASSERT_EQ(p.ui.shown.size(), 1u);
  const auto& box = p.ui.shown[0];
  EXPECT_EQ(box.title, "ｲﾆｼｬﾙﾘｾｯﾄ確認");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  // Button 2 of a Yes/No box is No, so the preselected choice declines the reset.
  EXPECT_EQ(box.defaultButton, 2);
  // Lines of the box text are split by carriage returns, and the text is checked by fragments
  // around those breaks.
  EXPECT_NE(box.text.find("ありましたか？\rこの操作で"), std::string::npos);
  EXPECT_NE(box.text.find("不可欠な作業です。\r\rそれでもよろしいですか？"), std::string::npos);
}

TEST(InitialReset, YesTwiceEmptiesTheDatabaseAndClearsTheState) {
  FilledProgram p;
  // A read-only file goes like any other.
  const auto readOnly = p.ctx.folder / "database\\kis_data\\kishu.dbf";
  writeFile(readOnly, "locked");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  // time.dbf sits at the program root, outside the database folders, and is read now to prove the
  // reset leaves it byte for byte.
  const auto timeTable = readFile(p / "time.dbf");
  p.ui.answers = {Answer::Yes, Answer::Yes};

  // True only when both answers are Yes and every step has finished.
  EXPECT_TRUE(runInitialReset(p.ctx));

  EXPECT_EQ(p.databaseFiles(), 0);
  EXPECT_FALSE(std::filesystem::exists(readOnly));
  EXPECT_TRUE(std::filesystem::is_directory(p / "database\\sei_data\\sub"));
  for (const auto& folder : ProgramFolder::databaseFolders())
    EXPECT_TRUE(std::filesystem::is_directory(p / folder)) << folder;
  for (const auto& key : initialResetKeys()) EXPECT_FALSE(p.settings.contains(key)) << key;
  EXPECT_EQ(p.settings.read("Handi"), "0");
  EXPECT_EQ(p.settings.read("DownLoad"), "/home/user/DownLoad/");
  EXPECT_EQ(readFile(p / "time.dbf"), timeTable);
  EXPECT_EQ(readFile(p / "BackUp\\2000成績\\a.lzh"), "archive");
  EXPECT_EQ(readFile(p / "Err-BackUp\\b.lzh"), "archive");
  EXPECT_EQ(readFile(p / "DownLoad\\c.lzh"), "archive");

  EXPECT_TRUE(p.ctx.start.recentCardList.empty());
  for (const auto& caption : p.ctx.start.venueButtons) EXPECT_EQ(caption, "");
  EXPECT_EQ(p.ctx.start.lastResultsLabel, "");

  // The two questions, then the completion box as the third.
  ASSERT_EQ(p.ui.shown.size(), 3u);
  const auto& done = p.ui.shown[2];
  EXPECT_EQ(done.text, "一部のレジストリとデータベースを初期化しました。");
  EXPECT_EQ(done.title, "ｲﾆｼｬﾙﾘｾｯﾄ確認");
  EXPECT_EQ(done.icon, MessageIcon::None);
  EXPECT_EQ(done.buttons, MessageButtons::Ok);
}

// With no database files to delete, the keys and the window state must still be cleared.
TEST(InitialReset, EmptyFoldersStillClearKeysAndWindow) {
  testing::ProgramFixture p;
  p.settings.write("EndDay", "2000/12/24");
  p.ctx.start.recentCardList = {"", ""};
  p.ui.answers = {Answer::Yes, Answer::Yes};
  EXPECT_TRUE(runInitialReset(p.ctx));
  EXPECT_FALSE(p.settings.contains("EndDay"));
  EXPECT_TRUE(p.ctx.start.recentCardList.empty());
  // The last box carries the confirmation title, so it is the completion box and not an error.
  EXPECT_EQ(p.ui.titles().back(), "ｲﾆｼｬﾙﾘｾｯﾄ確認");
}

TEST(InitialReset, MissingFolderStopsWithTheErrorBoxAndKeepsTheKeys) {
  FilledProgram p;
  std::filesystem::remove_all(p / "database\\cho_data");  // the fifth folder
  p.ui.answers = {Answer::Yes, Answer::Yes};
  // The missing folder stops the reset midway, so it reports false.
  EXPECT_FALSE(runInitialReset(p.ctx));
  ASSERT_EQ(p.ui.shown.size(), 3u);
  EXPECT_EQ(p.ui.shown[2].title, "エラー");
  // Error 76 leads the box text, followed by a carriage return.
  EXPECT_EQ(p.ui.shown[2].text.substr(0, 3), "76\r");
  // The folders before it are emptied, the ones after it are not.
  EXPECT_TRUE(listFiles(p / "database\\deumadata").empty());
  EXPECT_EQ(listFiles(p / "database\\seiw_data").size(), 1u);
  // The keys and the window are cleared only after every folder is emptied, so a failure leaves
  // them as they were.
  EXPECT_EQ(p.settings.read("EndDay"), "2000/12/24");
  EXPECT_EQ(p.ctx.start.venueButtons[0], "東京");
}

}  // namespace
}  // namespace gallopex
