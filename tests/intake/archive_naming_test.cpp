/*
 * Checks how an archive from the download folder gets its name from the files it holds. The kind
 * letters come from the member names (results, race cards, racehorses, jockeys, trainers, odds).
 * The date comes from the data lines, and a scope code comes from the number of races those lines
 * count. A successful rename moves the archive out of Lzh/ into ReName/ with its bytes unchanged.
 * Data that cannot name a file, such as racehorses alone, too many races or bad date or venue
 * bytes, leaves the archive in place and shows a box. The fixture builds real LHA archives and
 * lists them the way the data button lists them.
 */
#include <gtest/gtest.h>

#include "intake/archive_naming.h"
#include "support/intake_lines.h"
#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using namespace testing;

// A race line of n bytes beginning with the VenueCode and the date.
std::string raceLine(int bytes, const std::string& venue, const std::string& dayKey) {
  // Starting at position 1 as put() counts, the line gets the venue code, the year (the first four
  // characters of dayKey), a fixed "030101", and then the whole dayKey. The rest of the line is
  // filler.
  std::string l = filler(bytes);
  put(l, 1, venue + dayKey.substr(0, 4) + "030101" + dayKey);
  return l;
}

// The lines are identical and CRLF-ended, so each takes bytes + 2. For example, races(12, 2754,
// ...) is 12 × 2756 bytes, which raceCount turns back into 12 races.
std::string races(int count, int bytes, const std::string& venue, const std::string& dayKey) {
  return crlf(std::vector<std::string>(static_cast<std::size_t>(count), raceLine(bytes, venue, dayKey)));
}

// The rename steps read the files an archive holds as the data button
// lists them: put() adds a file, files() lists an archive of those put
// since the last listing.
struct Naming : ::testing::Test {
  ProgramFixture p;
  std::vector<testing::LhaMember> members;
  // The archive being renamed. SetUp writes it fresh, and each rename moves it away.
  std::filesystem::path archive() { return p / "Lzh\\dl.lzh"; }
  void put(const std::string& name, const std::string& bytes) { members.push_back({name, bytes}); }
  // Each call writes the members put so far into a new folder, clears the list so the next listing
  // starts empty, and returns the listing of that archive.
  std::vector<ArchivedFile> files() {
    const auto listed = freshDirectory("listed") / "dl.lzh";
    writeLhaArchive(listed, members);
    members.clear();
    return listLhaArchive(listed);
  }
  // The placeholder bytes let a test check that the file in ReName/ is this same archive, moved
  // unchanged.
  void SetUp() override { writeFile(archive(), "archive bytes"); }
  std::vector<std::string> renamed() { return fileNames(p / "ReName"); }
};

TEST(ScopeCode, ByNumberOfRaces) {
  const std::string line = "04200110270301";
  // By race count: 1 gives "Z", 3 to 12 give the venue digit ("4" from the "04" at the start of
  // the line), 20 to 36 give "A", and every other count shown gives no code.
  const std::pair<long, std::string> cases[] = {{0, ""},  {1, "Z"},  {2, ""},  {3, "4"},  {12, "4"},
                                                {13, ""}, {19, ""}, {20, "A"}, {36, "A"}, {37, ""}};
  for (const auto& [r, code] : cases) EXPECT_EQ(scopeCode(r, line), code) << r;
  EXPECT_EQ(scopeCode(12, "0x2001"), std::nullopt);  // the venue byte names the file: digits only
  // 2756 × 3 + 1378 bytes is 3.5 lines, which rounds to 4. 2.5 lines rounds to 2, so halves go to
  // the even count.
  EXPECT_EQ(raceCount(2756 * 3 + 1378, 2756), 4);     // 3.5 rounds to the even 4
  EXPECT_EQ(raceCount(2756 * 2 + 1378, 2756), 2);
}

TEST_F(Naming, RecognisedNamePrefersDatFilesAndIsLowerCase) {
  // Of Work/, as the registration phase finds it.
  EXPECT_EQ(recognisedName(p.ctx), "");
  writeFile(p / "Work\\readme.txt", "x");
  EXPECT_EQ(recognisedName(p.ctx), "");
  writeFile(p / "Work\\ZEP_KIS.ZD2", "x");
  EXPECT_EQ(recognisedName(p.ctx), "zep_kis.zd2");
  // A .dat file is chosen over the .zd2 file already there. Either name comes back in lower case.
  writeFile(p / "Work\\zep_ods.dat", "x");
  EXPECT_EQ(recognisedName(p.ctx), "zep_ods.dat");
  // Of an archive, as the rename phase lists it.
  put("README.TXT", "x");
  put("ZEP_KIS.ZD2", "x");
  EXPECT_EQ(recognisedName(files()), "zep_kis.zd2");
}

