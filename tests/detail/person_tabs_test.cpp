// The jockey tab and the trainer part of the third tab.

#include <gtest/gtest.h>

#include "detail/jockey_tab.h"
#include "detail/trainer_tab.h"
#include "support/detail_samples.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {
namespace {

using J = JockeyLayout;
using T = TrainerLayout;
using testing::sampleJockey;
using testing::sampleTrainer;

// Splits a caption at each carriage return, so a caption with n returns gives n + 1 lines; an
// empty caption gives one empty line, and a trailing return gives a final empty one.
std::vector<std::string> linesOf(const std::string& caption) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const auto cr = caption.find('\r', from);
    lines.push_back(caption.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
    if (cr == std::string::npos) return lines;
    from = cr + 1;
  }
}

// The stable names a test lets the profile find, and the codes it asked for.
struct Stables {
  // The lookup finds this name for any code unless a test replaces it, and std::nullopt makes it
  // find nothing.
  std::optional<std::string> answer = "藤沢和雄";
  std::vector<std::int32_t> asked;
  // The returned lookup captures this, so the Stables object must outlive it, and each call
  // records its code in asked.
  StableName lookup() {
    return [this](std::int32_t code) {
      asked.push_back(code);
      return answer;
    };
  }
};

TEST(JockeyProfile, NamesTrimmedDateRegionStableAndPrizes) {
  Stables stables;
  std::string caption;
  appendJockeyProfile(sampleJockey("01001", "01001"), stables.lookup(), caption);
  EXPECT_EQ(linesOf(caption),
            (std::vector<std::string>{"武　豊", "ﾀｹ ﾕﾀｶ", "生年月日：1969年03月15日", "東西別　：西",
                                      "所属厩舎：藤沢和雄", "本賞金平：12345千円", "付加賞金：120千円", "本賞金障：0千円",
                                      "付加賞金：0千円"}));
  // Stable code "01001" is asked for as 1001, and only once.
  EXPECT_EQ(stables.asked, std::vector<std::int32_t>{1001});
}

TEST(JockeyProfile, TheStableLine) {
  struct Case {
    const char* stableCode;
    std::optional<std::string> found;
    std::optional<std::string> line;  // none: the line is left out
    bool asks;
  };
  // Code 00000 shows フリー and -0001 an empty name, both without asking; 99999 shows whatever the
  // lookup returns; a lookup that finds nothing drops the line, which leaves eight.
  const Case cases[] = {
      {"00000", "x", "所属厩舎：フリー", false},
      {"-0001", "x", "所属厩舎：", false},
      {"99999", "？", "所属厩舎：？", true},
      {"00012", std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stableCode);
    Stables stables;
    stables.answer = c.found;
    std::string caption;
    appendJockeyProfile(sampleJockey("01001", c.stableCode), stables.lookup(), caption);
    const auto lines = linesOf(caption);
    EXPECT_EQ(stables.asked.size(), c.asks ? 1u : 0u);
    if (c.line) {
      ASSERT_EQ(lines.size(), 9u);
      EXPECT_EQ(lines[4], *c.line);
    } else {
      ASSERT_EQ(lines.size(), 8u);
      EXPECT_EQ(lines[4], "本賞金平：12345千円");
    }
  }
}

TEST(JockeyProfile, RegionsDatesAndFieldsThatAreNoNumber) {
  auto j = sampleJockey("01001", "00000");
  j.setText(J::regionCode, "2");
  j.setText(J::birthDate, "        ");
  Stables stables;
  std::string caption;
  appendJockeyProfile(j, stables.lookup(), caption);
  // A blank birth date keeps its blanks in the year, month and day places.
  EXPECT_EQ(linesOf(caption)[2], "生年月日：    年  月  日");
  // Region code 2 shows 東, and a blank code shows a full-width blank.
  EXPECT_EQ(linesOf(caption)[3], "東西別　：東");
  j.setText(J::regionCode, " ");
  caption.clear();
  appendJockeyProfile(j, stables.lookup(), caption);
  EXPECT_EQ(linesOf(caption)[3], "東西別　：　");

  // Emptying each field makes the profile throw, and the expected line counts show that the lines
  // appended before the failing field stay in the caption.
  const std::pair<TextField, std::size_t> failing[] = {{J::stableCode, 4}, {J::thisYearAddedFlat, 6}, {J::thisYearAddedJumps, 8}};
  for (const auto& [field, lines] : failing) {
    auto bad = sampleJockey("01001", "00000");
    bad.setText(field, "");
    caption = "before";
    try {
      appendJockeyProfile(bad, stables.lookup(), caption);
      ADD_FAILURE();
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), vb::kTypeMismatch);
    }
    EXPECT_EQ(linesOf(caption).size(), lines) << field.offset;
  }
}

