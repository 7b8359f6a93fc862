// Showing a memo only reads the racehorse files: read-only files in a
// read-only folder show it, and only a save or a delete fails, with the
// error box, leaving both files as they were.
#include <gtest/gtest.h>

#include "exports/horse_memo.h"
#include "memo_day.h"
#include "registration/code_index.h"
#include "support/read_only.h"

namespace gallopex {
namespace {

using testing::MemoDay;

TEST_F(MemoDay, ReadOnlyRacehorseFilesShowTheMemoAndFailOnlyASave) {
  const auto masterFile = racehorseFilePath(fx.ctx.folder);
  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(1), "先行力あり"));
  ASSERT_TRUE(saveHorseMemo(fx.ctx, runner(2), "日の写し"));
  // Runner 2 without a master record: its memo comes from the day copy.
  writeIndexEntry(racehorseIndexPath(fx.ctx.folder, "CD"), 3, 0);
  const std::string masterBytes = testing::readFile(masterFile), dayBytes = testing::readFile(dayFile);
  {
    testing::ReadOnly readOnly({masterFile, dayFile, masterFile.parent_path()});
    if (!readOnly.holds()) GTEST_SKIP() << "root could not act as another user";
    EXPECT_EQ(openHorseMemo(fx.ctx, runner(1)), std::optional<std::string>("先行力あり"));
    EXPECT_EQ(openHorseMemo(fx.ctx, runner(2)), std::optional<std::string>("日の写し"));
    EXPECT_TRUE(fx.ui.shown.empty()) << fx.ui.shown[0].text;

    EXPECT_FALSE(saveHorseMemo(fx.ctx, runner(1), "差し"));
    fx.ui.answers = {Answer::Ok};
    EXPECT_FALSE(deleteHorseMemo(fx.ctx, runner(2)));
  }
  ASSERT_EQ(fx.ui.titles(), (std::vector<std::string>{"エラー", "メモ削除", "エラー"}));
  EXPECT_EQ(fx.ui.shown[0].text, "70\r書き込みできません。");
  EXPECT_EQ(fx.ui.shown[2].text, "70\r書き込みできません。");
  EXPECT_EQ(testing::readFile(masterFile), masterBytes);
  EXPECT_EQ(testing::readFile(dayFile), dayBytes);
}

}  // namespace
}  // namespace gallopex
