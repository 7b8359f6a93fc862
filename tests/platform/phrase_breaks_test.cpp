#include "platform/ui/phrase_breaks.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

#include "platform/ui/fonts.h"

namespace gallopex::ui {
namespace {

TEST(PhraseBreaks, ALineTooWideBreaksAfterItsSentenceEndsAndBlanksOnly) {
  struct Case {
    const char* text;
    int width;  // 0: every line is too wide; 10000: every line fits
    const char* rows;
  };
  const Case cases[] = {
      {"現在のフォルダ設定は　/home/競馬/DownLoad/　です。", 0, "現在のフォルダ設定は　\n/home/競馬/DownLoad/　\nです。"},
      {"現在のフォルダ設定は　/home/競馬/DownLoad/　です。", 10000, "現在のフォルダ設定は　/home/競馬/DownLoad/　です。"},
      {"オッズ未入力です。オッズ入力により買い目を表示します。　　", 0,
       "オッズ未入力です。\nオッズ入力により買い目を表示します。　　"},  // a run of ends stays together
      {"区切りのない一行はそのまま", 0, "区切りのない一行はそのまま"},
      {"終わりです。", 0, "終わりです。"},  // no empty row after the last end
      {"短い。\n長い行です。続き", 0, "短い。\n長い行です。\n続き"},
  };
  const QFontMetrics metrics(gothicFont(9));
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(breakAtPhraseEnds(text, metrics, c.width).toStdString(), c.rows) << c.text;
  }
}

}  // namespace
}  // namespace gallopex::ui
