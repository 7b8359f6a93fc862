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
