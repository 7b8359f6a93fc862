// The settings file: the format QSettings writes and reads, lines that
// format does not know, and saves that fail on the disk.
#include <gtest/gtest.h>

#include <QSettings>
#include <functional>
#include <optional>
#include <unistd.h>

#include "storage/record_file.h"
#include "storage/rollback_journal.h"
#include "storage/settings_store.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"
#include "support/disk_faults.h"
#include "support/file_size_limit.h"
#include "support/full_tmpfs.h"
#include "support/raised_error.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// What QSettings reads in the group of the file.
std::string qtRead(const fs::path& file, const std::string& key) {
  QSettings s(QString::fromStdString(file.string()), QSettings::IniFormat);
  s.beginGroup("Gallopex");
  return s.contains(QString::fromStdString(key)) ? s.value(QString::fromStdString(key)).toString().toStdString()
                                                 : "(none)";
}

// The error number of step and its detail (0 and nothing: no error).
std::pair<int, std::string> errorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const vb::Error& e) {
    return {e.number(), e.detail()};
  }
  return {0, {}};
}

using testing::FullTmpfs;
using testing::errorNumberRaisedBy;

// Values of every kind a setting can hold: paths, Japanese text, what the
// format quotes or escapes.
const Pairs kValues = {
    {"DownLoad", "/home/u/ダウンロード/"}, {"PAT WIN", "C:\\PAT\\"},  {"Place-1", "0520200105京都"},
    {"Etc-1", " lead and trail "},         {"Etc-2", "a,b;c=d"},      {"Copy", ""},
    {"kyakusitu", "-10"},                   {"k@", "@at"},             {"quote", "say \"ｵｯｽﾞ\" \\ here"},
    {"controls", "t\tn\nr\r\x01" "a\x01g\x7f"}, {"percent%", "100%"},   {"a/b", "slash"},
    {"日本", "key"},                        {"spaces", "  "}};

// Written by the store, the file holds the bytes QSettings writes for the
// same values, and each reads what the other wrote.
TEST(SettingsFile, WritesAndReadsTheFormatOfQSettings) {
  const fs::path dir = testing::freshDirectory("ini");
  Pairs values = kValues;
  values.emplace_back("Zz", std::string("nul\0x", 5));
  {
    auto store = openSettingsFile(dir / "ours.ini");
    store->hold();
    for (const auto& [key, value] : values) store->write(key, value);
    store->release(true);
    QSettings qt(QString::fromStdString((dir / "qt.ini").string()), QSettings::IniFormat);
    qt.beginGroup("Gallopex");
    for (const auto& [key, value] : values)
      qt.setValue(QString::fromStdString(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  }
  EXPECT_EQ(testing::readFile(dir / "ours.ini"), testing::readFile(dir / "qt.ini"));
  const auto fromQt = openSettingsFile(dir / "qt.ini");
  for (const auto& [key, value] : values) {
    EXPECT_EQ(qtRead(dir / "ours.ini", key), value) << key;
    EXPECT_EQ(fromQt->read(key, "(none)"), value) << key;
  }
}

// A value that starts with U+FEFF (a byte-order mark) keeps it: the file
// holds the bytes QSettings writes for it, and the value reads back whole,
// as QSettings holds it once set. (QSettings reading the file anew drops
// a mark at the start of a value; the store does not.)
TEST(SettingsFile, AValueThatStartsWithAByteOrderMarkKeepsIt) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string values[] = {bom + "v", bom, bom + bom + "two", "a" + bom, bom + " spaced ", bom + "a,b", "@" + bom};
  for (const std::string& value : values) {
    const fs::path dir = testing::freshDirectory("ini");
    openSettingsFile(dir / "ours.ini")->write("Etc-1", value);
    {
      QSettings qt(QString::fromStdString((dir / "qt.ini").string()), QSettings::IniFormat);
      qt.beginGroup("Gallopex");
      // QString::fromUtf8 would drop the mark at the start.
      QString text;
      std::string_view rest = value;
      for (; rest.starts_with(bom); rest.remove_prefix(bom.size())) text += QChar(0xFEFF);
      qt.setValue("Etc-1", text + QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())));
    }
    EXPECT_EQ(testing::readFile(dir / "ours.ini"), testing::readFile(dir / "qt.ini")) << value;
    EXPECT_EQ(openSettingsFile(dir / "ours.ini")->read("Etc-1"), value) << value;
  }
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  testing::writeFile(file, "[Gallopex]\nplain=" + bom + "a\nquoted=\"" + bom + "b\"\n");
  const auto store = openSettingsFile(file);
  EXPECT_EQ(store->read("plain") + "," + store->read("quoted"), bom + "a," + bom + "b");
}