// Twelve results races at venue 04 give the scope "4". The racehorse member turns the second
// letter into "U", so the name is "SU4" after the date.
TEST_F(Naming, ResultsNamedByDateKindAndScope) {
  put("zep_sei1.zd2", races(12, 2754, "04", "20011027"));
  put("zep_sei2.zd2", "runners");
  put("zep_uma.zd2", "horses");
  renameRaceArchive(p.ctx, files(), archive());
  EXPECT_EQ(renamed(), std::vector<std::string>{"20011027SU4.Lzh"});
  EXPECT_FALSE(std::filesystem::exists(archive()));
  EXPECT_EQ(readFile(p / "ReName\\20011027SU4.Lzh"), "archive bytes");
}

TEST_F(Naming, KindsAndScopes) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  };
  // Race cards on their own give "DD" and racehorses with them give "DU", as results give "SS" or
  // "SU". Cards of 24 races reach the "A" range. Old-format results are also counted by the size
  // of their lines, here 3176 bytes.
  const Case cases[] = {
      {{{"zep_sei1.zd2", races(1, 2754, "04", "20011027")}}, "20011027SSZ.Lzh"},
      {{{"zep_sei1.zd2", races(2, 2754, "04", "20011027")}}, "20011027SS.Lzh"},
      {{{"zep_sei1.zd2", races(36, 2754, "04", "20011027")}}, "20011027SSA.Lzh"},
      {{{"zep_den1.zd2", races(24, 777, "05", "20011028")}, {"zep_uma.zd2", "h"}}, "20011028DUA.Lzh"},
      {{{"zep_den1.zd2", races(12, 777, "05", "20011028")}}, "20011028DD5.Lzh"},
      // Results name the archive; a count in no rule keeps the race cards' scope.
      {{{"zep_den1.zd2", races(12, 777, "05", "20011028")}, {"zep_sei1.zd2", races(15, 2754, "05", "20011027")}},
       "20011027SS5.Lzh"},
      {{{"zep_sei.dat", races(12, 3176, "08", "19990801")}}, "19990801SS8.Lzh"},
  };
  for (const auto& c : cases) {
    // Each case starts with ReName/ empty and a fresh archive, because the previous case moved the
    // archive there.
    for (const auto& f : fileNames(p / "ReName")) std::filesystem::remove(p / ("ReName\\" + f));
    writeFile(archive(), "a");
    for (const auto& [n, b] : c.files) put(n, b);
    // Archives of .dat members go through the old-format rename, all others through the race
    // rename.
    if (c.files.front().first.ends_with(".dat"))
      renameOldFormatArchive(p.ctx, files(), archive());
    else
      renameRaceArchive(p.ctx, files(), archive());
    EXPECT_EQ(renamed(), std::vector<std::string>{c.expected});
  }
  // No case shows a box.
  EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(Naming, MasterAndOddsArchives) {
  // Jockeys are named "K", trainers "C" and odds "OD", each after the date found in its first
  // line.
  put("zep_kis.zd2", crlf({jockeyLine("00123", "20011027")}));
  renameJockeyArchive(p.ctx, files(), archive());
  writeFile(archive(), "a");
  put("zep_kyu.zd2", crlf({trainerLine("00456", "20011026")}));
  renameTrainerArchive(p.ctx, files(), archive());
  writeFile(archive(), "a");
  put("zep_ods.zd2", crlf({oddsLine("04", 1, "20011028", {"00123"})}));
  renameOddsArchive(p.ctx, files(), archive());
  EXPECT_EQ(renamed(), (std::vector<std::string>{"20011026C.Lzh", "20011027K.Lzh", "20011028OD.Lzh"}));
}

