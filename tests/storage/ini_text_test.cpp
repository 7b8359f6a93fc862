// A save into the settings file's text edits the lines of the keys it saves
// and no other: each case's text is pinned byte for byte, and QSettings
// reads the saved keys as saved and every other key as before.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>

#include "storage/ini_text.h"
#include "support/qt_settings_keys.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// What QSettings reads in the text.
std::map<std::string, std::string> qtKeysOf(const std::string& text) {
  const fs::path file = testing::freshDirectory("ini") / "Gallopex.ini";
  testing::writeFile(file, text);
  return testing::qtSettingsKeys(file);
}

struct Case {
  const char* name;
  std::string before;
  IniChanges changes;
  std::string after;
};

void expectSaved(const Case& c) {
  const std::string saved = savedIniText(c.before, c.changes, "Gallopex");
  EXPECT_EQ(saved, c.after) << c.name;
  // QSettings and the store read each key saved as saved, and every other
  // as before.
  auto qtKeys = qtKeysOf(c.before);
  IniValues values = parseIniText(c.before, "Gallopex");
  for (const auto& [key, value] : c.changes) {
    if (value) {
      qtKeys["Gallopex/" + key] = testing::shownValue(QString::fromStdString(*value));
      values[key] = *value;
    } else {
      qtKeys.erase("Gallopex/" + key);
      values.erase(key);
    }
  }
  EXPECT_EQ(qtKeysOf(saved), qtKeys) << c.name;
  EXPECT_EQ(parseIniText(saved, "Gallopex"), values) << c.name;
}

// A key saved takes the place of its line, its whole line (the lines it
// joins or quotes in), a comment after it kept; a key removed takes its
// line with it, indent and comment too; a new key follows the group's
// last line. Typed values, comments, blank lines and other sections stay
// byte for byte.
TEST(IniText, ASaveEditsTheLinesOfTheKeysItSavesAndNoOther) {
  const std::string typed = "Recent=a, b, c\nSize=@Size(640 480)\nBytes=@ByteArray(\\x1\\x2raw)\n"
                            "Rect=@Rect(1 2 3 4)\nAt=@@at\n";
  const Case cases[] = {
      {"a key in the middle replaced", "[Gallopex]\n" + typed + "; mine\nEndDay=2020/01/04\nZ=1\n\n[Other]\nx=1\n",
       {{"EndDay", "2020/01/05"}},
       "[Gallopex]\n" + typed + "; mine\nEndDay=2020/01/05\nZ=1\n\n[Other]\nx=1\n"},
      {"a new key after the last line, before the blank line and the next section's comment",
       "[Gallopex]\n" + typed + "\n; the next\n[Other]\nx=1\n", {{"Place-2", "b"}, {"Place-1", "a"}},
       "[Gallopex]\n" + typed + "Place-1=a\nPlace-2=b\n\n; the next\n[Other]\nx=1\n"},
      {"a key removed with its indent and comment", "[Gallopex]\nA=1\n  EndDay = x ; old\nC=3\n",
       {{"EndDay", std::nullopt}}, "[Gallopex]\nA=1\nC=3\n"},
      {"a comment after the line kept", "[Gallopex]\nEndDay=x  ; when\n", {{"EndDay", "y"}},
       "[Gallopex]\nEndDay=y  ; when\n"},
      {"lines joined by a backslash or a quote replaced whole", "[Gallopex]\nA=one\\\n two\nB=\"x\ny\"\nC=3\n",
       {{"A", "1"}, {"B", "2"}}, "[Gallopex]\nA=1\nB=2\nC=3\n"},
      {"a value of the program's written as a QString", "[Gallopex]\nSize=@Size(1 2)\nA=1\n",
       {{"A", "@Size(3 4)"}, {"B", "a, b"}}, "[Gallopex]\nSize=@Size(1 2)\nA=@@Size(3 4)\nB=\"a, b\"\n"},
      {"a value the file holds already stays as it stands", "[Gallopex]\nA = 1\n", {{"A", "1"}, {"B", "2"}},
       "[Gallopex]\nA = 1\nB=2\n"},
      {"a group of a header alone", "[Gallopex]\n[Other]\nx=1\n", {{"A", "1"}}, "[Gallopex]\nA=1\n[Other]\nx=1\n"},
      {"a group whose last line is a comment after its header", "[Gallopex] ; mine\n", {{"A", "1"}},
       "[Gallopex] ; mine\nA=1\n"},
      {"a file without the group", "[Other]\nx=@Size(1 2)\n", {{"B", "2"}, {"A", "1"}, {"C", std::nullopt}},
       "[Other]\nx=@Size(1 2)\n\n[Gallopex]\nA=1\nB=2\n"},
      {"a section under the group stays", "[Gallopex]\nA=1\n[Gallopex\\sub]\nA=@Size(1 2)\n",
       {{"A", "2"}, {"B", "3"}}, "[Gallopex]\nA=2\nB=3\n[Gallopex\\sub]\nA=@Size(1 2)\n"},
      {"Windows line ends", "[Gallopex]\r\nA=1\r\nRecent=a, b\r\n", {{"A", "2"}, {"B", "3"}},
       "[Gallopex]\r\nA=2\r\nRecent=a, b\r\nB=3\r\n"},
      {"no line end at the end", "[Gallopex]\nA=1\nZ=1", {{"Z", "2"}, {"B", "3"}}, "[Gallopex]\nA=1\nZ=2\nB=3\n"},
      {"a comment without a line end at the end", "[Gallopex]\nA=1 ;", {{"A", "2"}, {"B", "3"}},
       "[Gallopex]\nA=2 ;\nB=3\n"},
      {"a line end that a backslash escapes at the end", "[Gallopex]\nH=\\\n", {{"B", "3"}},
       "[Gallopex]\nH=\\\n\nB=3\n"},
      {"a backslash at the very end", "[Gallopex]\\", {{"B", "3"}}, "[Gallopex]\\\n\nB=3\n"},
      {"a backslash and a lone CR at the end", "[Gallopex]\nDownLoad=/home/u/DL/\\\r", {{"K0", "v"}},
       "[Gallopex]\nDownLoad=/home/u/DL/\\\r\n\nK0=v\n"},
      {"a file without the group after a backslash and a lone CR", "[Other]\nx=a\\\r", {{"B", "2"}},
       "[Other]\nx=a\\\r\n\n[Gallopex]\nB=2\n"},
      {"the last line removed and a key added", "[Gallopex]\nA=1\nZ=1", {{"Z", std::nullopt}, {"B", "3"}},
       "[Gallopex]\nA=1\nB=3\n"},
      {"a group left with a comment keeps it", "[Gallopex]\n; mine\nA=1\n\n[Other]\nx=1\n", {{"A", std::nullopt}},
       "[Gallopex]\n; mine\n\n[Other]\nx=1\n"},
      {"a group left blank goes", "[General]\nr=1\n\n[Gallopex]\nA=1\n\n[Other]\nx=1\n", {{"A", std::nullopt}},
       "[General]\nr=1\n\n[Other]\nx=1\n"}};
  for (const Case& c : cases) expectSaved(c);
}

