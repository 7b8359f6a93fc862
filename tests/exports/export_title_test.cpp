#include "exports/export_title.h"

#include <gtest/gtest.h>

#include "exports/export_text.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {
namespace {

RaceCardStateCells cells(std::string slot, std::string venue, std::string day) {
  RaceCardStateCells s;
  s.venueSlot = std::move(slot);
  s.venueDigit = std::move(venue);
  s.dayKey = std::move(day);
  return s;
}

TEST(ExportTitleLine, NamesVenueMeetingDateAndWeekday) {
  struct Case {
    RaceCardStateCells state;
    std::string caption;
    std::string title;
  } cases[] = {
      {cells("0", "8", "20050723"), "1回　札幌　3日目",
       "札幌  ２００５ 年 １ 回 ３ 日目 ０７月２３日（土）[9999] 『Gallopex』 Ver1.12"},
      // Both first digits of the date are written, zeros included.
      {cells("0", "5", "20060105"), "1回　中山　2日目",
       "中山  ２００６ 年 １ 回 ２ 日目 ０１月０５日（木）[9999] 『Gallopex』 Ver1.12"},
      // A Sunday graded race: its button shows the venue name alone.
      {cells("0", "4", "20051030"), "東京", "東京  ２００５ 年  回  日目 １０月３０日（日）[9999] 『Gallopex』 Ver1.12"},
      // A venue cell that is no digit, a meeting digit beyond 8.
      {cells("0", "x", "20051231"), "9回　東京　8日目",
       "２００５ 年  回 ８ 日目 １２月３１日（土）[9999] 『Gallopex』 Ver1.12"},
  };
  for (const auto& c : cases) {
    std::array<std::string, 6> captions;
    captions[0] = c.caption;
    EXPECT_EQ(exportTitleLine(c.state, captions), c.title) << c.caption;
  }
  // The caption of the slot on show, not of another button.
  std::array<std::string, 6> captions{"1回　札幌　3日目", "3回　新潟　2日目"};
  EXPECT_NE(exportTitleLine(cells("1", "7", "20050723"), captions).find("３ 回 ２ 日目"), std::string::npos);
}

TEST(ExportTitleLine, CellsThatCannotFormATitleAreRunTimeErrors) {
  const std::array<std::string, 6> captions{"1回　札幌　3日目"};
  auto number = [&](RaceCardStateCells s) {
    try {
      exportTitleLine(s, captions);
    } catch (const vb::Error& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(number(cells("6", "8", "20050723")), vb::kSubscript);
  EXPECT_EQ(number(cells("", "8", "20050723")), vb::kSubscript);
  EXPECT_EQ(number(cells("0", "8", "20050732")), vb::kTypeMismatch);
  RaceCardStateCells bad = cells("0", "8", "2005/7/2");
  EXPECT_THROW(checkedDayKey(bad), vb::Error);
}

TEST(ExportText, ByteCutsKeepWholeCharacters) {
  // 11 full-width marks: 21 bytes would split the eleventh.
  EXPECT_EQ(exports::firstSjisBytes("◎○▲△×＋－・◎○▲", 21), "◎○▲△×＋－・◎○");
  EXPECT_EQ(exports::firstSjisBytes("ｱｲｳ◎", 4), "ｱｲｳ");
  EXPECT_EQ(exports::lastSjisBytes("馬名\n武豊　　　 B 55.0", 17), "武豊　　　 B 55.0");
  // A jockey name of 11 bytes: its first character would be split.
  EXPECT_EQ(exports::lastSjisBytes("馬名\nｱ武豊　　　 B 55.0", 17), "武豊　　　 B 55.0");
  EXPECT_EQ(exports::lastSjisBytes("馬名\nｱｲｳ武豊　　 B 55.0", 17), "ｲｳ武豊　　 B 55.0");
  EXPECT_EQ(exports::lastSjisBytes("ab", 17), "ab");
  EXPECT_EQ(exports::weekdayOf("20050723"), 6);
  EXPECT_EQ(exports::weekdayOf("20050724"), 0);
}

}  // namespace
}  // namespace gallopex