// Racehorse data carries no date, so neither member name is renamed. The archive stays in Lzh/ and
// the data-fault box explains why, in its first line before the CR.
TEST_F(Naming, RacehorsesAloneHaveNoDateAndAreSetAside) {
  for (const char* horses : {"zep_uma.zd2", "zep_uma.dat"}) {
    p.ui.shown.clear();
    put(horses, "horses");
    if (std::string_view(horses).ends_with(".dat"))
      renameOldFormatArchive(p.ctx, files(), archive());
    else
      renameRaceArchive(p.ctx, files(), archive());
    EXPECT_TRUE(renamed().empty()) << horses;
    EXPECT_TRUE(std::filesystem::exists(archive()));
    ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"});
    EXPECT_EQ(p.ui.shown[0].text.substr(0, p.ui.shown[0].text.find('\r')),
              "このﾃﾞｰﾀは競走馬ﾃﾞｰﾀのみで、日付がありません。成績または出馬表と一緒にﾀﾞｳﾝﾛｰﾄﾞしたﾃﾞｰﾀを登録してください。");
  }
}

// 37 races lie past every scope range, so the results are refused with the information-icon error
// box, and the archive is left where it was.
TEST_F(Naming, ResultsOfMoreThan36RacesAreRefused) {
  put("zep_sei1.zd2", races(37, 2754, "04", "20011027"));
  renameRaceArchive(p.ctx, files(), archive());
  EXPECT_TRUE(renamed().empty());
  EXPECT_TRUE(std::filesystem::exists(archive()));
  ASSERT_EQ(p.ui.titles(), std::vector<std::string>{"エラー"});
  EXPECT_EQ(p.ui.shown[0].icon, MessageIcon::Information);
}

// Old-format race cards show the old-format box but are still renamed, from 12 races at venue 02.
TEST_F(Naming, OldFormatRaceCardsShowTheBoxAndAreStillFiled) {
  put("zep_den.dat", races(12, 1535, "02", "19990801"));
  renameOldFormatArchive(p.ctx, files(), archive());
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"旧フォーマット"});
  EXPECT_EQ(renamed(), std::vector<std::string>{"19990801DD2.Lzh"});
}

// When the name is already taken, "_2" is added before the extension. The earlier file keeps its
// bytes.
TEST_F(Naming, ATakenNameIsNeverOverwritten) {
  writeFile(p / "ReName\\20011027K.Lzh", "first");
  put("zep_kis.zd2", crlf({jockeyLine("00123", "20011027")}));
  renameJockeyArchive(p.ctx, files(), archive());
  EXPECT_EQ(renamed(), (std::vector<std::string>{"20011027K.Lzh", "20011027K_2.Lzh"}));
  EXPECT_EQ(readFile(p / "ReName\\20011027K.Lzh"), "first");
  // The distinct name still sorts by date and kind.
  EXPECT_LT(std::string("20011027K_2.Lzh"), std::string("20011027OD.Lzh"));
  EXPECT_GT(std::string("20011027K_2.Lzh"), std::string("20011026SU4.Lzh"));
}

TEST_F(Naming, BytesThatWouldNameTheFileAreCheckedFirst) {
  // Each sample would put a path, an impossible date such as month 13, slashes, a non-digit venue
  // byte or a line too short into the name. Each one must give the data-fault box before anything
  // is written.
  const std::pair<std::string, std::string> bad[] = {
      {"zep_kis.zd2", crlf({jockeyLine("00123", "../../x")})},
      {"zep_kis.zd2", crlf({jockeyLine("00123", "20011332")})},
      {"zep_ods.zd2", crlf({oddsLine("04", 1, "2001/10/", {"00123"})})},
      {"zep_sei1.zd2", races(12, 2754, "0/", "20011027")},
      {"zep_kis.zd2", "short\r\n"},
  };
  for (const auto& [name, bytes] : bad) {
    p.ui.shown.clear();
    put(name, bytes);
    if (name == "zep_kis.zd2") renameJockeyArchive(p.ctx, files(), archive());
    if (name == "zep_ods.zd2") renameOddsArchive(p.ctx, files(), archive());
    if (name == "zep_sei1.zd2") renameRaceArchive(p.ctx, files(), archive());
    EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"ZEPﾃﾞｰﾀ不良"}) << bytes.substr(0, 30);
    EXPECT_TRUE(renamed().empty());
    EXPECT_TRUE(std::filesystem::exists(archive()));
  }
  EXPECT_EQ(fileNames(p.root()).size(), 1u);  // time.dbf only: nothing written beside the tree
}

}  // namespace
}  // namespace gallopex
