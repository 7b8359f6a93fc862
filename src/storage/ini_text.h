#pragma once
// The text of a settings file in the INI format of QSettings, seen through
// one group of it: the group's values, and a save of some of them that
// leaves every other line of the file as it stands.
//
// Lines end at LF or CR outside double quotes, a backslash before the end
// joins the next line, and ";" starts a comment. A section "[name]" runs to
// the next one; the group's keys are those of its sections (several
// sections of its name read as one), a key that stands twice read as it
// stands last, keys matched as QSettings matches them: unescaped ("%20",
// "%U3042", "\" for "/"), a byte-order mark before a name dropped, case
// counting. A line without "=" (a hand edit, the rest of a line after a
// raw CR) is passed over, where QSettings reports a format error, and a ","
// outside quotes is a character of the value (QSettings would read a list
// that is no text). A value is written, byte for byte, as QSettings writes
// a QString.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gallopex {

// Key -> value; keys and values unescaped, UTF-8.
using IniValues = std::map<std::string, std::string, std::less<>>;
// Key -> the value to save (nothing: the key to remove).
using IniChanges = std::map<std::string, std::optional<std::string>, std::less<>>;

IniValues parseIniText(std::string_view data, std::string_view group);

// The file's text with the changes saved in its group, edited line by
// line. A key saved takes the place of its last line in the group, its
// whole line (the lines it joins or quotes in too), and its other lines
// go; a key the group does not hold goes after the last line of the
// group's last section, in key order; a key removed loses each of its
// lines; a key whose value the file holds already stays as it stands. A
// section of the group that the save leaves with nothing but blank lines
// goes whole. A file without the group gets it at its end, after a blank
// line, as QSettings writes a new group. Every other line stays as it
// stands (a last line that the new keys follow gets a line end where it
// has none): the other keys of the group (lists, byte arrays and other
// typed values that QSettings reads in them), comments, other sections,
// sections under the group. Only a file whose group would not read back
// so (a quote left open in its last line takes in every line after it)
// changes besides: the quote is closed where the file ends, so that
// QSettings reads the line that was open as before, and the keys follow it.
std::string savedIniText(std::string_view data, const IniChanges& changes, std::string_view group);

}  // namespace gallopex
