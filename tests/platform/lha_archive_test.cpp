/*
 * Checks the LHA reader through extractLhaArchive, listLhaArchive, lhaMemberFileName and lhaCrc16,
 * using archives built by the test support writer, hand-patched headers, or the lha command when
 * it is installed. Extraction writes each member into the given folder under its lower-cased base
 * name. The tests require that an unreadable, damaged or cut-off archive leave that folder without
 * a new file. Listing is expected to read and verify members the same way while writing nothing.
 * The CRC is checked against a bit-by-bit reference, also when computed in pieces by passing the
 * previous value as the second argument, which is how the large-archive helper sums a 16 MiB
 * member without holding it.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/lha_archive.h"
#include "support/lha_writer.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

using testing::fileNames;
using testing::freshDirectory;
using testing::readFile;
using testing::writeFile;
using testing::writeLhaArchive;

TEST(LhaArchive, MembersLandInTheFolderUnderTheirLowerCaseBaseName) {
  // The same two members are written at levels 0 and 1 of writeLhaArchive; at each level, the
  // existing "old" file must be replaced and the "data\\" prefix and upper case dropped, leaving
  // exactly two files.
  for (int level : {0, 1}) {
    const auto dir = freshDirectory("lha");
    const auto work = dir / "Work";
    std::filesystem::create_directories(work);
    writeFile(work / "zep_kis.zd2", "old");
    writeLhaArchive(dir / "a.lzh", {{"ZEP_KIS.ZD2", "jockeys\r\n"}, {"data\\Zep_Kyu.zd2", "trainers\r\n"}}, level);
    const auto r = extractLhaArchive(dir / "a.lzh", work);
    ASSERT_TRUE(r.ok) << level;
    EXPECT_EQ(fileNames(work), (std::vector<std::string>{"zep_kis.zd2", "zep_kyu.zd2"}));
    EXPECT_EQ(readFile(work / "zep_kis.zd2"), "jockeys\r\n");
    EXPECT_EQ(readFile(work / "zep_kyu.zd2"), "trainers\r\n");
  }
}

TEST(LhaArchive, NamesThatLeaveTheFolderAreNeverWritten) {
  const auto dir = freshDirectory("lha");
  // Work sits two levels down, so a member climbing one or two levels with ".." would land in
  // dir/a or dir, which the checks below look at.
  const auto work = dir / "a" / "Work";
  std::filesystem::create_directories(work);
  writeLhaArchive(dir / "a.lzh", {{"..\\..\\evil.txt", "x"},
                                  {"../up.txt", "x"},
                                  {"/etc/abs.txt", "x"},
                                  {"..", "x"},
                                  {".", "x"},
                                  {"sub/", "x"},
                                  {"zep_ods.zd2", "odds"}});
  const auto r = extractLhaArchive(dir / "a.lzh", work);
  ASSERT_TRUE(r.ok);
  // Base names only: every member that is written lies directly in Work/.
  EXPECT_EQ(fileNames(work), (std::vector<std::string>{"abs.txt", "evil.txt", "up.txt", "zep_ods.zd2"}));
  // No file appears beside Work, and the two exists checks cover the folder two levels up.
  EXPECT_EQ(fileNames(dir / "a"), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(dir / "evil.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "up.txt"));
  // An empty result marks a member that is not written: its last part is ".." or empty after a
  // trailing separator.
  EXPECT_EQ(lhaMemberFileName(".."), "");
  EXPECT_EQ(lhaMemberFileName("a\\.."), "");
  EXPECT_EQ(lhaMemberFileName("x\\"), "");
}

TEST(LhaArchive, AnArchiveThatCannotBeReadWritesNothing) {
  const auto dir = freshDirectory("lha");
  const auto work = dir / "Work";
  std::filesystem::create_directories(work);
  writeFile(dir / "junk.txt", "this is no archive at all, just text\r\n");
  EXPECT_FALSE(extractLhaArchive(dir / "junk.txt", work).ok);
  EXPECT_FALSE(extractLhaArchive(dir / "missing.lzh", work).ok);

  // The headers keep a CRC-16/ARC of each member (check value 0xBB3D); a
  // damaged member (CRC mismatch) spoils the whole archive.
  EXPECT_EQ(lhaCrc16("123456789"), 0xBB3D);
  // Whatever the length and wherever the bytes are split, the CRC is the
  // one of the bit-by-bit rule.
  std::string sample;
  // The bytes follow (i*151+17) mod 256; n then runs from 0 to 300, so every length is covered,
  // the empty one included.
  for (int i = 0; i < 300; ++i) sample += static_cast<char>((i * 151 + 17) & 0xFF);
  for (std::size_t n = 0; n <= sample.size(); ++n) {
    // The reference is the reflected CRC-16 with polynomial 0xA001 and start value 0, shifted one
    // bit at a time.
    std::uint16_t slow = 0;
    for (std::size_t i = 0; i < n; ++i) {
      slow ^= static_cast<unsigned char>(sample[i]);
      for (int k = 0; k < 8; ++k) slow = (slow & 1) ? static_cast<std::uint16_t>((slow >> 1) ^ 0xA001) : slow >> 1;
    }
    const std::string_view bytes = std::string_view(sample).substr(0, n);
    EXPECT_EQ(lhaCrc16(bytes), slow) << n;
    // The second argument carries the CRC of the bytes before, so splitting at n/3 or at n-n/5
    // (for n = 10: at 3 and at 8) must match one call; n = 0 gives two empty pieces.
    EXPECT_EQ(lhaCrc16(bytes.substr(n / 3), lhaCrc16(bytes.substr(0, n / 3))), slow) << n;
    EXPECT_EQ(lhaCrc16(bytes.substr(n - n / 5), lhaCrc16(bytes.substr(0, n - n / 5))), slow) << n;
  }
  std::string bytes = testing::lhaArchiveBytes({{"zep_kis.zd2", "good\r\n"}, {"zep_kyu.zd2", "data\r\n"}});
  // The byte three from the end lies in the last member's data, just before its final byte and the
  // end mark, so the first member is intact yet the whole extraction must fail.
  bytes[bytes.size() - 3] ^= 0x55;
  writeFile(dir / "bad.lzh", bytes);
  EXPECT_FALSE(extractLhaArchive(dir / "bad.lzh", work).ok);

  // A cut-off archive too.
  const std::string whole = testing::lhaArchiveBytes({{"zep_kis.zd2", std::string(500, 'x')}});
  // 300 bytes keep the header but stop inside the 500-byte member.
  writeFile(dir / "cut.lzh", whole.substr(0, 300));
  EXPECT_FALSE(extractLhaArchive(dir / "cut.lzh", work).ok);
  // None of the failed extractions above, the intact first member of bad.lzh included, left a file
  // in Work.
  EXPECT_TRUE(fileNames(work).empty());
}

// Writes an archive of one stored member of n bytes 'z' without holding it.
void writeLargeArchive(const std::filesystem::path& path, const std::string& name, std::size_t n) {
  // The 1 MiB chunk is the unit both for summing the CRC and for writing; 16 MiB is 16 full
  // chunks, and min() covers a partial last one.
  const std::string chunk(1 << 20, 'z');
  std::uint16_t crc = 0;
  for (std::size_t done = 0; done < n; done += chunk.size())
    crc = lhaCrc16(std::string_view(chunk).substr(0, std::min(chunk.size(), n - done)), crc);
  // The header of a one-byte member, given the length and CRC of the large one.
  std::string header = testing::lhaArchiveBytes({{name, "z"}});
  header.resize(header.size() - 2);  // the byte and the end mark
  // Bytes 7–10 and 11–14 both receive n, low byte first: for n = 16 MiB = 0x01000000 each reads 00
  // 00 00 01.
  for (int k = 0; k < 4; ++k) header[7 + k] = header[11 + k] = static_cast<char>((n >> (8 * k)) & 0xFF);
  // The CRC follows the name, whose bytes start at offset 22, low byte first.
  header[22 + name.size()] = static_cast<char>(crc & 0xFF);
  header[23 + name.size()] = static_cast<char>(crc >> 8);
  // Byte 1 is the header checksum, the sum of every byte from offset 2 to the header's end kept
  // mod 256, so it is recomputed after the patches above.
  unsigned sum = 0;
  for (std::size_t i = 2; i < header.size(); ++i) sum += static_cast<unsigned char>(header[i]);
  header[1] = static_cast<char>(sum & 0xFF);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  for (std::size_t done = 0; done < n; done += chunk.size())
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), n - done)));
  // One zero byte ends the archive, replacing the end mark cut from the copied header.
  out.put('\0');
}

// ru_maxrss is the peak resident size, in kilobytes on Linux; as a peak it never falls, so a later
// difference shows how far listing and extraction raised it.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(LhaArchive, ALargeMemberIsStreamedNotHeld) {
  const auto dir = freshDirectory("lha");
  const auto work = dir / "Work";
  std::filesystem::create_directories(work);
  // 16 MiB is twice the 8 MiB growth allowed below, so holding the member whole would break that
  // bound.
  constexpr std::size_t kBytes = 16u << 20;
  writeLargeArchive(dir / "big.lzh", "zep_uma.zd2", kBytes);
  const long before = peakKilobytes();
  const auto listed = listLhaArchive(dir / "big.lzh");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].bytes, kBytes);
  EXPECT_EQ(listed[0].firstLine.size(), 64u * 1024);  // no line end: as far as a line is kept
  ASSERT_TRUE(extractLhaArchive(dir / "big.lzh", work).ok);
  EXPECT_EQ(std::filesystem::file_size(work / "zep_uma.zd2"), kBytes);
  std::filesystem::remove(work / "zep_uma.zd2");
  // Its last byte damaged: nothing reaches Work/, nothing stays beside it.
  {
    std::fstream f(dir / "big.lzh", std::ios::in | std::ios::out | std::ios::binary);
    // Two bytes before the end is the member's last byte, just before the '\0' end mark; 'y' in
    // place of 'z' leaves the lengths intact and spoils only the CRC.
    f.seekp(-2, std::ios::end);
    f.put('y');
  }
  EXPECT_FALSE(extractLhaArchive(dir / "big.lzh", work).ok);
  EXPECT_TRUE(listLhaArchive(dir / "big.lzh").empty());
  EXPECT_LT(peakKilobytes() - before, 8 * 1024);
  EXPECT_TRUE(fileNames(work).empty());
  // Only the archive stays in dir: no partial member and no entry named .Work.part.
  EXPECT_EQ(fileNames(dir), std::vector<std::string>{"big.lzh"});
  EXPECT_FALSE(std::filesystem::exists(dir / ".Work.part"));
}

// A listing reads and checks every member as an extraction does, and
// writes nothing: the files it would unpack, each with its length and the
// bytes before its first line end.
TEST(LhaArchive, AListingNamesTheFilesWithTheirLengthsAndFirstLines) {
  const auto dir = freshDirectory("lha");
  testing::writeLhaArchive(dir / "a.lzh", {{"ZEP_SEI1.ZD2", "first\r\nsecond\r\n"},
                                           {"zep_kis.zd2", "one"},
                                           {"zep_den1.zd2", "line\nend"},
                                           {"zep_kis.zd2", "again\r\n"}});
  const auto files = listLhaArchive(dir / "a.lzh");
  // Four members give three files: the repeated zep_kis.zd2 counts once, with the length and first
  // line of its later copy ("again", 7 bytes), and names come lower-cased and in name order.
  ASSERT_EQ(files.size(), 3u);
  const std::tuple<std::string, std::uintmax_t, std::string> expected[] = {
      {"zep_den1.zd2", 8, "line"}, {"zep_kis.zd2", 7, "again"}, {"zep_sei1.zd2", 15, "first"}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].name, std::get<0>(expected[i]));
    EXPECT_EQ(files[i].bytes, std::get<1>(expected[i]));
    EXPECT_EQ(files[i].firstLine, std::get<2>(expected[i]));
  }
  EXPECT_EQ(fileNames(dir), std::vector<std::string>{"a.lzh"});
  std::string bytes = testing::lhaArchiveBytes({{"zep_kis.zd2", "good\r\n"}});
  bytes[bytes.size() - 3] ^= 0x55;
  writeFile(dir / "bad.lzh", bytes);
  EXPECT_TRUE(listLhaArchive(dir / "bad.lzh").empty());
}

TEST(LhaArchive, ReadsCompressedArchivesOfTheLhaCommand) {
  // Without an lha command on the PATH, the test skips rather than fails.
  if (std::system("command -v lha >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lha command";
  const auto dir = freshDirectory("lha");
  std::string lines;
  // 50 lines of one digit repeated 100 times plus CR LF, 5100 bytes in all.
  for (int i = 0; i < 50; ++i) lines += std::string(100, static_cast<char>('0' + i % 10)) + "\r\n";
  writeFile(dir / "src" / "ZEP_ODS.ZD2", lines);
  const std::string cmd = "cd '" + (dir / "src").string() + "' && lha ao5q ../c.lzh ZEP_ODS.ZD2 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The method string -lh5- in the bytes shows the lha command stored this member compressed.
  ASSERT_NE(readFile(dir / "c.lzh").find("-lh5-"), std::string::npos);
  const auto work = dir / "Work";
  std::filesystem::create_directories(work);
  ASSERT_TRUE(extractLhaArchive(dir / "c.lzh", work).ok);
  EXPECT_EQ(readFile(work / "zep_ods.zd2"), lines);

  // Stored and compressed members in either order.
  std::string other;
  for (int i = 0; i < 30; ++i) other += std::to_string(i * 7919) + "\r\n";
  writeFile(dir / "src" / "ZEP_KIS.ZD2", other);
  // Each command pair adds ZEP_KIS.ZD2 and ZEP_ODS.ZD2 in opposite orders; the -lh0- and -lh5-
  // asserts below check that the archive mixes a stored and a compressed member.
  for (const std::string order : {"aqz d.lzh ZEP_KIS.ZD2 && lha aq5 d.lzh ZEP_ODS.ZD2",
                                  "aq5 e.lzh ZEP_ODS.ZD2 && lha aqz e.lzh ZEP_KIS.ZD2"}) {
    // For "aqz d.lzh ...", ".lzh" is found at 5, so the five bytes from 4 give "d.lzh".
    const std::string name = order.substr(order.find(".lzh") - 1, 5);
    ASSERT_EQ(std::system(("cd '" + (dir / "src").string() + "' && lha " + order + " >/dev/null 2>&1").c_str()), 0);
    // lha wrote the archive into src, where the command ran; it is moved beside Work.
    std::filesystem::rename(dir / "src" / name, dir / name);
    const std::string bytes = readFile(dir / name);
    ASSERT_NE(bytes.find("-lh0-"), std::string::npos);
    ASSERT_NE(bytes.find("-lh5-"), std::string::npos);
    // Work is emptied first, so both files checked below come from this archive alone.
    for (const auto& f : fileNames(work)) std::filesystem::remove(work / f);
    ASSERT_TRUE(extractLhaArchive(dir / name, work).ok) << name;
    EXPECT_EQ(readFile(work / "zep_ods.zd2"), lines) << name;
    EXPECT_EQ(readFile(work / "zep_kis.zd2"), other) << name;
  }
}

}  // namespace
}  // namespace gallopex