TEST(JockeyStatistics, ThirteenPanelsLineForLine) {
  const auto c = jockeyStatisticCaptions(sampleJockey("01001", "00000"));
  // A rate is firsts plus seconds over the total of all four counts, rounded: 120 + 98 over 1005
  // gives 21.7 and shows as 22%, 12 + 10 over 80 gives 27.5 and shows as 28%, and counts that are
  // all zero show 0%.
  EXPECT_EQ(c[0],
            "成績\r通算平 0120-0098-0087-0700  22%\r通算障 0001-0000-0000-0003  25%\r"
            "本年平 012-010-008-050      28%\r本年障 000-000-000-000       0%\r本年交 000-000-000-000       0%\r"
            "昨年平 090-075-060-400      26%\r昨年障 000-000-000-000       0%\r昨年交 000-000-000-000       0%");
  // The running-style counts appear as stored, which is why the closer count reads "  1" among the
  // zero-padded ones.
  EXPECT_EQ(c[1],
            "脚質別連帯回数（本・昨）\r本逃 003回　　昨逃 021回\r本先 000回　　昨先 000回\r"
            "本差 000回　　昨差 000回\r本追   1回　　昨追 000回");
  EXPECT_EQ(linesOf(c[2]), (std::vector<std::string>{"コース別連帯率", "本芝右 005-004-002-020  29%",
                                                     "本芝左 000-000-000-000   0%", "本ダ右 000-000-000-000   0%",
                                                     "本ダ左 000-000-000-000   0%", "昨芝右 000-000-000-000   0%",
                                                     "昨芝左 000-000-000-000   0%", "昨ダ右 000-000-000-000   0%",
                                                     "昨ダ左 000-000-000-000   0%"}));
  EXPECT_EQ(c[3], "直線コース連帯率\r本年 001-000-000-001  50%\r昨年 000-000-000-000   0%");
  EXPECT_EQ(linesOf(c[4])[0], "馬場状態別連帯率（芝）");
  EXPECT_EQ(linesOf(c[5])[7], "昨重 003-001-002-010  25%");
  EXPECT_EQ(linesOf(c[6])[1], "本良 001-000-000-001  50%");
  EXPECT_EQ(linesOf(c[6])[0], "馬場状態別連帯率（障）");
  EXPECT_EQ(linesOf(c[7])[7], "2200 002-001-000-003  50%");
  EXPECT_EQ(linesOf(c[7])[8], "2201 000-001-000-001  50%");
  EXPECT_EQ(linesOf(c[8])[0], "距離別連帯率（昨年芝）");
  EXPECT_EQ(linesOf(c[9])[1], "1000 002-001-000-009  25%");
  EXPECT_EQ(linesOf(c[10])[0], "距離別連帯率（昨年ダ）");
  EXPECT_EQ(linesOf(c[11])[5], "東京 004-003-001-012  35%");
  EXPECT_EQ(linesOf(c[12])[4], "小倉 000-000-001-004   0%");
  // These are the lines per panel, the title included.
  const std::size_t lines[] = {9, 5, 9, 3, 9, 9, 9, 9, 9, 9, 9, 11, 11};
  for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(linesOf(c[i]).size(), lines[i]) << i;
}

TEST(JockeyStatistics, ACountThatIsNoNumberGivesNoPanel) {
  auto j = sampleJockey("01001", "00000");
  // A blank count makes the whole call throw, so no panel is returned.
  j.setText(J::lastYearHakodateFirst, "   ");
  EXPECT_THROW(jockeyStatisticCaptions(j), vb::Error);
  // Running-style counts are never read.
  j = sampleJockey("01001", "00000");
  // A style count of "ab " shows as it is, since style counts are never read as numbers.
  j.setText(J::lastYearStyleCloser, "ab ");
  EXPECT_EQ(linesOf(jockeyStatisticCaptions(j)[1])[4], "本追   1回　　昨追 ab 回");
}