// Lines written by hand in the ways the format allows read as QSettings
// reads them.
TEST(SettingsFile, ReadsHandWrittenValuesAsQSettingsDoes) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  const std::string lines[] = {"octal=\\101\\x42\\x3042",    "quoted=\"  in quotes  \" ",  "spaced=  around  ",
                               "joined=a\\\nb",                 "across=\"two\nlines\"",     "at=@@at",
                               "marked=@String(s)",              "comment=value ; note",      "tab=a\\tb\t",
                               "unknown=a\\qb",                 "  indented = x",            "empty=",
                               "only quotes=\"\"",              "Odds%20Input=3",            "a\\b=slash"};
  std::string text = "[Gallopex]\n";
  for (const std::string& line : lines) text += line + "\n";
  testing::writeFile(file, text);
  const auto store = openSettingsFile(file);
  for (const char* key : {"octal", "quoted", "spaced", "joined", "across", "at", "marked", "comment", "tab", "unknown",
                          "indented", "empty", "only quotes", "Odds Input", "a/b"})
    EXPECT_EQ(store->read(key, "(none)"), qtRead(file, key)) << key;
}

// Other sections of the file, and its lines before them, stay as they are.
TEST(SettingsFile, LeavesTheRestOfTheFileAsItIs) {
  const fs::path dir = testing::freshDirectory("ini");
  const std::string other = "[Other]\nX=1\n; a note\n\n";
  const std::string cases[] = {"", "root=r\n\n", "[General]\nroot=r\n\n"};
  for (const std::string& head : cases) {
    const fs::path file = dir / "a.ini";
    testing::writeFile(file, head + "[Gallopex]\nEndDay=2020/01/04\n\n" + other);
    auto store = openSettingsFile(file);
    store->write("Place-1", "x");
    EXPECT_EQ(testing::readFile(file), head + "[Gallopex]\nEndDay=2020/01/04\nPlace-1=x\n\n" + other) << head;
    store->remove("EndDay");
    store->remove("Place-1");
    EXPECT_EQ(testing::readFile(file), head + other) << head;
    store->write("EndDay", "2020/01/05");
    EXPECT_EQ(qtRead(file, "EndDay"), "2020/01/05") << head;
    EXPECT_EQ(QSettings(QString::fromStdString(file.string()), QSettings::IniFormat).value("Other/X").toString(), "1");
  }
}

// A line that is no "key=value" (a hand edit, a raw CR inside a value) is
// passed over: the keys around it are read, and the store saves as ever.
TEST(SettingsFile, PassesOverALineItsFormatDoesNotKnow) {
  const std::string keys = "DownLoad=/dl/\nEndDay=2020/01/04\n";
  const std::pair<const char*, std::string> cases[] = {
      {"a line without =", "[Gallopex]\nDownLoad=/dl/\nhand edit\nEndDay=2020/01/04\n"},
      {"the first line without =", "[Gallopex]\nhand edit\nDownLoad=/dl/\nEndDay=2020/01/04\n"},
      {"a raw CR inside a value", "[Gallopex]\nDownLoad=/dl/\rtail\nEndDay=2020/01/04\n"},
      {"Windows line ends", "[Gallopex]\r\nDownLoad=/dl/\r\nhand edit\r\nEndDay=2020/01/04\r\n"},
      {"a section without ]", "[Other\nX\n[Gallopex]\nDownLoad=/dl/\nEndDay=2020/01/04\n"},
      {"a comment", "[Gallopex]\n; note\nDownLoad=/dl/ ; note\nEndDay=2020/01/04\n"}};
  for (const auto& [name, text] : cases) {
    const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
    testing::writeFile(file, text);
    auto store = openSettingsFile(file);
    EXPECT_EQ(store->read("DownLoad"), "/dl/") << name;
    EXPECT_EQ(store->read("EndDay"), "2020/01/04") << name;
    EXPECT_EQ(errorNumberRaisedBy([&] { store->write("Place-1", "x"); }), 0) << name;
    const auto again = openSettingsFile(file);
    EXPECT_EQ(again->read("DownLoad") + again->read("EndDay") + again->read("Place-1"), "/dl/2020/01/04x") << name;
    EXPECT_EQ(qtRead(file, "EndDay"), "2020/01/04") << name;
  }
}

