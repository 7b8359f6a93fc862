#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "storage/file_scope.h"
#include "storage/program_folder.h"
#include "storage/record_file.h"
#include "storage/vb_runtime.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

struct SampleLayout {
  static constexpr int size = 24;
  static constexpr TextField code{.offset = 0, .width = 5};
  static constexpr I16Field counts{.offset = 5, .d1 = {1, 3}};
  static constexpr I32Field entry{.offset = 11};
  static constexpr F32Field odds{.offset = 15, .d1 = {1, 2}};
  static constexpr TextField grid{.offset = 23, .width = 1, .d1 = {0, 1}, .d2 = {0, 1}};
};
using SampleRecord = Record<SampleLayout>;

int openFiles() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(Record, FieldsAreLittleEndianAtTheirOffsets) {
  SampleRecord r;
  r.setText(SampleLayout::code, "12");
  r.set(SampleLayout::counts, 2, std::int16_t{0x0102});
  r.set(SampleLayout::entry, std::int32_t{-2});
  r.set(SampleLayout::odds, 2, 1.5f);
  EXPECT_EQ(r.bytes().substr(0, 5), "12   ");
  EXPECT_EQ(r.bytes()[7], '\x02');
  EXPECT_EQ(r.bytes()[8], '\x01');
  EXPECT_EQ(r.bytes().substr(11, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(r.get(SampleLayout::odds, 2), 1.5f);
  r.setText(SampleLayout::code, "1234567");
  EXPECT_EQ(r.text(SampleLayout::code), "12345");
  EXPECT_THROW(r.get(SampleLayout::counts, 4), vb::Error);
  EXPECT_THROW(r.get(SampleLayout::counts), vb::Error);
}

TEST(RecordFile, ReadWriteExtendAndAppendNumbers) {
  const auto dir = testing::freshDirectory("records");
  const auto path = dir / "sample.dbf";
  EXPECT_THROW(RecordFile::openForReading(path, 24), vb::Error);
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    auto f = RecordFile::openForWriting(path, 24);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(f.appendNumber(), 1);
    SampleRecord r;
    r.setText(SampleLayout::code, "00007");
    f.write(3, r);  // beyond the end: the file grows, records 1-2 zero-filled
    EXPECT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.appendNumber(), 4);
  }
  auto f = RecordFile::openForReading(path, 24);
  SampleRecord r;
  EXPECT_TRUE(f.read(3, r));
  EXPECT_EQ(r.text(SampleLayout::code), "00007");
  EXPECT_TRUE(f.read(1, r));
  EXPECT_EQ(r.bytes(), std::string(24, '\0'));
  EXPECT_FALSE(f.read(4, r));
  EXPECT_EQ(r.bytes(), std::string(24, '\0'));
}

TEST(RecordFile, AppendNumberRoundsHalfToEven) {
  const auto dir = testing::freshDirectory("append");
  struct Case { std::size_t bytes; int next; };
  // 10-byte records: 25 bytes = 2.5 -> 2 (+1); 35 bytes = 3.5 -> 4 (+1); 14 -> 1.4 -> 1 (+1).
  for (const auto& c : {Case{25, 3}, Case{35, 5}, Case{14, 2}, Case{16, 3}}) {
    const auto path = dir / ("f" + std::to_string(c.bytes));
    testing::writeFile(path, std::string(c.bytes, 'x'));
    EXPECT_EQ(RecordFile::openForWriting(path, 10).appendNumber(), c.next) << c.bytes;
  }
}

TEST(ProgramFolder, PathsIgnoreCaseAndTheTreeHasOneSpelling) {
  ProgramFolder folder(testing::freshDirectory("root"));
  folder.createFolderTree();
  EXPECT_TRUE(std::filesystem::is_directory(folder.root() / "DataBase" / "Sei_data"));
  EXPECT_EQ(folder.resolve("database\\sei_data\\"), folder.root() / "DataBase" / "Sei_data");
  EXPECT_EQ(folder.resolve("DATABASE/SEI_DATA/x.dbf"), folder.root() / "DataBase" / "Sei_data" / "x.dbf");
  testing::writeFile(folder.root() / "Work" / "ZEP_SEI1.ZD2", "x");
  EXPECT_EQ(folder.resolve("work\\zep_sei1.zd2"), folder.root() / "Work" / "ZEP_SEI1.ZD2");
  // An existing file where a folder of the tree belongs is left as it is.
  ProgramFolder other(testing::freshDirectory("root"));
  testing::writeFile(other.root() / "Temp", "file");
  EXPECT_NO_THROW(other.createFolderTree());
  EXPECT_TRUE(std::filesystem::is_regular_file(other.root() / "Temp"));
}

