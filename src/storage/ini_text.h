#pragma once
// The text of a settings file in the INI format of QSettings, seen through
// one group of it: the group's values, and the rest of the file as bytes.
//
// Lines end at LF or CR outside double quotes, a backslash before the end
// joins the next line, and ";" starts a comment. A section "[name]" runs to
// the next one; the group's keys are those of its sections, and its other
// sections and comments stay as they are. A line without "=" (a hand edit,
// the rest of a line after a raw CR) is passed over, where QSettings reports
// a format error, and a "," outside quotes is a character of the value
// (QSettings would read a list that is no text). What renderIniText writes
// is, byte for byte, what QSettings writes for the same values.

#include <map>
#include <string>
#include <string_view>

namespace gallopex {

struct IniText {
  // The file's bytes before the group's first section, and after it.
  std::string before;
  std::string after;
  // Key -> value; keys and values unescaped, UTF-8.
  std::map<std::string, std::string, std::less<>> values;
};

IniText parseIniText(std::string_view data, std::string_view group);
// The file's text: before, the group's values in key order (nothing of the
// group when it holds none), then after.
std::string renderIniText(const IniText& ini, std::string_view group);
// The file's text for a file whose group renderIniText cannot make
// readable: a quote left open in its last line takes in every line after
// it, the group written there too. The quote is closed where the file ends,
// so that every line of data stays as it stands and QSettings reads every
// key of it as before (the line that was open too), and the group's values
// follow as renderIniText writes them.
std::string rewrittenIniText(std::string_view data, const std::map<std::string, std::string, std::less<>>& values,
                             std::string_view group);

}  // namespace gallopex
