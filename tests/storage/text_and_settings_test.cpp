#include <gtest/gtest.h>

#include "context/settings_globals.h"
#include "storage/settings_store.h"
#include "storage/text.h"
#include "support/settings_defaults.h"

namespace gallopex {
namespace {

TEST(Text, CutsByBytePositionAndConvertsShiftJis) {
  const std::string line = "0520010401\x8b\xa3\x91\x96";  // ...競走
  EXPECT_EQ(text::mid(line, 1, 2), "05");
  EXPECT_EQ(text::mid(line, 3, 4), "2001");
  EXPECT_EQ(text::mid(line, 20, 4), "");
  EXPECT_EQ(text::sjisToUtf8(text::mid(line, 11, 4)), "競走");
  EXPECT_EQ(text::utf8ToSjis("ｵｯｽﾞ"), "\xb5\xaf\xbd\xde");
  EXPECT_EQ(text::sjisToUtf8(text::utf8ToSjis("京都　01日目")), "京都　01日目");
  EXPECT_EQ(text::trimRightSjis("AB\x81\x40 "), "AB");
  EXPECT_EQ(text::trimRightSjis("\x82\x81\x40"), "\x82\x81\x40");  // 0x81 0x40 inside a character
  EXPECT_EQ(text::utf8Mid("01回　京都　01日目", 5, 2), "京都");
  EXPECT_EQ(text::zeroPadded(7, 3), "007");
  EXPECT_EQ(text::slashedDate("20011028"), "2001/10/28");
  EXPECT_EQ(text::slashedDate("2001"), "2001//");  // a short date is cut, never read past
}

TEST(Text, StepsOverWholeUtf8CharactersAndNeverPastTheEnd) {
  const std::string s = "aé京🐎";  // 1, 2, 3 and 4 bytes
  EXPECT_EQ(text::utf8Next(s, 0), 1u);
  EXPECT_EQ(text::utf8Next(s, 1), 3u);
  EXPECT_EQ(text::utf8Next(s, 3), 6u);
  EXPECT_EQ(text::utf8Next(s, 6), 10u);
  EXPECT_EQ(text::utf8Next("\xE4\xBA", 0), 2u);  // a character cut short ends with the text
  EXPECT_TRUE(text::isSjisLeadByte(0x81) && text::isSjisLeadByte(0x9F) && text::isSjisLeadByte(0xE0));
  EXPECT_FALSE(text::isSjisLeadByte('A') || text::isSjisLeadByte(0xA0) || text::isSjisLeadByte(0xB5));
}

TEST(SettingsStore, AbsentAndEmptyStayDistinctInTheIniFile) {
  auto store = openUserSettings();
  store->write("Place-2", "");
  EXPECT_TRUE(store->contains("Place-2"));
  EXPECT_EQ(store->read("Place-2", "default"), "");
  store->remove("Place-2");
  EXPECT_FALSE(store->contains("Place-2"));
  EXPECT_EQ(store->read("Place-2", "default"), "default");
  store->write("PAT WIN", "/home/u/pat/");
  EXPECT_EQ(openUserSettings()->read("PAT WIN"), "/home/u/pat/");
}

TEST(SettingsGlobals, EmptyStoreGivesStartUpDefaultsAndBadNumbersFallBack) {
  MemorySettingsStore store;
  auto g = SettingsGlobals::load(store);
  testing::expectStartUpDefaults(g);
  store.write("Handi", "abc");
  store.write("nakashuu", "70000");
  store.write("Kg", "1.5");
  g = SettingsGlobals::load(store);
  EXPECT_EQ(g.handi, 1);
  EXPECT_EQ(g.nakashuu, 30);
  EXPECT_EQ(g.kg, 2);
}

}  // namespace
}  // namespace gallopex
