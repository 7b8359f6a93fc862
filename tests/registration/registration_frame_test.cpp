#include <gtest/gtest.h>

#include "context/message_boxes.h"
#include "registration/registration_frame.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

struct FrameFixture : ::testing::Test {
  testing::ProgramFixture f;
  std::filesystem::path archive = f / "ReName\\20011027K.lzh";
  RegistrationKind kind{"騎手データを登録中　：", "騎手", 4, WithoutBackup::Leave};
  std::vector<int> progress;  // the bar's value as each line is handled
  std::string caption;        // the caption while the lines are handled

  // Runs a registration over Work/in.txt; returns the lines it handled.
  std::vector<std::string> run(std::string_view input, std::string_view year = "2001") {
    testing::writeFile(archive, "lzh");
    testing::writeFile(f / "Work\\in.txt", input);
    std::vector<std::string> handled;
    RegistrationFrame frame(f.ctx, kind, archive);
    frame.addWorkFile("in.txt");
    const bool ok = frame.run([&] {
      auto in = frame.open("in.txt");
      progress.clear();
      while (auto line = frame.nextLine(in)) {
        handled.emplace_back(*line);
        progress.push_back(f.ctx.start.progress);
        caption = f.ctx.start.caption;
      }
      frame.succeed(year);
    });
    EXPECT_EQ(ok, f.ui.shown.empty());
    EXPECT_EQ(f.ctx.start.caption, "");
    EXPECT_EQ(f.ctx.start.progress, 0);
    EXPECT_FALSE(std::filesystem::exists(f / "Work\\in.txt"));
    return handled;
  }
};

// A line ends at its first CR (an LF right after it belongs to it) or LF,
// wherever that falls, also past a long run of bytes without one; a line
// of another length is bad layout. A file read after a longer one holds
// its own lines only.
TEST(InputLines, ALineEndsAtItsFirstCrOrLf) {
  const std::string a(40, 'A');
  const std::string b(40, 'B');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // before a bad line, if any
    bool bad;
  };
  const Case cases[] = {
      {a + "\r\n" + b + "\r\n", {a, b}, false},
      {a + "\r\n", {a}, false},
      {a + "\n" + b + "\r", {a, b}, false},
      {a + "\r\n" + b, {a, b}, false},
      {a + "\r\r\n" + b, {a}, true},                                // an empty line
      {std::string(33, 'A') + "\n" + std::string(6, 'A') + "\r\n", {}, true},  // an LF past 32 bytes
      {std::string(20, 'A') + "\r" + std::string(19, 'A') + "\r\n", {}, true},
      {a + b + "\r\n", {}, true},
  };
  const auto dir = testing::freshDirectory("lines");
  for (const Case& c : cases) {
    testing::writeFile(dir / "in.txt", c.bytes);
    InputLines in(dir / "in.txt", 40);
    std::vector<std::string> read;
    bool bad = false;
    try {
      while (const auto line = in.next()) read.emplace_back(*line);
    } catch (const DataError&) {
      bad = true;
    }
    EXPECT_EQ(read, c.lines) << c.bytes;
    EXPECT_EQ(bad, c.bad) << c.bytes;
  }
}

TEST_F(FrameFixture, FilesTheArchiveByTheFolderSetting) {
  struct Case { std::int16_t folder; const char* where; };
  for (const auto& c : {Case{1, "BackUp\\2001騎手\\20011027K.lzh"}, Case{0, "BackUp\\騎手\\20011027K.lzh"}}) {
    f.ctx.globals.folder = c.folder;
    EXPECT_EQ(run("AAAA\r\nBBBB\r\n"), (std::vector<std::string>{"AAAA", "BBBB"}));
    EXPECT_TRUE(std::filesystem::exists(f / c.where)) << c.where;
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_EQ(f.ctx.start.progressMax, 2);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption, "騎手データを登録中　：");
  }
  f.ctx.globals.folder = 2;
  run("AAAA\r\n");
  EXPECT_TRUE(std::filesystem::exists(archive));  // left for the intake run
  kind.withoutBackup = WithoutBackup::Delete;
  run("AAAA\r\n");
  EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(FrameFixture, ABackUpOfTheSameNameIsKept) {
  // A day delivered twice: the first archive stays, the second gets a free name.
  testing::writeFile(archive, "first delivery");
  fileArchive(f.ctx, archive, "騎手", "2001", WithoutBackup::Leave);
  testing::writeFile(archive, "second delivery");
  fileArchive(f.ctx, archive, "騎手", "2001", WithoutBackup::Leave);
  EXPECT_EQ(testing::fileNames(f / "BackUp\\2001騎手"), (std::vector<std::string>{"20011027K.lzh", "20011027K_2.lzh"}));
  EXPECT_EQ(testing::readFile(f / "BackUp\\2001騎手\\20011027K.lzh"), "first delivery");
  EXPECT_EQ(testing::readFile(f / "BackUp\\2001騎手\\20011027K_2.lzh"), "second delivery");
  EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(FrameFixture, BadInputShowsOneDataErrorBoxAndSetsTheArchiveAside) {
  struct Case { const char* input; std::string_view reason; std::size_t handled; };
  for (const auto& c : {Case{"AAAA\r\nBBBB", kReasonIncomplete, 0},
                        Case{"AAAA\r\nBBB\r\nCCCCC\r\n", kReasonLayout, 1}}) {
    f.ui.shown.clear();
    EXPECT_EQ(run(c.input).size(), c.handled);
    ASSERT_EQ(f.ui.shown.size(), 1u);
    EXPECT_EQ(f.ui.shown[0].title, "ZEPﾃﾞｰﾀ不良");
    EXPECT_EQ(f.ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(f.ui.shown[0].text, std::string(c.reason) +
                                      "\r致命的なﾃﾞｰﾀｴﾗｰなので処理を中止します。\rｴﾗｰﾌｧｲﾙは、Errﾌｫﾙﾀﾞにﾊﾞｯｸｱｯﾌﾟされています。");
    EXPECT_EQ(f.ui.shown[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(std::filesystem::exists(archive));
  }
  // Nothing in Err-BackUp is overwritten: the second archive got its own name.
  EXPECT_TRUE(std::filesystem::exists(f / "Err-BackUp\\20011027K.lzh"));
  EXPECT_TRUE(std::filesystem::exists(f / "Err-BackUp\\20011027K_2.lzh"));
}

TEST_F(FrameFixture, RuntimeErrorsShowTheErrorBoxAndLeaveTheArchive) {
  testing::writeFile(archive, "lzh");
  RegistrationFrame frame(f.ctx, kind, archive);
  f.ctx.start.caption = "x";
  EXPECT_FALSE(frame.run([&] { vb::int16Of("AB"); }));
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "エラー");
  EXPECT_EQ(f.ui.shown[0].text, "13\r型が一致しません。");
  EXPECT_TRUE(std::filesystem::exists(archive));
  EXPECT_EQ(f.ctx.start.caption, "");
}

}  // namespace
}  // namespace gallopex