// The store holds what its file holds: each reads the same keys.
void expectStoreAsFile(const SettingsStore& store, const fs::path& file, const std::string& where) {
  const auto fromFile = openSettingsFile(file);
  for (const char* key : {"EndDay", "DownLoad", "Place-1", "Place-2"})
    EXPECT_EQ(store.read(key, "(none)"), fromFile->read(key, "(none)")) << where << " " << key;
}

// The settings of a registration: "EndDay" changed, "Place-1" removed,
// "Place-2" added, saved together.
void saveHeld(SettingsStore& store) {
  store.hold();
  store.write("EndDay", "2020/01/05");
  store.remove("Place-1");
  store.write("Place-2", "b");
  store.release(true);
}

fs::path settingsFileWithValues(const fs::path& dir) {
  const fs::path file = dir / "Gallopex.ini";
  auto store = openSettingsFile(file);
  store->hold();
  for (const auto& [key, value] : kValues) store->write(key, value);
  store->write("EndDay", "2020/01/04");
  store->write("Place-1", "a");
  store->release(true);
  return file;
}

// A save that fails at any write or sync of its file: no space is 61, an
// I/O error 57. The file is the old one whole, never half of each or
// empty; the store reads what the file holds, and nothing is left beside
// it. The held keys go in one save: all of them, or none.
TEST(SettingsFile, ASaveThatFailsLeavesTheOldFileWholeAndTheStoreAsTheFile) {
  injectStorageFault(std::nullopt);
  std::string oldBytes;
  {
    const fs::path file = settingsFileWithValues(testing::freshDirectory("ini"));
    oldBytes = testing::readFile(file);
    auto store = openSettingsFile(file);
    injectStorageFault(std::nullopt);
    saveHeld(*store);
  }
  const int writes = storageStepsSeen(StorageStep::Write);
  const int syncs = storageStepsSeen(StorageStep::Sync);
  ASSERT_GE(writes, 1);
  ASSERT_GE(syncs, 1);
  for (const testing::DiskFault& fault : testing::kDiskFaults) {
    const int steps = fault.step == StorageStep::Write ? writes : syncs;
    for (int at = 1; at <= steps; ++at) {
      const fs::path dir = testing::freshDirectory("ini");
      const fs::path file = settingsFileWithValues(dir);
      auto store = openSettingsFile(file);
      injectStorageFault(StorageFault{fault.step, at, fault.systemError});
      const int number = errorNumberRaisedBy([&] { saveHeld(*store); });
      injectStorageFault(std::nullopt);
      const std::string where = std::string(fault.number) + " at step " + std::to_string(at);
      EXPECT_EQ(std::to_string(number), fault.number) << where;
      const std::string bytes = testing::readFile(file);
      EXPECT_EQ(bytes, oldBytes) << where;
      EXPECT_EQ(store->read("EndDay") + store->read("Place-1"), "2020/01/04a") << where;
      expectStoreAsFile(*store, file, where);
      EXPECT_EQ(testing::fileNames(dir), std::vector<std::string>{"Gallopex.ini"}) << where;
    }
  }
}

