#include "storage/ini_text.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace gallopex {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// UTF-8 text as a QString, byte-order marks at its start kept as the
// characters they are (QString::fromUtf8 drops one there).
QString qText(std::string_view s) {
  QString text;
  for (; s.starts_with(kBom); s.remove_prefix(kBom.size())) text += QChar(0xFEFF);
  return text + QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool isIniSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct IniLine {
  std::size_t start = 0;
  std::size_t length = 0;
  std::optional<std::size_t> equals;
  // The line runs to the end of the data inside a quote.
  bool open = false;
  // A line end that follows the data would be taken into the line: after
  // a backslash at the very end (which escapes nothing yet), and after a
  // backslash and a CR there (an LF pairs with that CR into one line end
  // that the backslash escapes).
  bool escapeAtEnd = false;
  std::string_view of(std::string_view data) const { return data.substr(start, length); }
};

// The next line from pos, spaces before it and comment lines passed over;
// false at the end of data.
bool readIniLine(std::string_view data, std::size_t& pos, IniLine& line) {
  const std::size_t n = data.size();
  bool inQuotes = false;
  line.equals.reset();
  line.escapeAtEnd = false;
  std::size_t start = pos;
  while (start < n && isIniSpace(data[start])) ++start;
  std::size_t i = start;
  while (i < n) {
    const char ch = data[i++];
    if (ch == '=') {
      if (!inQuotes && !line.equals) line.equals = i - 1;
    } else if ((ch == '\n' || ch == '\r') && !inQuotes) {
      --i;
      break;
    } else if (ch == '\\') {
      if (i < n) {
        const char next = data[i++];
        if (i < n && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
        else if (i == n && next == '\r') line.escapeAtEnd = true;
      } else {
        line.escapeAtEnd = true;
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else if (ch == ';') {
      if (i == start + 1) {
        while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < n && isIniSpace(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  line.start = start;
  line.length = i - start;
  line.open = inQuotes;
  return line.length > 0;
}

int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A key or section name as QSettings reads it: a byte-order mark at its
// start is dropped, as QString::fromUtf8 drops it.
std::string unescapedKey(std::string_view bytes) {
  const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const qsizetype size = decoded.size();
  QString key;
  qsizetype i = 0;
  while (i < size) {
    const QChar ch = decoded.at(i);
    if (ch == u'\\') {
      key += u'/';
      ++i;
      continue;
    }
    if (ch != u'%' || i == size - 1) {
      key += ch;
      ++i;
      continue;
    }
    qsizetype first = i + 1;
    qsizetype digits = 2;
    if (decoded.at(first) == u'U') {
      ++first;
      digits = 4;
    }
    bool ok = first + digits <= size;
    const ushort code = ok ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      key += u'%';
      ++i;
      continue;
    }
    key += QChar(code);
    i = first + digits;
  }
  return key.toStdString();
}

void appendEscapedKey(std::string_view key, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const QChar qc : qText(key)) {
    const char16_t ch = qc.unicode();
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                       ch == '-' || ch == '.';
    if (ch == '/') {
      out += '\\';
    } else if (plain) {
      out += static_cast<char>(ch);
    } else {
      out += ch <= 0xFF ? "%" : "%U";
      for (int shift = ch <= 0xFF ? 4 : 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 0xF];
    }
  }
}

std::string unescapedValue(std::string_view s) {
  QString value;
  const std::size_t n = s.size();
  std::size_t i = 0;
  bool inQuotes = false;
  bool quoted = false;
  const auto skipSpaces = [&] {
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  };
  skipSpaces();
  qsizetype chopLimit = 0;
  while (i < n) {
    const char c = s[i];
    if (c == '\\') {
      if (++i >= n) break;
      const char e = s[i++];
      static constexpr std::pair<char, char> kCodes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                         {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
      const auto named = std::find_if(std::begin(kCodes), std::end(kCodes), [e](const auto& p) { return p.first == e; });
      if (named != std::end(kCodes)) {
        value += QLatin1Char(named->second);
      } else if (e == 'x' || (e >= '0' && e <= '7')) {
        // Hex digits after "\x", octal digits after "\0".."\7".
        const int base = e == 'x' ? 16 : 8;
        char16_t code = e == 'x' ? 0 : static_cast<char16_t>(e - '0');
        bool any = e != 'x';
        for (int d; i < n && (d = hexValue(static_cast<unsigned char>(s[i]))) >= 0 && d < base; ++i) {
          code = static_cast<char16_t>(code * base + d);
          any = true;
        }
        if (any) value += QChar(code);
      } else if ((e == '\n' || e == '\r') && i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e) {
        ++i;  // an escaped line end of two characters
      }
      chopLimit = value.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipSpaces();
        chopLimit = value.size();
      }
    } else {
      std::size_t j = i + 1;
      while (j < n && s[j] != '\\' && s[j] != '"') ++j;
      value += qText(s.substr(i, j - i));
      i = j;
    }
  }
  if (!quoted)
    while (value.size() > chopLimit && (value.back() == u' ' || value.back() == u'\t')) value.chop(1);
  // Text that QSettings marks: "@@" for a leading "@", "@String(...)" for text with NUL.
  if (value.startsWith(u'@')) {
    if (value.startsWith(QLatin1String("@String(")) && value.endsWith(u')')) return value.mid(8).chopped(1).toStdString();
    if (value.startsWith(QLatin1String("@@"))) return value.mid(1).toStdString();
  }
  return value.toStdString();
}

void appendEscapedValue(std::string_view text, std::string& out) {
  QString marked = qText(text);
  if (marked.contains(QChar(0))) marked = QLatin1String("@String(") + marked + u')';
  else if (marked.startsWith(u'@')) marked.prepend(u'@');
  const std::string value = marked.toStdString();
  const std::size_t start = out.size();
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  const auto appendHex = [&out](unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    if (c >= 16) out += kHex[c >> 4];
    out += kHex[c & 0xF];
  };
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    if (escapeNextIfDigit && hexValue(c) >= 0) {
      appendHex(c);
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case '\0': out += "\\0"; escapeNextIfDigit = true; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\':
        out += '\\';
        out += ch;
        break;
      default:
        if (c <= 0x1F) {
          appendHex(c);
          escapeNextIfDigit = true;
        } else {
          out += ch;
        }
    }
  }
  if (needsQuotes || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
    out.insert(start, 1, '"');
    out += '"';
  }
}

// Whether text holds more than spaces and a byte-order mark.
bool holdsText(std::string_view text) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  for (const char c : text)
    if (!isIniSpace(c)) return true;
  return false;
}

// The name of a section from its line "[name]", spaces around it dropped.
std::string_view sectionName(std::string_view line) {
  const std::size_t close = line.find(']');
  std::string_view name = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  while (!name.empty() && isIniSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && isIniSpace(name.back())) name.remove_suffix(1);
  return name;
}

// The key of a line that has one, spaces before "=" dropped.
std::string_view rawKey(std::string_view data, const IniLine& line) {
  std::size_t keyEnd = *line.equals;
  while (keyEnd > line.start && (data[keyEnd - 1] == ' ' || data[keyEnd - 1] == '\t')) --keyEnd;
  return data.substr(line.start, keyEnd - line.start);
}

std::string_view rawValue(std::string_view data, const IniLine& line) {
  const std::size_t valueStart = *line.equals + 1;
  return data.substr(valueStart, line.start + line.length - valueStart);
}

// A line of the group: a key's, or one without "=" (key nothing).
struct GroupLine {
  IniLine line;
  std::optional<std::string> key;
};

// A section of the group, from its header to the next section.
struct GroupSection {
  IniLine header;
  std::size_t end = 0;  // where the next section starts, or the end of data
  std::vector<GroupLine> lines;
};

std::vector<GroupSection> groupSections(std::string_view data, std::string_view group) {
  std::vector<GroupSection> sections;
  bool inGroup = false;
  std::size_t pos = data.starts_with(kBom) ? kBom.size() : 0;
  IniLine line;
  while (readIniLine(data, pos, line)) {
    const std::string_view text = line.of(data);
    if (text.starts_with('[')) {
      if (inGroup) sections.back().end = line.start;
      inGroup = unescapedKey(sectionName(text)) == group;
      if (inGroup) sections.push_back({line, data.size(), {}});
    } else if (inGroup) {
      std::optional<std::string> key;
      if (line.equals) key = unescapedKey(rawKey(data, line));
      sections.back().lines.push_back({line, std::move(key)});
    }
  }
  return sections;
}

// What the text needs at its end so that a line may follow: a line end
// where its last line runs to its end (without a line end, with one that a
// backslash escapes, in a comment without one), two where the first would
// be taken into that line (after a backslash at the very end, or a
// backslash and a lone CR).
std::string_view endingFor(std::string_view text, std::string_view lineEnd) {
  std::size_t pos = text.starts_with(kBom) ? kBom.size() : 0;
  IniLine line;
  IniLine last;
  while (readIniLine(text, pos, line)) last = line;
  if (last.length > 0 && last.start + last.length == text.size()) return last.escapeAtEnd ? "\n\n" : lineEnd;
  return text.empty() || text.ends_with('\n') || text.ends_with('\r') ? "" : lineEnd;
}

// A change of the data: the bytes from..to replaced by text. Text that
// starts a line of its own ends with its line end, and the text before it
// is ended first where it needs it.
struct Edit {
  std::size_t from = 0;
  std::size_t to = 0;
  std::string text;
  bool ownLine = false;
};

// The data with the edits made, given in the order of the data.
std::string applied(std::string_view data, const std::vector<Edit>& edits) {
  std::string out;
  std::size_t pos = 0;
  for (const Edit& edit : edits) {
    out.append(data.substr(pos, edit.from - pos));
    if (edit.ownLine) out += endingFor(out, edit.text.ends_with("\r\n") ? "\r\n" : "\n");
    out += edit.text;
    pos = edit.to;
  }
  out.append(data.substr(pos));
  return out;
}

// Where the line whose text ends at end ends: past a comment after the
// text and past its line end (CR LF, LF or CR), if it has one.
std::size_t lineEndAfter(std::string_view data, std::size_t end) {
  if (end < data.size() && data[end] == ';') end = std::min(data.find_first_of("\n\r", end), data.size());
  if (data.substr(end).starts_with("\r\n")) return end + 2;
  return end < data.size() ? end + 1 : end;
}

std::string entry(std::string_view key, std::string_view value) {
  std::string out;
  appendEscapedKey(key, out);
  out += '=';
  appendEscapedValue(value, out);
  return out;
}

// The line's text replaced by the key's entry; a comment after it stays,
// and so do the blanks before the comment. A line at the very end gets a
// line end.
Edit replacement(std::string_view data, const IniLine& line, std::string text) {
  std::size_t to = line.start + line.length;
  if (to < data.size() && data[to] == ';')
    while (data[to - 1] == ' ' || data[to - 1] == '\t') --to;
  if (to == data.size()) text += '\n';
  return {line.start, to, std::move(text)};
}

// The whole line gone: its indent, its comment and its line end.
Edit removal(std::string_view data, const IniLine& line) {
  std::size_t from = line.start;
  while (from > 0 && (data[from - 1] == ' ' || data[from - 1] == '\t')) --from;
  return {from, lineEndAfter(data, line.start + line.length), {}};
}

// Whether the section holds nothing but blanks after its header once the
// removals (in order) are made.
bool onlyBlanksLeft(std::string_view data, const GroupSection& section, const std::vector<Edit>& removals) {
  const auto blank = [data](std::size_t from, std::size_t to) {
    return std::all_of(data.begin() + from, data.begin() + to, isIniSpace);
  };
  std::size_t pos = section.header.start + section.header.length;
  for (const Edit& edit : removals) {
    if (!edit.text.empty() || !blank(pos, edit.from)) return false;
    pos = edit.to;
  }
  return blank(pos, section.end);
}

// The data with the changes made line by line (see savedIniText).
std::string editedText(std::string_view data, const IniChanges& changes, std::string_view group) {
  const std::vector<GroupSection> sections = groupSections(data, group);
  // The line where each key saved stands last.
  std::map<std::string_view, const GroupLine*> last;
  for (const GroupSection& section : sections)
    for (const GroupLine& line : section.lines)
      if (line.key && changes.contains(*line.key)) last[*line.key] = &line;
  // The keys the group does not hold go after the last line of its last
  // section (its header when it has none), with the line end of that line.
  std::size_t addAt = data.size();
  std::string_view lineEnd = "\n";
  if (!sections.empty()) {
    const GroupSection& section = sections.back();
    const IniLine& line = section.lines.empty() ? section.header : section.lines.back().line;
    addAt = lineEndAfter(data, line.start + line.length);
    if (data.substr(0, addAt).ends_with("\r\n")) lineEnd = "\r\n";
  }
  std::string added;
  for (const auto& [key, value] : changes)
    if (value && !last.contains(key)) added += entry(key, *value) + std::string(lineEnd);

  std::vector<Edit> edits;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const GroupSection& section = sections[k];
    std::vector<Edit> own;
    for (const GroupLine& line : section.lines) {
      if (!line.key) continue;
      const auto change = changes.find(*line.key);
      if (change == changes.end()) continue;
      if (change->second && last.at(*line.key) == &line)
        own.push_back(replacement(data, line.line, entry(*line.key, *change->second)));
      else
        own.push_back(removal(data, line.line));
    }
    const bool adds = k + 1 == sections.size() && !added.empty();
    if (!own.empty() && !adds && onlyBlanksLeft(data, section, own)) own = {{section.header.start, section.end, {}}};
    if (adds) own.push_back({addAt, addAt, added, true});
    edits.insert(edits.end(), own.begin(), own.end());
  }
  if (sections.empty() && !added.empty()) {
    // A new group, as QSettings writes it: after a blank line, at the end.
    std::string text;
    if (holdsText(data)) text = data.ends_with("\n\n") ? "" : data.ends_with('\n') ? "\n" : "\n\n";
    text += '[';
    appendEscapedKey(group, text);
    edits.push_back({data.size(), data.size(), text + "]\n" + added});
  }
  return applied(data, edits);
}

// The data with the quote that its last line leaves open closed where the
// data ends (after a line end that the backslash there escapes, which adds
// nothing to the value): QSettings reads that line as before, and what
// follows it as lines of their own.
std::string withQuoteClosed(std::string_view data) {
  std::string closed(data);
  std::size_t pos = data.starts_with(kBom) ? kBom.size() : 0;
  IniLine line;
  IniLine last;
  while (readIniLine(data, pos, line)) last = line;
  if (last.open) closed += last.escapeAtEnd ? "\n\"" : "\"";
  return closed;
}

}  // namespace

IniValues parseIniText(std::string_view data, std::string_view group) {
  IniValues values;
  for (const GroupSection& section : groupSections(data, group))
    for (const GroupLine& line : section.lines)
      if (line.key) values[*line.key] = unescapedValue(rawValue(data, line.line));
  return values;
}

std::string savedIniText(std::string_view data, const IniChanges& changes, std::string_view group) {
  // The changes the file does not hold yet, and the values they leave.
  IniValues values = parseIniText(data, group);
  IniChanges saved;
  for (const auto& [key, value] : changes) {
    const auto at = values.find(key);
    if (value ? at != values.end() && at->second == *value : at == values.end()) continue;
    saved.emplace(key, value);
    if (!value) values.erase(at);
    else if (at == values.end()) values.emplace(key, *value);
    else at->second = *value;
  }
  std::string text = editedText(data, saved, group);
  if (parseIniText(text, group) != values) text = editedText(withQuoteClosed(data), saved, group);
  return text;
}

}  // namespace gallopex
