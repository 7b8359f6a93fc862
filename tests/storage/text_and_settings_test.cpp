#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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
  EXPECT_EQ(text::zeroPadded(0, 2), "00");
  EXPECT_EQ(text::zeroPadded(-7, 3), "-007");  // the sign stands before the zeros
  EXPECT_EQ(text::zeroPadded(12345, 3), "12345");
  EXPECT_EQ(text::rightAligned("7", 3), "  7");
  EXPECT_EQ(text::rightAligned("1234", 3), "1234");
  EXPECT_EQ(text::slashedDate("20011028"), "2001/10/28");
  EXPECT_EQ(text::slashedDate("2001"), "2001//");  // a short date is cut, never read past
}

// The converters are kept per thread: a bad sequence must not spoil the
// next conversion, long text must grow the output, and threads must not
// share a converter's state.
TEST(Text, ConversionsStayRightOneAfterAnother) {
  EXPECT_EQ(text::sjisToUtf8("A\x82"), "A\xEF\xBF\xBD");  // a lead byte cut off at the end
  EXPECT_EQ(text::sjisToUtf8("\x8b\xa3\x91\x96"), "競走");
  EXPECT_EQ(text::utf8ToSjis("a\x80" "b"), "a?b");  // a stray continuation byte
  EXPECT_EQ(text::utf8ToSjis("🐎競走"), "?\x8b\xa3\x91\x96");
  EXPECT_EQ(text::sjisToUtf8("ab\\~"), "ab\\~");
  std::string kana(4000, '\xb1');  // half-width ｱ: one byte becomes three
  std::string expected;
  for (int i = 0; i < 4000; ++i) expected += "ｱ";
  EXPECT_EQ(text::sjisToUtf8(kana), expected);
  // Half-width katakana alone (with ASCII) are converted without the
  // converter; every one of them reads as it does beside a kanji.
  std::string halfWidth = "A ";
  for (int b = 0xA1; b <= 0xDF; ++b) halfWidth += static_cast<char>(b);
  EXPECT_EQ("競" + text::sjisToUtf8(halfWidth), text::sjisToUtf8("\x8b\xa3" + halfWidth));
  EXPECT_EQ(text::sjisToUtf8("\xa1\xbc\xbd\xde\xdf"), "｡ｼｽﾞﾟ");
  // Added to text at hand, every kind converts as on its own.
  for (const std::string& sjis : {std::string("ab"), std::string(), halfWidth, std::string("\x8b\xa3\x91\x96"),
                                   std::string("A\x82"), std::string("\xb1\x8b\xa3")}) {
    std::string out = "競 ";
    text::appendSjisAsUtf8(out, sjis);
    EXPECT_EQ(out, "競 " + text::sjisToUtf8(sjis)) << sjis;
  }
  std::vector<std::string> got(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < got.size(); ++t)
    threads.emplace_back([&got, t] {
      for (int i = 0; i < 200; ++i) got[t] = text::sjisToUtf8(text::utf8ToSjis(i % 2 ? "ｵｯｽﾞ競走" : "京都\xE4"));
    });
  for (auto& thread : threads) thread.join();
  for (const auto& g : got) EXPECT_EQ(g, "ｵｯｽﾞ競走");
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