// Keys are matched as QSettings matches them: unescaped, case counting, a
// byte-order mark before a key or a section's name dropped. Of
// a key that stands twice (in one section or in two sections of the group),
// QSettings reads the last: a save puts the value there and the other lines
// of the key go, and a removal takes every line of it. New keys go into
// the group's last section.
TEST(IniText, AKeyIsMatchedAsQSettingsMatchesIt) {
  const Case cases[] = {
      {"escaped names", "[Gallopex]\nOdds%20Input=1\nendday=x\na\\b=2\n%55=3\n",
       {{"Odds Input", "3"}, {"EndDay", "y"}, {"a/b", "4"}, {"U", "5"}},
       "[Gallopex]\nOdds%20Input=3\nendday=x\na\\b=4\nU=5\nEndDay=y\n"},
      {"byte-order marks before names", "[\xEF\xBB\xBFGallopex]\n\xEF\xBB\xBF" "A=1\nB=1\n", {{"A", "2"}},
       "[\xEF\xBB\xBFGallopex]\nA=2\nB=1\n"},
      {"a key twice in one section", "[Gallopex]\nOdds%20Input=1\nB=1\nOdds Input=2\n", {{"Odds Input", "3"}},
       "[Gallopex]\nB=1\nOdds%20Input=3\n"},
      {"a key in two sections of the group", "[Gallopex]\nA=1\nB=1\n[Other]\nx=1\n[Gallopex]\nA=2\n",
       {{"A", "3"}, {"C", "4"}}, "[Gallopex]\nB=1\n[Other]\nx=1\n[Gallopex]\nA=3\nC=4\n"},
      {"a key twice removed", "[Gallopex]\nA=1\nB=1\n[Other]\nx=1\n[Gallopex]\nA=2\n", {{"A", std::nullopt}},
       "[Gallopex]\nB=1\n[Other]\nx=1\n"}};
  for (const Case& c : cases) expectSaved(c);
}

// A quote left open takes in every line after it. A new key that would go
// inside it follows it once the quote is closed where the file ends, and
// QSettings reads the open line as before; a key whose line is the open
// one takes the lines it took in.
TEST(IniText, AQuoteLeftOpenIsClosedWhereTheFileEndsWhenAKeyWouldGoInsideIt) {
  const Case cases[] = {
      {"an open quote in the group", "[Gallopex]\nA=1\nNote=27\" screen\n[Third]\nY=2\n", {{"A", "2"}, {"B", "3"}},
       "[Gallopex]\nA=2\nNote=27\" screen\n[Third]\nY=2\n\"\nB=3\n"},
      {"an open quote above the group", "# 27\" screen\n[Gallopex]\nA=1\n", {{"B", "3"}},
       "# 27\" screen\n[Gallopex]\nA=1\n\"\n\n[Gallopex]\nB=3\n"},
      {"an open quote after the group", "[Gallopex]\nA=1\n[Third]\nY=27\" screen\n", {{"B", "3"}},
       "[Gallopex]\nA=1\nB=3\n[Third]\nY=27\" screen\n"},
      {"a key whose line is open", "[Gallopex]\nEtc-1=27\" screen\nEndDay=x\n", {{"Etc-1", "y"}},
       "[Gallopex]\nEtc-1=y\n"}};
  for (const Case& c : cases) expectSaved(c);
}

}  // namespace
}  // namespace gallopex
