// The race header: its two lines, the class scale and the course analysis.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "day_builder.h"
#include "racecard/contents/race_header.h"
#include "vb_error.h"

namespace gallopex {
namespace {

using card::composeRaceHeader;
using testing::D;
using testing::plainRace;

// An edition number of "045" shows as 第45回, without the leading zero. The going and record times
// show as minutes, seconds and tenths.
TEST(RaceHeader, BothLinesOfANamedGradedRace) {
  auto d = plainRace();
  d.setText(D::editionNo, "045");
  d.setText(D::gradeCode, "1");
  const auto h = composeRaceHeader(d);
  EXPECT_EQ(h.lines[0], "4回　東京  5日目　（10月28日）　11R　第45回　ﾃｽﾄ特別　ＧⅡ　  発走　15:25");
  EXPECT_EQ(h.lines[1], "4歳以上ｵｰﾌﾟﾝ　芝　1600m　  LEVEL 12  ﾍﾟｰｽ M  良 1:33:1 重 1:35:1  ﾚｺｰﾄﾞ 1:32:2");
  EXPECT_EQ(h.classScaleTop, 40);
  EXPECT_EQ(h.classScaleBase, -10);
  EXPECT_EQ(h.courseAnalysisEnabled, true);
}

// The five-digit class code divided by ten gives the 万 figure, with one decimal shown only when
// the last digit is not zero: 05005 shows 500.5万. The scale pair depends on both category and
// class, so 1000万 gives 40/-40 for 3歳 but 40/-10 for 4歳.
TEST(RaceHeader, ClassTextScaleAndCourseByCategoryClassAndSurface) {
  struct Case {
    const char* category;
    const char* classCode;
    const char* surface;
    std::string start;  // the second line up to "  LEVEL"
    int top, base;
    std::optional<bool> courseAnalysis;
  };
  const std::vector<Case> cases = {
      {"1", "00001", "1", "3歳新馬　芝　1600m　", 0, -50, true},
      {"5", "00002", "1", "3歳未出走　芝　1600m　", 0, -50, true},
      {"2", "00003", "0", "4歳未勝利　ﾀﾞｰﾄ　1600m　", 0, -50, true},
      {"4", "00003", "1", "5歳以上未勝利　芝　1600m　", 0, -50, true},
      {"1", "00004", "1", "3歳ｵｰﾌﾟﾝ　芝　1600m　", 20, -30, true},
      {"6", "00004", "1", "4歳ｵｰﾌﾟﾝ　芝　1600m　", 10, -40, true},
      {"7", "00004", "1", "4歳以上ｵｰﾌﾟﾝ　芝　1600m　", 40, -10, true},
      {"4", "00004", "1", "5歳以上ｵｰﾌﾟﾝ　芝　1600m　", 40, -10, true},
      {"3", "05000", "1", "4歳以上　500万以下　芝　1600m　", 10, -40, true},
      {"2", "09000", "1", "4歳　900万以下　芝　1600m　", 20, -30, true},
      {"1", "15000", "1", "3歳　1500万以下　芝　1600m　", 30, -20, true},
      {"3", "16000", "1", "4歳以上　1600万以下　芝　1600m　", 30, -20, true},
      {"1", "10000", "1", "3歳　1000万以下　芝　1600m　", 40, -40, true},
      {"2", "10000", "1", "4歳　1000万以下　芝　1600m　", 40, -10, true},
      {"3", "05005", "1", "4歳以上　500.5万以下　芝　1600m　", 40, -10, true},
      // Jump races: on surface "0" the class text twice and the scale 40/-10.
      {"0", "00004", "0", "障害　障害　1600m　", 40, -10, false},
      {"0", "00004", "1", "障害　芝　1600m　", 0, -50, false},
      // Outside the categories: no class text, no scale, no decision.
      {"8", "xxxxx", "0", "ﾀﾞｰﾄ　1600m　", 0, 0, std::nullopt},
      {"3", "00004", "2", "4歳以上ｵｰﾌﾟﾝ　", 40, -10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + c.classCode + " " + c.surface);
    auto d = plainRace();
    d.setText(D::categoryCode, c.category);
    d.setText(D::classCode, c.classCode);
    // The surface is the first byte of the course flags field, so the rest of the field is padded
    // with blanks.
    d.setText(D::courseFlags, std::string(c.surface) + "   ");
    const auto h = composeRaceHeader(d);
    // Only the start of the second line, up to the level, depends on category, class and surface.
    EXPECT_EQ(h.lines[1].substr(0, h.lines[1].find("  LEVEL")), c.start);
    EXPECT_EQ(h.classScaleTop, c.top);
    EXPECT_EQ(h.classScaleBase, c.base);
    EXPECT_EQ(h.courseAnalysisEnabled, c.courseAnalysis);
  }
}

// A race level of -666 and a pace code of "3" each show "?". A good-going time of 0593 shows its
// zero minutes as blanks. A blank record time shows blank figures instead of raising an error.
TEST(RaceHeader, TitleGradeTimesLevelAndPaceEdges) {
  auto d = plainRace();
  d.setText(D::raceKey, "032001030512");
  d.setText(D::raceDate, "20010105");
  d.setText(D::raceTitle, "");
  d.setText(D::gradeCode, "3");
  d.setText(D::goodGoingTime, "0593");
  d.setText(D::heavyGoingTime, "1005");
  d.setText(D::recordTime, "    ");
  d.set(D::raceLevel, std::int16_t{-666});
  d.setText(D::paceForecast, "3");
  auto h = composeRaceHeader(d);
  EXPECT_EQ(h.lines[0], "3回　小倉  5日目　（01月05日）　12R　　     発走　15:25");
  EXPECT_EQ(h.lines[1], "4歳以上ｵｰﾌﾟﾝ　芝　1600m　  LEVEL ?  ﾍﾟｰｽ ?  良   59:3 重 1:00:5  ﾚｺｰﾄﾞ  :  : ");

  // -100 is not the no-value level, so it shows as it stands; pace code "0" shows H.
  d.set(D::raceLevel, std::int16_t{-100});
  d.setText(D::paceForecast, "0");
  d.setText(D::raceKey, "122001030512");  // no JRA venue: no name
  h = composeRaceHeader(d);
  // The venue name is dropped, leaving nothing between the edition and the day.
  EXPECT_EQ(h.lines[0].substr(0, h.lines[0].find("（")), "3回　  5日目　");
  EXPECT_NE(h.lines[1].find("LEVEL -100  ﾍﾟｰｽ H"), std::string::npos);
}

TEST(RaceHeader, AnEditionPrefixCutsTheTitleToThirtyCharacters) {
  auto d = plainRace();
  d.setText(D::raceTitle, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  d.setText(D::editionNo, "123");
  const auto line = composeRaceHeader(d).lines[0];
  // The prefix 第123回 and its full-width space take six characters, leaving 24 characters of the
  // title so that the two make 30.
  EXPECT_NE(line.find("11R　第123回　ABCDEFGHIJKLMNOPQRSTUVWX　   "), std::string::npos) << line;
}

TEST(RaceHeader, FieldsThatAreNoNumberEndTheBuild) {
  const auto with = [](const TextField& f, const char* v) {
    auto d = plainRace();
    d.setText(f, v);
    return d;
  };
  // Unlike the record time, a blank good-going time raises a type mismatch. So does a blank
  // surface byte, although surface "2" is accepted.
  for (const auto& d : {with(D::classCode, "ABCDE"), with(D::editionNo, "ab "), with(D::goodGoingTime, "    "),
                        with(D::heavyGoingTime, "1x00"), with(D::recordTime, "1x32"), with(D::courseFlags, " ")})
    testing::expectVbError([&] { composeRaceHeader(d); }, vb::kTypeMismatch);
}

}  // namespace
}  // namespace gallopex