// A real write that fails: the file may not grow past a limit, or the
// file system is full (a small tmpfs, where it can be mounted). The save
// fails with 61 and the old file stays whole; with room again it succeeds.
TEST(SettingsFile, ASaveOnAFullDiskFailsWithTheOldFileWhole) {
  struct Refusal {
    const char* name;
    std::function<bool(const fs::path&)> setUp;  // false: not to be had here
    std::function<void(const fs::path&)> fill;
    std::function<void(const fs::path&)> free;
    std::function<void(const fs::path&)> tearDown;
  };
  const auto nothing = [](const fs::path&) {};
  std::optional<testing::FileSizeLimit> sizeLimit;
  std::optional<FullTmpfs> tmpfs;
  const Refusal refusals[] = {
      {"a file size limit", [](const fs::path&) { return true; }, [&](const fs::path&) { sizeLimit.emplace(64); },
       [&](const fs::path&) { sizeLimit.reset(); }, nothing},
      {"a full tmpfs",
       [&tmpfs](const fs::path& dir) {
         tmpfs.emplace(dir);
         return tmpfs->mounted;
       },
       [&tmpfs](const fs::path&) { tmpfs->fill(); }, [&tmpfs](const fs::path&) { tmpfs->free(); },
       [&tmpfs](const fs::path&) { tmpfs.reset(); }}};
  for (const Refusal& refusal : refusals) {
    const fs::path folder = testing::freshDirectory("full");
    if (!refusal.setUp(folder)) {
      std::printf("settings file: %s cannot be had here, not tried\n", refusal.name);
      refusal.tearDown(folder);
      continue;
    }
    const fs::path file = folder / "Gallopex.ini";
    std::string bytes;
    {
      auto before = openSettingsFile(file);
      before->write("EndDay", "2020/01/04");
      before->write("DownLoad", "/dl/");
      bytes = testing::readFile(file);
    }
    auto store = openSettingsFile(file);
    refusal.fill(folder);
    EXPECT_EQ(errorNumberRaisedBy([&] { store->write("Etc-1", std::string(200, 'e')); }), 61) << refusal.name;
    refusal.free(folder);
    EXPECT_EQ(testing::readFile(file), bytes) << refusal.name;
    EXPECT_FALSE(store->contains("Etc-1")) << refusal.name;
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{"Gallopex.ini"}) << refusal.name;
    EXPECT_EQ(errorNumberRaisedBy([&] { store->write("Etc-1", std::string(200, 'e')); }), 0) << refusal.name;
    const auto again = openSettingsFile(file);
    EXPECT_EQ(again->read("EndDay") + "," + again->read("Etc-1").substr(0, 1), "2020/01/04,e") << refusal.name;
    refusal.tearDown(folder);
  }
}

// A registration whose settings cannot be saved at its commit, the write
// of the settings file failing (injected, or on a full tmpfs where one
// can be mounted): the commit fails with the error box's number, and once
// undone the record files and the settings file are as before, "EndDay"
// and "Place-1" too.
TEST(SettingsFile, ARegistrationWhoseSettingsFileCannotBeSavedIsUndoneWithIt) {
  struct Run {
    int number;
    std::string detail;
    int writes;
    int syncs;
  };
  const auto transaction = [](const fs::path& config, std::optional<StorageFault> fault,
                              const std::function<void()>& fill) {
    testing::ProgramFixture f;
    const fs::path file = config / "Gallopex.ini";
    auto settings = openSettingsFile(file);
    settings->write("EndDay", "2020/01/04");
    const std::string before = testing::readFile(file);
    const fs::path records = f / "database\\sei_data\\0420200101.dbf";
    RollbackJournal journal(f.ctx.folder, *settings);
    RecordFile::openForWriting(records, 100).write(1, std::string(100, 'x'));
    settings->write("Place-1", "day");
    fill();
    injectStorageFault(fault);
    const auto [number, detail] = errorOf([&] { journal.commit("2020/01/05"); });
    const int writes = storageStepsSeen(StorageStep::Write);
    const int syncs = storageStepsSeen(StorageStep::Sync);
    injectStorageFault(std::nullopt);
    if (number != 0) {
      journal.rollBack();
      EXPECT_FALSE(fs::exists(records));
      EXPECT_EQ(testing::readFile(file), before);
      EXPECT_EQ(settings->read("EndDay") + settings->read("Place-1", "(none)"), "2020/01/04(none)");
      expectStoreAsFile(*settings, file, detail);
    }
    return Run{number, detail, writes, syncs};
  };
  const auto nothing = [] {};
  const Run clean = transaction(testing::freshDirectory("config"), std::nullopt, nothing);
  ASSERT_EQ(clean.number, 0);
  // The settings file is written and synced last, after the record files.
  for (const testing::DiskFault& fault : testing::kDiskFaults) {
    const int at = fault.step == StorageStep::Write ? clean.writes : clean.syncs;
    const Run failed =
        transaction(testing::freshDirectory("config"), StorageFault{fault.step, at, fault.systemError}, nothing);
    EXPECT_EQ(std::to_string(failed.number), fault.number);
    EXPECT_NE(failed.detail.find("Gallopex.ini"), std::string::npos) << failed.detail;
  }
  const fs::path config = testing::freshDirectory("config");
  const FullTmpfs tmpfs(config);
  if (!tmpfs.mounted) {
    std::printf("settings file: no tmpfs can be mounted here, its full disk not tried\n");
    return;
  }
  const Run full = transaction(config, std::nullopt, [&] { tmpfs.fill(); });
  EXPECT_EQ(full.number, 61) << full.detail;
  tmpfs.free();
}

}  // namespace
}  // namespace gallopex
