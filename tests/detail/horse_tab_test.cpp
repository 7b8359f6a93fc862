// The horse tab's profile and statistics panels.

#include <gtest/gtest.h>

#include "detail/horse_tab.h"
#include "support/detail_samples.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {
namespace {

using H = RacehorseLayout;
using D = RaceCardDayLayout;
using testing::fullHistoryHorse;
using testing::putText;

// Builds one horse's profile into an empty caption.
std::string profileOf(const RacehorseRecord& h) {
  std::string caption;
  appendHorseProfile(h, caption);
  return caption;
}

// Returns the vb error number thrown, or 0. The caption keeps whatever was built before the throw.
int errorOf(const RacehorseRecord& h, std::string& caption) {
  try {
    appendHorseProfile(h, caption);
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

// Splits on \r. A trailing \r yields a final empty line, and an empty caption yields one empty
// line.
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

// Fourteen \r-separated lines; breeder, owner and the four parent lines are padded with blanks to
// fixed widths.
TEST(HorseProfile, FourteenLinesWithPrizesAsWholeYenAndTheStoredDate) {
  EXPECT_EQ(linesOf(profileOf(fullHistoryHorse("ab00001"))),
            (std::vector<std::string>{
                "サクラバクシンオー", "本賞金　：9876543210円", "付加賞金：123000円", "収得賞金：4500000円",
                "生産者　：ノーザンファーム" + std::string(24, ' '), "馬主　　：（有）テストレーシング" + std::string(18, ' '),
                "性別　　：牡馬", "毛色　　：鹿毛", "生年月日：2016年04月05日", "種別　　：○抽",
                "父　　　：サンデーサイレンス" + std::string(16, ' '), "母　　　：ウインドインハーヘア" + std::string(14, ' '),
                "母父　　：アルザオ" + std::string(26, ' '), "母母　　：バーグクレア" + std::string(22, ' ')}));
}

// Lines from index 6 up to the last four cover sex, coat, birth date and breeding mark. Sex codes
// "9" and blank drop the sex line, which leaves 13 lines; an unknown coat code shows ？.
TEST(HorseProfile, CodesOfSexCoatAndBreedingMark) {
  struct Case {
    const char* sex;
    const char* coat;
    const char* mark;
    std::vector<std::string> lines;  // the lines from the sex line to the breeding mark
  };
  const Case cases[] = {
      {"1", "01", "00", {"性別　　：牝馬", "毛色　　：栗毛", "生年月日：2016年04月05日", "種別　　："}},
      {"2", "13", "27", {"性別　　：せん馬", "毛色　　：粕毛", "生年月日：2016年04月05日", "種別　　：○父□外"}},
      {"9", "00", "13", {"毛色　　：？", "生年月日：2016年04月05日", "種別　　："}},
      {" ", "14", "14", {"毛色　　：？", "生年月日：2016年04月05日", "種別　　："}},
      {"0", "99", "19", {"性別　　：牡馬", "毛色　　：？", "生年月日：2016年04月05日", "種別　　：○招○父○市"}},
      {"0", " 7", "28", {"性別　　：牡馬", "毛色　　：芦毛", "生年月日：2016年04月05日", "種別　　："}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sex) + c.coat + c.mark);
    auto h = fullHistoryHorse("ab00001");
    h.setText(H::sexCode, c.sex);
    h.setText(H::coatColourCode, c.coat);
    h.setText(H::breedingMarkCode, c.mark);
    const auto lines = linesOf(profileOf(h));
    EXPECT_EQ(lines.size(), 10 + c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end() - 4), c.lines);
  }
}

// Names are cut at 18 bytes, with full-width characters taking two and half-width one. "ｱ" plus
// eight full-width characters fills 17 bytes, so the ninth character would straddle the cut and
// becomes a blank, and the 3-byte "ﾃｽﾄ" is padded with 15 blanks.
TEST(HorseProfile, NameCutAfterEighteenBytes) {
  auto h = fullHistoryHorse("ab00001");
  putText(h, H::horseName, "アイウエオカキクケコサ");
  EXPECT_EQ(linesOf(profileOf(h))[0], "アイウエオカキクケ");
  putText(h, H::horseName, "ｱアイウエオカキクケ");  // the cut falls inside ケ
  EXPECT_EQ(linesOf(profileOf(h))[0], "ｱアイウエオカキク ");
  putText(h, H::horseName, "ﾃｽﾄ");
  EXPECT_EQ(linesOf(profileOf(h))[0], "ﾃｽﾄ" + std::string(15, ' '));
}

// Leading zeros and blanks are dropped, and 4294967296, one past the largest 32-bit unsigned
// value, still prints in full.
TEST(HorseProfile, PrizesWithLeadingZerosBlanksAndBeyondThirtyTwoBits) {
  auto h = fullHistoryHorse("ab00001");
  h.setText(H::mainPrize, "0000000000");
  h.setText(H::prizeAdded, "  00012300");
  h.setText(H::prizeEarned, "4294967296");
  const auto lines = linesOf(profileOf(h));
  EXPECT_EQ(lines[1], "本賞金　：0円");
  EXPECT_EQ(lines[2], "付加賞金：12300円");
  EXPECT_EQ(lines[3], "収得賞金：4294967296円");
}

// A field that is no number throws a type mismatch. The caption keeps the lines built before that
// field, starting with the horse name, so its earlier text is gone: a blank main prize leaves 1
// line and a bad earned prize leaves 3.
TEST(HorseProfile, AFieldThatIsNoNumberLeavesTheLinesBuiltSoFar) {
  struct Case {
    TextField field;
    const char* stored;
    std::size_t lines;
  };
  const Case cases[] = {{H::mainPrize, "          ", 1},
                        {H::prizeEarned, "12345X7890", 3},
                        {H::coatColourCode, "  ", 7},
                        {H::breedingMarkCode, "AB", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.offset);
    auto h = fullHistoryHorse("ab00001");
    h.setText(c.field, c.stored);
    std::string caption = "the runner before";
    EXPECT_EQ(errorOf(h, caption), vb::kTypeMismatch);
    EXPECT_EQ(linesOf(caption).size(), c.lines);
    EXPECT_EQ(linesOf(caption)[0], "サクラバクシンオー");
  }
  // Without a sex line the coat colour is line 6.
  auto h = fullHistoryHorse("ab00001");
  h.setText(H::sexCode, "x");
  h.setText(H::coatColourCode, "  ");
  std::string caption;
  EXPECT_EQ(errorOf(h, caption), vb::kTypeMismatch);
  EXPECT_EQ(linesOf(caption).size(), 6u);
}

// Only the chosen runner's cells get telling values. A popularity count is bucket digit then place
// digit, and a prediction count is the place digit; every other runner gets 99 or 999.
RaceCardDayRecord dayWithBuckets(int runner) {
  RaceCardDayRecord day;
  for (int r = 1; r <= 18; ++r) {
    for (int b = 1; b <= 7; ++b) {
      for (int p = 1; p <= 4; ++p) {
        // Each count tells its runner, bucket and place apart.
        const std::string count = r == runner ? std::to_string(b) + std::to_string(p) : "99";
        day.setText(D::popularityBucketCounts, r, D::bucketCell(b, p), count);
        day.setText(D::predictionBucketCounts, r, D::bucketCell(b, p), r == runner ? std::to_string(p) : "99");
      }
      day.setText(D::popularityBucketRate, r, b, r == runner ? " " + std::to_string(b) + "0" : "999");
      day.setText(D::predictionBucketRate, r, b, r == runner ? "  0" : "999");
    }
  }
  return day;
}

// Each record line is wins-seconds-thirds-others followed by the top-two rate. For example,
// 003-002-001-004 gives (3 + 2) / 10 = 50%.
TEST(HorseStatistics, PanelsOfTheRecordLineForLine) {
  const auto captions = horseStatisticCaptions(fullHistoryHorse("ab00001"), dayWithBuckets(3), 3);
  EXPECT_EQ(captions[0],
            "通算成績\r合計 003-002-001-004 50%\r他　 001-000-000-002 33%\r交流 00-00-01-01      0%");
  EXPECT_EQ(captions[1], "脚質別連帯回数\r逃 01回\r先 02回\r差 01回\r追 01回");
  EXPECT_EQ(captions[2],
            "コース別連帯率\r芝・右 01-01-00-02  50%\r芝・左 02-00-00-00 100%\r"
            "ダ・右 00-01-00-01  50%\rダ・左 00-00-00-00   0%");
  EXPECT_EQ(captions[3], "その他コース別連帯率\r直　線 00-00-00-00   0%\r障　害 00-00-00-01   0%");
  EXPECT_EQ(captions[4],
            "馬場状態別連帯率\r芝　良 02-01-00-01  75%\r芝　稍 01-00-00-01  50%\r"
            "芝　重 00-00-00-00   0%\r芝不良 00-00-00-00   0%");
  EXPECT_EQ(captions[5],
            "馬場状態別連帯率\rダ　良 00-00-00-00   0%\rダ　稍 00-00-00-00   0%\r"
            "ダ　重 00-00-00-00   0%\rダ不良 00-01-00-00 100%");
  EXPECT_EQ(captions[6].substr(0, captions[6].find('\r')), "馬場状態別連帯率");
  EXPECT_EQ(captions[7],
            "距離別連帯率（芝）\r～1000 00-00-00-00   0%\r～1200 00-00-00-00   0%\r～1400 01-00-00-00 100%\r"
            "～1600 01-00-01-00  50%\r～1800 00-00-00-00   0%\r～2000 00-00-00-00   0%\r"
            "～2200 00-00-00-00   0%\r2200～ 00-01-00-02  33%");
  EXPECT_EQ(linesOf(captions[8])[5], "～1800 00-01-00-01  50%");
  EXPECT_EQ(linesOf(captions[8])[8], "2200～ 00-00-00-00   0%");
  // The runner's own bucket record, stored texts unchanged.
  EXPECT_EQ(captions[9],
            "人気別連帯率（3着まで）\r　①　 11-12-13-14  10%\r　②　 21-22-23-24  20%\r　③　 31-32-33-34  30%\r"
            "④・⑤ 41-42-43-44  40%\r⑥・⑦ 51-52-53-54  50%\r⑧⑨⑩ 61-62-63-64  60%\r⑩以下 71-72-73-74  70%");
  // A stored one-digit count shows padded to two characters, and a stored rate of "  0" shows as
  // 0%.
  EXPECT_EQ(linesOf(captions[10])[1], "　①　 1 -2 -3 -4    0%");
  EXPECT_EQ(linesOf(captions[10]).size(), 8u);
}

// A horse with nothing counted still gets every line, rates show 0%, and no caption ends in \r.
TEST(HorseStatistics, EveryLineAlsoWhenNothingWasCounted) {
  const auto captions = horseStatisticCaptions(testing::newcomerHorse("ab00002"), dayWithBuckets(1), 1);
  const std::size_t lines[] = {4, 5, 5, 3, 5, 5, 5, 9, 9, 8, 8};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(linesOf(captions[i]).size(), lines[i]);
    EXPECT_NE(captions[i].back(), '\r');
  }
  EXPECT_EQ(linesOf(captions[0])[3], "交流 00-00-00-00      0%");
}

// An unreadable count throws a type mismatch, so no captions are returned at all.
TEST(HorseStatistics, ACountThatIsNoNumberGivesNoPanel) {
  auto h = fullHistoryHorse("ab00001");
  h.setText(H::dirtOver2200Second, "  ");
  try {
    horseStatisticCaptions(h, dayWithBuckets(1), 1);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::kTypeMismatch);
  }
  // A running-style count is shown as stored and never read.
  h = fullHistoryHorse("ab00001");
  h.setText(H::styleTop2Stalk, "x ");
  // The running-style count "x " is copied into the panel as text.
  EXPECT_EQ(linesOf(horseStatisticCaptions(h, dayWithBuckets(1), 1)[1])[3], "差 x 回");
}

}  // namespace
}  // namespace gallopex::runner_detail