TEST(ProgramFolder, AnotherSpellingIsFoundWhateverWasResolvedBefore) {
  ProgramFolder folder(testing::freshDirectory("root"));
  folder.createFolderTree();
  const ProgramFolder copy = folder;  // copies share what was found
  const auto sei = folder.root() / "DataBase" / "Sei_data";
  EXPECT_EQ(folder.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.dbf");
  // Written meanwhile under other spellings, by another program.
  testing::writeFile(sei / "0420200101.DBF", "x");
  EXPECT_EQ(copy.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.DBF");
  std::filesystem::rename(sei / "0420200101.DBF", sei / "0420200101.Dbf");
  EXPECT_EQ(folder.resolve("DATABASE\\SEI_DATA\\0420200101.dbf"), sei / "0420200101.Dbf");
  std::filesystem::remove(sei / "0420200101.Dbf");
  EXPECT_EQ(folder.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.dbf");
  // The same in a folder that has been quiet a while, whose listing is read.
  testing::writeFile(sei / "0420200102.dBf", "x");
  std::filesystem::last_write_time(sei, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
  EXPECT_EQ(folder.resolve("database\\sei_data\\0420200102.dbf"), sei / "0420200102.dBf");
}

// Within a scope a file read is opened once and held to the scope's end;
// outside one every use opens and closes it again.
TEST(FileScope, HoldsTheFilesReadOpenUntilItEnds) {
  const auto dir = testing::freshDirectory("scope");
  const auto path = dir / "a.dbf";
  testing::writeFile(path, "0123456789abcdefghij");
  const int before = openFiles();
  std::string rec;
  {
    const FileScope scope;
    {
      const auto first = RecordFile::openForReading(path, 10);
      const auto second = RecordFile::openForReading(path, 10);
      EXPECT_TRUE(second.read(2, rec));
      EXPECT_EQ(rec, "abcdefghij");
    }
    EXPECT_EQ(openFiles(), before + 1);  // one descriptor, still open
    // Written meanwhile through a file of its own: the held file sees it.
    RecordFile::openForWriting(path, 10).write(1, "ABCDEFGHIJ");
    EXPECT_TRUE(RecordFile::openForReading(path, 10).read(1, rec));
    EXPECT_EQ(rec, "ABCDEFGHIJ");
    const FileScope inner;  // adds nothing
    EXPECT_EQ(FileScope::active(), &scope);
    EXPECT_THROW(RecordFile::openForReading(dir / "missing.dbf", 10), vb::Error);
  }
  EXPECT_EQ(FileScope::active(), nullptr);
  EXPECT_EQ(openFiles(), before);
  {
    const auto file = RecordFile::openForReading(path, 10);
    EXPECT_EQ(openFiles(), before + 1);
  }
  EXPECT_EQ(openFiles(), before);
}

// A scope closes its own descriptors and no other, also when another was
// opened between them.
TEST(FileScope, ClosesItsOwnDescriptorsAndNoOther) {
  const auto dir = testing::freshDirectory("closing");
  for (const char* name : {"a.dbf", "b.dbf", "c.dbf"}) testing::writeFile(dir / name, "x");
  for (const bool between : {false, true}) {
    const int before = openFiles();
    int other = -1;
    {
      const FileScope scope;
      RecordFile::openForReading(dir / "a.dbf", 1);
      if (between) other = ::open((dir / "c.dbf").c_str(), O_RDONLY | O_CLOEXEC);
      RecordFile::openForReading(dir / "b.dbf", 1);
      EXPECT_EQ(openFiles(), before + 2 + between);
    }
    EXPECT_EQ(openFiles(), before + between) << between;
    if (between) {
      EXPECT_NE(::fcntl(other, F_GETFD), -1);
      ::close(other);
    }
  }
}

// Within a scope each path is resolved once and a file found there is known
// to exist; a scope that keeps paths only leaves the files to each use.
TEST(FileScope, ResolvesEachPathOnceForItsDuration) {
  ProgramFolder folder(testing::freshDirectory("root"));
  folder.createFolderTree();
  const auto sei = folder.root() / "DataBase" / "Sei_data";
  testing::writeFile(sei / "0420200101.DBF", "x");
  {
    const FileScope scope(FileScope::Keep::Paths);
    EXPECT_FALSE(scope.keepsFiles());
    EXPECT_EQ(folder.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.DBF");
    std::filesystem::rename(sei / "0420200101.DBF", sei / "0420200101.dbf");
    EXPECT_EQ(folder.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.DBF");
    EXPECT_TRUE(fileExists(sei / "0420200101.DBF"));  // found when resolved
    EXPECT_FALSE(fileExists(sei / "other.dbf"));
    // Another folder with the same names is resolved on its own.
    ProgramFolder other(testing::freshDirectory("other"));
    other.createFolderTree();
    EXPECT_EQ(other.resolve("database\\sei_data\\0420200101.dbf"),
              other.root() / "DataBase" / "Sei_data" / "0420200101.dbf");
  }
  EXPECT_EQ(folder.resolve("database\\sei_data\\0420200101.dbf"), sei / "0420200101.dbf");
  EXPECT_FALSE(fileExists(sei / "0420200101.DBF"));
}

// A scope that keeps files remembers where it found nothing, until a record
// file is created there; a scope that keeps paths only asks the system each
// time; a folder resolved exists without being a file.
TEST(FileScope, RemembersWhereItFoundNothingUntilAFileIsCreated) {
  ProgramFolder folder(testing::freshDirectory("nothing"));
  folder.createFolderTree();
  const auto odds = folder.root() / "DataBase" / "Odds_data";
  for (const auto keep : {FileScope::Keep::PathsAndFiles, FileScope::Keep::Paths}) {
    const bool keepsFiles = keep == FileScope::Keep::PathsAndFiles;
    const std::string name = keepsFiles ? "0420200101.dbf" : "0420200102.dbf";
    const FileScope scope(keep);
    const auto path = folder.resolve("database\\odds_data\\" + name);
    EXPECT_EQ(path, odds / name);
    EXPECT_FALSE(fileExists(path));
    // Made behind the scope's back: only a scope keeping paths sees it.
    testing::writeFile(path, "x");
    EXPECT_EQ(fileExists(path), !keepsFiles) << keepsFiles;
    std::filesystem::remove(path);
    // Created as a record file: every scope sees it.
    RecordFile::openForWriting(path, 1).write(1, "y");
    EXPECT_TRUE(fileExists(path)) << keepsFiles;
    std::string rec;
    EXPECT_TRUE(RecordFile::openForReading(path, 1).read(1, rec));
    EXPECT_EQ(rec, "y");
    EXPECT_TRUE(fileExists(folder.resolve("database\\odds_data"))) << keepsFiles;
  }
}

// A scope that keeps files finds a file by opening it and reads through that
// one descriptor; a name missing from a settled listing of its folder is
// missing without a look of its own while the folder stays unchanged, and a
// file that appears between two scopes, in any spelling, is found by the next.
TEST(FileScope, FindsFilesByOpeningThemAndSeesFilesThatAppearBetweenScopes) {
  ProgramFolder folder(testing::freshDirectory("opening"));
  folder.createFolderTree();
  const auto sei = folder.root() / "DataBase" / "Sei_data";
  const std::string relative = "database\\sei_data\\0420200101.dbf";
  for (const std::string written : {"0420200101.dbf", "0420200101.DBF"}) {
    for (const auto& entry : std::filesystem::directory_iterator(sei)) std::filesystem::remove(entry.path());
    // The folder last changed a while ago, so that its listing is settled.
    std::filesystem::last_write_time(sei, std::filesystem::last_write_time(sei) - std::chrono::seconds(10));
    for (int scopes = 0; scopes < 2; ++scopes) {
      const FileScope scope;
      EXPECT_FALSE(fileExists(folder.resolve(relative))) << written;
    }
    testing::writeFile(sei / written, "0123456789");
    const int before = openFiles();
    {
      const FileScope scope;
      const auto path = folder.resolve(relative);
      EXPECT_EQ(path, sei / written);
      EXPECT_EQ(openFiles(), before + 1) << written;  // held open as it was found
      EXPECT_TRUE(fileExists(path));
      std::string rec;
      EXPECT_TRUE(RecordFile::openForReading(path, 10).read(1, rec));
      EXPECT_EQ(rec, "0123456789");
      EXPECT_EQ(openFiles(), before + 1) << written;
    }
    EXPECT_EQ(openFiles(), before) << written;
  }
}

TEST(ProgramFolder, ListingsAreSortedAndKeepDotFiles) {
  const auto dir = testing::freshDirectory("list");
  for (const char* name : {"20011028DD.lzh", ".Lzh", "20011027C.lzh"}) testing::writeFile(dir / name, "x");
  std::filesystem::create_directory(dir / "sub");
  const auto files = listFiles(dir);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), ".Lzh");
  EXPECT_EQ(files[1].filename(), "20011027C.lzh");
  EXPECT_TRUE(listFiles(dir / "missing").empty());
}

}  // namespace
}  // namespace gallopex
