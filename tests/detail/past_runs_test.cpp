// The past five runs panel: the value texts of a run's line, whole lines of
// a fabricated horse, the workout rows and the end of the runs.

#include <gtest/gtest.h>

#include "detail/past_runs.h"
#include "support/detail_samples.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {
namespace {

using H = RacehorseLayout;
using D = RaceCardDayLayout;
using testing::fullHistoryHorse;

// The cases fix the expected formatting: values right-aligned in three columns, wider ones such as
// 1000 shown whole, -100 to -500 shown as -99 while -501 and -1000 keep their digits, and -555,
// -666, -777, -888 and -999 shown as three blanks.
TEST(PastRunTexts, IndexFiguresInThreeColumns) {
  const std::pair<int, const char*> cases[] = {{5, "  5"},     {0, "  0"},     {42, " 42"},   {-7, " -7"},
                                               {-42, "-42"},   {150, "150"},   {999, "999"},  {1000, "1000"},
                                               {-150, "-99"},  {-100, "-99"},  {-500, "-99"}, {-501, "-501"},
                                               {-99, "-99"},   {-555, "   "},  {-666, "   "}, {-777, "   "},
                                               {-888, "   "},  {-999, "   "},  {-1000, "-1000"}};
  for (const auto& [v, shown] : cases) EXPECT_EQ(threeColumnText(v), shown) << v;
}

// Unlike the index figures, -888 and -1 keep their digits here, and only the padding to three
// columns applies.
TEST(PastRunTexts, WeeksBetweenRuns) {
  const std::pair<int, const char*> cases[] = {{3, "  3"}, {0, "  0"}, {12, " 12"}, {99, " 99"}, {150, "150"}, {-888, "-888"}, {-1, "-1"}};
  for (const auto& [v, shown] : cases) EXPECT_EQ(weeksText(v), shown) << v;
}

// Stored odds are five characters in tenths, so "00234" reads as 234 and shows as "  23.4" in six
// columns; "00009", blanks and zero show as "00000", and "-0012" stays as stored.
TEST(PastRunTexts, WinOddsInTenths) {
  const std::pair<const char*, const char*> cases[] = {
      {"00009", "00000"}, {"00015", "   1.5"}, {"00234", "  23.4"}, {"01234", " 123.4"}, {"12345", "1234.5"},
      {"     ", "00000"}, {"00000", "00000"},  {"-0012", "-0012"},  {"  123", "  12.3"}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(oddsText(stored), shown) << stored;
  // Leading blanks are read ("  123" gives 12.3), but a blank inside the digits or a non-digit
  // throws.
  EXPECT_THROW(oddsText("12 45"), vb::Error);
  EXPECT_THROW(oddsText("*    "), vb::Error);
}

// Positions 01 to 18 become circled numerals, whether stored with a zero or a blank; 31, 32, 41
// and 45 become single marks; 00, 19, 20, 33, -1 and blanks show as stored.
TEST(PastRunTexts, CornerPositions) {
  const std::pair<const char*, const char*> cases[] = {{" 3", "③"}, {"12", "⑫"}, {"01", "①"}, {"18", "⑱"},
                                                       {"31", "落"}, {"32", "止"}, {"41", "不"}, {"45", "不"},
                                                       {"  ", "  "}, {"20", "20"}, {"00", "00"}, {"33", "33"},
                                                       {"-1", "-1"}, {"19", "19"}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(cornerText(stored), shown) << stored;
  // A text that is no number throws rather than being shown as stored.
  EXPECT_THROW(cornerText("1A"), vb::Error);
}

// The race-day record with the figures the registration keeps for runner
// 2's five past runs.
RaceCardDayRecord figuresDay() {
  RaceCardDayRecord day;
  const std::int16_t level[] = {42, -666, 5, 150, -150};
  const std::int16_t firstHalf[] = {-7, -42, 0, -555, 1000};
  const std::int16_t last3F[] = {150, 99, -888, 12, -9};
  const std::int16_t speed[] = {-150, 17, -555, -999, 3};
  const std::int16_t weeks[] = {3, 12, 150, 0, -888};
  const std::int16_t predicted[] = {10, -666, 3, 4, 5};
  const std::int16_t mark[] = {1, 2, 7, 9, 0};
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // Only runner 2 is set, which is the runner the tests pass to fillPastRuns.
    day.set(D::pastLevel, 2, k, level[i]);
    day.set(D::pastFirstHalfIndex, 2, k, firstHalf[i]);
    day.set(D::pastLast3FIndex, 2, k, last3F[i]);
    day.set(D::pastSpeedIndex, 2, k, speed[i]);
    day.set(D::weeksBetweenRuns, 2, k, weeks[i]);
    day.set(D::pastPredicted, 2, k, predicted[i]);
    day.set(D::pastMarkCode, 2, k, mark[i]);
  }
  return day;
}

// Spelling out runs of spaces keeps the widths in the expected lines countable.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(PastRunLines, FiveRunsPieceByPiece) {
  PastRunsPanel panel;
  fillPastRuns(fullHistoryHorse("ab00001"), figuresDay(), 2, panel);
  // Run 1's figures 42, -7, 150 and -150 appear as "ﾚﾍﾞﾙ  42 前半  -7 上がり 150 SP -99", each
  // formatted the way threeColumnText formats it.
  EXPECT_EQ(panel.lines[0], "2020東京 01回 01日 01R ｼﾞｭﾆｱｶｯﾌﾟ" + blanks(6) + blanks(4) +
                                "0500 1600m 芝 左 Ｂ 良 M 1枠 01番 ◎◎◎○ " + blanks(2) + "ﾀｹﾕﾀｶ 55.0 1352   ②①① " +
                                "04頭 01人 01着 単勝    2.3倍 ﾚﾍﾞﾙ  42 前半  -7 上がり 150 SP -99 ZEP 105  " +
                                "東京芝1600ｍ良" + blanks(5) + "35.5 480k +02 中  3週");
  EXPECT_EQ(panel.lines[1], "2019中山 05回 08日 11R 有馬記念" + blanks(7) +
                                "GⅠ ＯＰ 2500m 芝 右 Ｃ 稍 H 7枠 14番 　▲▲・ B ｵﾘﾋﾞｴｰ57.0 2321 ⑫⑩⑧⑤ " +
                                "16頭 03人 04着 単勝   15.6倍 ﾚﾍﾞﾙ" + blanks(4) + " 前半 -42 上がり  99 SP  17 ZEP 098  " +
                                "中山芝2500ｍ稍" + blanks(5) + "36.1 482k -04 中 12週");
  // A run without a name shows its category; a speed index of -555 blanks
  // the popularity and the finish.
  EXPECT_EQ(panel.lines[2], std::string("2019札幌 02回 04日 09R サラ５歳　　　 GⅢ 0100 1700m ダ 右 Ａ 不 S 5枠 09番 ") +
                                "－＋△× ｲｹｿﾞｴ 56.0 1469 落" + blanks(7) + "13頭   人   着 単勝  123.4倍 " +
                                "ﾚﾍﾞﾙ   5 前半   0 上がり" + blanks(4) + " SP" + blanks(4) + " ZEP 087  " +
                                "札幌ダ1700ｍ不" + blanks(5) + "39.2 486k +06 中150週");
  // A run away from the ten racecourses, with unknown codes everywhere and
  // a finish of 00.
  EXPECT_EQ(panel.lines[3], std::string("2019地外 03回 01日 05R 　　　　　　　 　　 1200m 　 　 　 　 ") + blanks(2) +
                                "2枠 03番 ・・・・ ﾛｰｶﾙ  54.0 0000 " + blanks(9) + "08頭   人   着 単勝 00000倍 " +
                                "ﾚﾍﾞﾙ 150 前半" + blanks(4) + " 上がり  12 SP" + blanks(4) + " ZEP 000  " + "地方交流" +
                                blanks(11) + "00.0 480k   0 中  0週");
  // Run 5's first-half figure 1000 widens its column to four characters, and its level of -150
  // shows as -99.
  EXPECT_EQ(panel.lines[4], "2019京都 01回 01日 03R 新馬戦" + blanks(9) + blanks(4) +
                                "新馬 1400m 芝 右 Ｄ 重 M 4枠 08番 ・○○◎ " + blanks(2) + "ﾆｭｰｶﾏｰ54.0 2245 不止20⑦ " +
                                "12頭 02人 02着 単勝 1234.5倍 ﾚﾍﾞﾙ -99 前半 1000 上がり  -9 SP   3 ZEP 121  " +
                                "京都芝1400ｍ重" + blanks(5) + "34.9 470k   0 中-888週");
}

TEST(PastRunLines, WorkoutRowsUnderTheRuns) {
  PastRunsPanel panel;
  fillPastRuns(fullHistoryHorse("ab00001"), figuresDay(), 2, panel);
  // The first workout row has sixteen columns, and column 14 holds the mark that the loop below
  // checks for every run.
  const WorkoutRow first = {"20200105", "ﾀｹﾕﾀｶ   ", "美南W ", "Ｂ", "良", "  ----", "  ----", "  81.2",
                            "  66.0",   "  51.8",   "  38.1", "  12.4", "1", "馬なり", "◎",
                            "併せ馬で先着。動きは上々で仕上が"};
  EXPECT_EQ(panel.workouts[0], first);
  const char* const arrows[] = {"◎", "▲", "×", "○", "△"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(panel.workouts[static_cast<std::size_t>(k)][14], arrows[k]);
  auto h = fullHistoryHorse("ab00001");
  // Setting run 1's byte 476 to "0" and filling the same panel again empties that row's mark, so a
  // second fill overwrites the earlier row.
  h.setText(H::pastRunByte476, 1, "0");
  fillPastRuns(h, figuresDay(), 2, panel);
  EXPECT_EQ(panel.workouts[0][14], "");
}

TEST(PastRunLines, TheRunsEndAtTheFirstBlankVenue) {
  auto h = fullHistoryHorse("ab00001");
  // A blank venue on run 3 ends the runs there: runs 1 and 2 keep their lines, while the lines and
  // workout rows at indexes 2 to 4 stay empty.
  h.setText(H::pastVenueCode, 3, "  ");
  PastRunsPanel panel;
  fillPastRuns(h, figuresDay(), 2, panel);
  EXPECT_FALSE(panel.lines[1].empty());
  for (std::size_t k = 2; k < 5; ++k) {
    EXPECT_EQ(panel.lines[k], "");
    EXPECT_EQ(panel.workouts[k], WorkoutRow{});
  }
  PastRunsPanel none;
  // A horse with no past runs leaves all five lines empty.
  fillPastRuns(testing::newcomerHorse("ab00002"), figuresDay(), 2, none);
  EXPECT_EQ(none.lines, (std::array<std::string, 5>{}));
}

TEST(PastRunLines, AFieldThatIsNoNumberEndsTheLineAfterTheWeightCarried) {
  // Each field is set to "x" on run 2 only. The fill must throw a type mismatch and keep what it
  // had already written: run 1 whole with its workout row, run 2's line up to the weight carried,
  // no workout row for run 2, and nothing for run 3.
  const TextField fields[] = {H::pastCorner2, H::pastRunByte367, H::pastRunByte362};
  for (const auto& f : fields) {
    // The field's offset shows which of the three fields failed.
    SCOPED_TRACE(f.offset);
    auto h = fullHistoryHorse("ab00001");
    h.setText(f, 2, "x");
    PastRunsPanel panel;
    try {
      fillPastRuns(h, figuresDay(), 2, panel);
      FAIL();
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), vb::kTypeMismatch);
    }
    EXPECT_EQ(panel.workouts[0][0], "20200105");
    EXPECT_EQ(panel.lines[1], "2019中山 05回 08日 11R 有馬記念" + blanks(7) + "GⅠ ＯＰ 2500m 芝 右 Ｃ 稍 H 7枠 14番 　▲▲・ B ｵﾘﾋﾞｴｰ57.0 ");
    EXPECT_EQ(panel.workouts[1], WorkoutRow{});
    EXPECT_EQ(panel.lines[2], "");
  }
}

}  // namespace
}  // namespace gallopex::runner_detail
