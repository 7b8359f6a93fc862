// The header line: the worked races, each code table and the pieces that a
// field that is no number leaves.
#include <gtest/gtest.h>

#include "results_sheet/race_header.h"
#include "sheet_records.h"

namespace gallopex {
namespace {

using L = ResultsLayout;
using testing::setText;

// 中山 5回 8日 11R, an open race of the fifth meeting, a graded turf race.
ResultsRecord gradedRace() {
  // Every header field is written onto a blank record. The three index values are stored as 16-bit
  // numbers, not text.
  ResultsRecord r = testing::blankResults();
  setText(r, L::venueCode, "05");
  setText(r, L::meetingNo, "05");
  setText(r, L::meetingDay, "08");
  setText(r, L::raceNo, "11");
  setText(r, L::categoryCode, "3");
  setText(r, L::classCode, "00004");
  setText(r, L::conditionName, "定量");
  setText(r, L::editionNo, " 42");
  setText(r, L::raceTitle, "冬至記念");
  setText(r, L::gradeCode, "2");
  setText(r, L::surfaceCode, "1");
  setText(r, L::distance, "2500");
  setText(r, L::runnerCount, "14");
  setText(r, L::weatherCode, "1");
  setText(r, L::goingCode, "1");
  // Turf surface code 1 makes the header show the turf index -8. The dirt value 3 shows only when
  // the surface is changed to 0.
  r.set(L::turfCourseIndex, std::int16_t{-8});
  r.set(L::dirtCourseIndex, std::int16_t{3});
  r.set(L::raceIndex, std::int16_t{12});
  return r;
}

std::string header(const ResultsRecord& r) {
  std::string line;
  sheet::buildRaceHeader(r, line);
  return line;
}

// The line a failing field leaves, with the error number.
std::string headerUpToError(const ResultsRecord& r) {
  // The line starts with text, so the test sees that a failing build leaves only the pieces built
  // before the error and none of this text.
  std::string line = "left from before";
  try {
    sheet::buildRaceHeader(r, line);
    // ADD_FAILURE records the failure but lets the line still be returned and compared.
    ADD_FAILURE() << "no error: " << line;
  } catch (const vb::Error& e) {
    // Either error number passes; the cases below do not pin which field raises which.
    EXPECT_TRUE(e.number() == vb::kTypeMismatch || e.number() == vb::kOverflow) << e.number();
  }
  return line;
}

TEST(RaceHeader, TheWorkedRaces) {
  // Trace: venue 05 is 中山, and "05", "08" and "11" lose their zeros. Category 3 and class 00004
  // give the race words. Edition " 42" gives 第42回, grade 2 gives GⅡ, and surface 1 gives 芝 with
  // the turf index. Weather 1 gives 曇 and going 1 gives 稍重.
  EXPECT_EQ(header(gradedRace()), "中山 5回 8日 11R  サラ４歳以上 オープン 定量  第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12");

  ResultsRecord unnamed = testing::blankResults();
  for (const auto& [field, value] : {std::pair{L::venueCode, "00"}, {L::meetingNo, "01"}, {L::meetingDay, "02"},
                                     {L::raceNo, "03"}, {L::categoryCode, "1"}, {L::classCode, "00003"},
                                     {L::conditionName, "馬齢"}, {L::surfaceCode, "0"}, {L::distance, "1200"},
                                     {L::runnerCount, "09"}, {L::weatherCode, "0"}, {L::goingCode, "2"}})
    setText(unnamed, field, value);
  unnamed.set(L::turfCourseIndex, std::int16_t{4});
  unnamed.set(L::dirtCourseIndex, std::int16_t{-555});
  // With no edition, title or grade, those pieces and their blanks are absent. Surface 0 shows the
  // dirt value -555 as stored. The race index was never set, and it shows 0.
  EXPECT_EQ(header(unnamed), "京都 1回 2日 3R  サラ３歳 未勝利 馬齢  ダ 1200m 9頭立 晴 重 ｺｰｽ -555 ﾚｰｽ 0");

  // The first half alone: a race of surface 2 without weather adds nothing after it.
  ResultsRecord r = testing::blankResults();
  for (const auto& [field, value] : {std::pair{L::venueCode, "05"}, {L::meetingNo, "03"}, {L::meetingDay, "08"},
                                     {L::raceNo, "09"}, {L::categoryCode, "3"}, {L::classCode, "10000"},
                                     {L::conditionName, "サンプル特別"}, {L::surfaceCode, "2"}})
    setText(r, field, value);
  // Surface 2 with a blank weather code ends the line right after the condition's two blanks.
  EXPECT_EQ(header(r), "中山 3回 8日 9R  サラ４歳以上 1000万 サンプル特別  ");
  setText(r, L::venueCode, "12");
  setText(r, L::raceNo, "12");
  setText(r, L::categoryCode, "0");
  setText(r, L::classCode, "00001");
  setText(r, L::conditionName, "");
  // Venue 12 has no name of its own and falls to その他. The empty condition name still leaves its
  // two trailing blanks after "新馬 ".
  EXPECT_EQ(header(r), "その他 3回 8日 12R  サラ障害 新馬   ");
}

TEST(RaceHeader, VenuesCategoriesAndClasses) {
  const std::pair<const char*, const char*> venues[]{
      {"00", "京都 "}, {"01", "阪神 "}, {"02", "中京 "}, {"03", "小倉 "}, {"04", "東京 "}, {"05", "中山 "},
      {"06", "福島 "}, {"07", "新潟 "}, {"08", "札幌 "}, {"09", "函館 "}, {"10", "その他 "}, {"  ", "その他 "},
      {"0 ", "その他 "}};
  for (const auto& [code, venue] : venues) {
    ResultsRecord r = gradedRace();
    setText(r, L::venueCode, code);
    // A reverse search from position 0 only matches at the start, so this checks that the line
    // begins with the venue. Codes outside 00 to 09, blanks included, give その他.
    EXPECT_EQ(header(r).rfind(venue, 0), 0u) << code;
  }

  const std::pair<const char*, const char*> categories[]{
      {"0", "サラ障害 "},   {"1", "サラ３歳 "},   {"2", "サラ４歳 "},   {"3", "サラ４歳以上 "}, {"4", "サラ５歳以上 "},
      {"5", "アラブ３歳 "}, {"6", "アラブ４歳 "}, {"7", "アラブ４歳以上 "}, {"8", ""}, {"C", ""}, {" ", ""}};
  for (const auto& [code, category] : categories) {
    ResultsRecord r = gradedRace();
    setText(r, L::categoryCode, code);
    // The prefix runs up to the class word. Unknown category codes such as 8, C and a blank add
    // nothing, not even a trailing blank.
    EXPECT_EQ(header(r).substr(0, header(r).find("オープン")), std::string("中山 5回 8日 11R  ") + category) << code;
  }

  const std::pair<const char*, const char*> classes[]{
      {"00001", "新馬 "},     {"00002", "未出走 "},  {"00003", "未勝利 "},   {"00004", "オープン "},
      {"00000", "公・道営 "}, {"04999", "公・道営 "}, {"16001", "公・道営 "}, {"-0001", "公・道営 "},
      {"05000", "500万 "},    {"10000", "1000万 "},  {"16000", "1600万 "},   {"05005", "500.5万 "}};
  for (const auto& [code, cls] : classes) {
    ResultsRecord r = gradedRace();
    setText(r, L::classCode, code);
    EXPECT_NE(header(r).find(std::string("サラ４歳以上 ") + cls + "定量  "), std::string::npos) << code;
  }

  // Leading zeros and blanks around the numbers go.
  ResultsRecord r = gradedRace();
  // Numbers are shown without leading zeros or blanks: "01" gives 1回 and " 2" gives 2日.
  setText(r, L::meetingNo, "01");
  setText(r, L::meetingDay, " 2");
  setText(r, L::raceNo, "10");
  EXPECT_EQ(header(r).rfind("中山 1回 2日 10R  ", 0), 0u);
  // The condition name loses the blanks at its ends only.
  setText(r, L::conditionName, "  定 量  ");
  // Only the ends are trimmed, so the inner blank of "定 量" stays.
  EXPECT_NE(header(r).find("オープン 定 量  第42回"), std::string::npos);
}

TEST(RaceHeader, EditionTitleGradeCourseWeatherAndGoing) {
  struct Case {
    TextField field;
    std::string value;
    std::string line;
  };
  const std::string start = "中山 5回 8日 11R  サラ４歳以上 オープン 定量  ";
  // Each case changes one field of the graded race. Blank edition or title drops that piece, and a
  // blank title also drops its two blanks. A long title is not cut. Grade 4, weather 6 and going 4
  // or blank add nothing. Surface 2 skips the distance, runner count, going and indices but keeps
  // the weather. A blank distance is copied into the line as it stands.
  const Case cases[]{
      {L::editionNo, "001", start + "第1回 冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::editionNo, "42 ", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::editionNo, "   ", start + "冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      // A blank title adds nothing, not even its two blanks.
      {L::raceTitle, "", start + "第42回 GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::raceTitle, "   冬至記念", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::raceTitle, "アイウエオカキクケコサシスセソ", start + "第42回 アイウエオカキクケコサシスセソ  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::gradeCode, "1", start + "第42回 冬至記念  GⅠ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::gradeCode, "3", start + "第42回 冬至記念  GⅢ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::gradeCode, "4", start + "第42回 冬至記念  芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::gradeCode, " ", start + "第42回 冬至記念  芝 2500m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      // A dirt race shows the dirt course value; another surface no course.
      {L::surfaceCode, "0", start + "第42回 冬至記念  GⅡ ダ 2500m 14頭立 曇 稍重 ｺｰｽ 3 ﾚｰｽ 12"},
      {L::surfaceCode, "2", start + "第42回 冬至記念  GⅡ 曇 "},
      {L::distance, "    ", start + "第42回 冬至記念  GⅡ 芝     m 14頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::runnerCount, "08", start + "第42回 冬至記念  GⅡ 芝 2500m 8頭立 曇 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "0", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 晴 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "2", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 雨 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "3", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 小雨 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "4", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 雪 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "5", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 風 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::weatherCode, "6", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 稍重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::goingCode, "0", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 良 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::goingCode, "2", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 重 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::goingCode, "3", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 不良 ｺｰｽ -8 ﾚｰｽ 12"},
      {L::goingCode, "4", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 "},
      {L::goingCode, " ", start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 "},
  };
  for (const Case& c : cases) {
    ResultsRecord r = gradedRace();
    setText(r, c.field, c.value);
    // The field offset in the message tells which case failed.
    EXPECT_EQ(header(r), c.line) << c.field.offset << " '" << c.value << "'";
  }

  // The values as stored, sentinels included.
  ResultsRecord r = gradedRace();
  // Both indices are printed as stored, with no clamping like the row's index columns.
  r.set(L::turfCourseIndex, std::int16_t{-666});
  r.set(L::raceIndex, std::int16_t{-555});
  EXPECT_EQ(header(r), start + "第42回 冬至記念  GⅡ 芝 2500m 14頭立 曇 稍重 ｺｰｽ -666 ﾚｰｽ -555");
}

TEST(RaceHeader, AFieldThatIsNoNumberLeavesThePiecesBeforeIt) {
  struct Case {
    TextField field;
    std::string value;
    std::string line;
  };
  const std::string start = "中山 5回 8日 11R  サラ４歳以上 ";
  // A field that is no number throws, and the line keeps only the pieces completed before it. A
  // bad meeting number or race number leaves an empty line, so the venue is not kept on its own. A
  // bad class keeps the category, and a blank runner count keeps up to the grade, so the surface
  // and distance are not yet in the line.
  const Case cases[]{
      {L::meetingNo, "  ", ""},
      {L::meetingDay, "x1", ""},
      {L::raceNo, "  ", ""},
      {L::classCode, "99999", start},
      {L::classCode, "abcde", start},
      {L::classCode, "     ", start},
      {L::editionNo, "AB ", start + "オープン 定量  "},
      {L::surfaceCode, " ", start + "オープン 定量  第42回 冬至記念  GⅡ "},
      {L::runnerCount, "  ", start + "オープン 定量  第42回 冬至記念  GⅡ "},
  };
  for (const Case& c : cases) {
    ResultsRecord r = gradedRace();
    setText(r, c.field, c.value);
    EXPECT_EQ(headerUpToError(r), c.line) << c.field.offset << " '" << c.value << "'";
  }
  // The runner count is only read for a course that shows it.
  ResultsRecord r = gradedRace();
  // Surface 2 never reads the runner count, so a blank count does not throw here.
  setText(r, L::surfaceCode, "2");
  setText(r, L::runnerCount, "  ");
  EXPECT_EQ(header(r), start + "オープン 定量  第42回 冬至記念  GⅡ 曇 ");
}

}  // namespace
}  // namespace gallopex
