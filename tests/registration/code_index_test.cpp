#include <gtest/gtest.h>

#include "registration/code_index.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

TEST(CodeIndex, CreationShowsItsCaptionsAndRestoresTheOldOne) {
  testing::ProgramFixture f;
  struct Recorder : UserInterface {
    AppContext* ctx = nullptr;
    std::vector<std::string> captions;
    Answer message(const MessageBoxSpec&) override { return Answer::Ok; }
    void repaint() override {
      if (captions.empty() || captions.back() != ctx->start.caption) captions.push_back(ctx->start.caption);
    }
    void setBusy(bool) override {}
  } rec;
  AppContext ctx(f.ctx.folder, f.settings, rec);
  rec.ctx = &ctx;
  ctx.start.caption = "騎手データを登録中　：";
  const auto path = f / "database\\kis_data\\kishu.idx";
  createCodeIndex(ctx, path);
  EXPECT_EQ(std::filesystem::file_size(path), 400000u);
  const std::vector<std::string> expected = {
      "新規インデックス作成中",        "新規インデックス作成中 ・", "新規インデックス作成中 ・・",
      "新規インデックス作成中 ・・・", "新規インデックス作成中 ・", "新規インデックス作成中 ・・",
      "新規インデックス作成中 ・・・", "新規インデックス作成中 ・", "新規インデックス作成中 ・・",
      "新規インデックス作成中 ・・・", "騎手データを登録中　："};
  EXPECT_EQ(rec.captions, expected);
}

TEST(CodeIndex, StoreByCodeAppendsOnceAndReplacesAfterwards) {
  testing::ProgramFixture f;
  const auto idx = f / "database\\kis_data\\kishu.idx";
  const auto dbf = f / "database\\kis_data\\kishu.dbf";
  testing::writeFile(dbf, std::string(20, 'o'));  // two older records of 10 bytes
  ensureCodeIndex(f.ctx, idx);
  auto data = RecordFile::openForWriting(dbf, 10);
  EXPECT_EQ(storeByCode(idx, data, "first     ", "00042"), 3);
  EXPECT_EQ(storeByCode(idx, data, "second    ", "00042"), 3);
  EXPECT_EQ(storeByCode(idx, data, "zero      ", "00000"), 4);
  EXPECT_EQ(data.recordCount(), 4);
  EXPECT_EQ(readIndexEntry(idx, 42), 3);
  EXPECT_EQ(readIndexEntry(idx, 0), 4);
  std::string rec;
  data.read(3, rec);
  EXPECT_EQ(rec, "second    ");
  writeIndexEntry(idx, 7, -1);
  EXPECT_EQ(storeByCode(idx, data, "ignored   ", "00007"), 0);
  EXPECT_EQ(data.recordCount(), 4);
  EXPECT_THROW(storeByCode(idx, data, "bad       ", "0A042"), vb::Error);
}

}  // namespace
}  // namespace gallopex

namespace gallopex {
namespace {

// An index cut short while it was made (a kill, a program of old) is
// completed to its full length at the next registration that needs it; the
// entries it holds stay, and horses beyond its old end read as unregistered.
TEST(CodeIndex, AnIndexCutShortIsCompletedKeepingItsEntries) {
  testing::ProgramFixture f;
  const auto path = f / "database\\uma_data\\abuma.idx";
  for (const std::int32_t length : {0, 40000, 120004, 399996}) {
    std::filesystem::remove(path);
    testing::writeFile(path, std::string(static_cast<std::size_t>(length), '\0'));
    if (length >= 8) writeIndexEntry(path, 1, 7);
    ensureCodeIndex(f.ctx, path);
    EXPECT_EQ(std::filesystem::file_size(path), 400000u) << length;
    EXPECT_EQ(readIndexEntry(path, 1), length >= 8 ? 7 : 0) << length;
    EXPECT_EQ(readIndexEntry(path, 99999), 0) << length;
    const std::string bytes = testing::readFile(path);
    EXPECT_EQ(bytes.find_first_not_of('\0', 8), std::string::npos) << length;
  }
  // A whole index is left as it is.
  writeIndexEntry(path, 99999, 3);
  ensureCodeIndex(f.ctx, path);
  EXPECT_EQ(readIndexEntry(path, 99999), 3);
  EXPECT_EQ(std::filesystem::file_size(path), 400000u);
}

}  // namespace
}  // namespace gallopex