TEST(TrainerProfile, NineLinesWithTheStoredNames) {
  std::string caption;
  appendTrainerProfile(sampleTrainer("01001"), caption);
  // Unlike the jockey's names, the trainer's names keep their trailing blanks.
  EXPECT_EQ(linesOf(caption),
            (std::vector<std::string>{"藤沢和雄" + std::string(24, ' '), "ﾌｼﾞｻﾜ ｶｽﾞｵ" + std::string(38, ' '),
                                      "生年月日：1951年03月05日", "東西別　：東", "栗北南別：美浦北", "本賞金平：1234千円",
                                      "付加賞金：56千円", "本賞金障：0千円", "付加賞金：0千円"}));
  // Centre codes 1 and 2 show 栗東 and 美浦南, while 4 and a blank show a full-width blank; region 1
  // shows 西.
  const std::pair<const char*, const char*> centres[] = {{"1", "栗北南別：栗東"}, {"2", "栗北南別：美浦南"},
                                                         {"4", "栗北南別：　"}, {" ", "栗北南別：　"}};
  for (const auto& [code, line] : centres) {
    auto t = sampleTrainer("01001");
    t.setText(T::centreCode, code);
    t.setText(T::regionCode, "1");
    caption.clear();
    appendTrainerProfile(t, caption);
    EXPECT_EQ(linesOf(caption)[4], line);
    EXPECT_EQ(linesOf(caption)[3], "東西別　：西");
  }
}

TEST(TrainerProfile, PrizeLinesComeInPairs) {
  // These are the lines left after each failing field: an error in either flat prize field drops
  // both flat lines and leaves five, and an error in the added jumps prize keeps the two flat
  // lines as well.
  const std::pair<TextField, std::size_t> failing[] = {{T::thisYearAddedFlat, 5}, {T::thisYearPrizeFlat, 5},
                                                       {T::thisYearAddedJumps, 7}};
  for (const auto& [field, lines] : failing) {
    auto t = sampleTrainer("01001");
    t.setText(field, "1 2");
    std::string caption = "before";
    EXPECT_THROW(appendTrainerProfile(t, caption), vb::Error);
    EXPECT_EQ(linesOf(caption).size(), lines) << field.offset;
  }
}

TEST(TrainerStatistics, SevenPanelsLineForLine) {
  const auto c = trainerStatisticCaptions(sampleTrainer("01001"));
  // Career lines use four digits per count and year lines use three; 450 + 380 over 2731 gives
  // 30%, and 1-0-0-0 gives 100%.
  EXPECT_EQ(linesOf(c[0]),
            (std::vector<std::string>{"成績", "通算平 0450-0380-0301-1600  30%", "通算障 0002-0001-0000-0010  23%",
                                      "本年平 003-002-001-010      31%", "本年障 000-000-000-000       0%",
                                      "本年交 001-000-000-000     100%", "昨年平 000-000-000-000       0%",
                                      "昨年障 000-000-000-000       0%", "昨年交 000-000-000-000       0%"}));
  EXPECT_EQ(linesOf(c[1])[0], "距離別連帯率（本年芝）");
  EXPECT_EQ(linesOf(c[2])[3], "1400 004-002-003-011  30%");
  EXPECT_EQ(linesOf(c[3])[7], "2200 001-001-000-002  50%");
  EXPECT_EQ(linesOf(c[4])[8], "2201 000-000-000-000   0%");
  EXPECT_EQ(linesOf(c[5])[1], "京都 000-000-000-000   0%");
  EXPECT_EQ(linesOf(c[6])[10], "函館 002-000-000-002  50%");
  // The two racecourse panels have eleven lines, and the others have nine.
  const std::size_t lines[] = {9, 9, 9, 9, 9, 11, 11};
  for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(linesOf(c[i]).size(), lines[i]) << i;
  auto t = sampleTrainer("01001");
  // A count made of a single blank makes the call throw.
  t.setText(T::thisYearDirtTo1000First, " ");
  EXPECT_THROW(trainerStatisticCaptions(t), vb::Error);
}

}  // namespace
}  // namespace gallopex::runner_detail
