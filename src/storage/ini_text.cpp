#include "storage/ini_text.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace gallopex {

namespace {

// UTF-8 text as a QString, byte-order marks at its start kept as the
// characters they are (QString::fromUtf8 drops one there).
QString qText(std::string_view s) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  QString text;
  for (; s.starts_with(kBom); s.remove_prefix(kBom.size())) text += QChar(0xFEFF);
  return text + QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool isIniSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct IniLine {
  std::size_t start = 0;
  std::size_t length = 0;
  std::optional<std::size_t> equals;
  // The line runs to the end of the data inside a quote (and a backslash
  // at the very end escapes nothing yet).
  bool open = false;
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

std::string unescapedKey(std::string_view bytes) {
  const QString decoded = qText(bytes);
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
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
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

}  // namespace

IniText parseIniText(std::string_view data, std::string_view group) {
  IniText ini;
  const std::size_t bom = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // Each section: where its header starts, where its lines start, and whether it is the group.
  struct Section {
    std::size_t header;
    std::size_t lines;
    bool group;
  };
  std::vector<Section> sections{{0, bom, false}};
  std::size_t pos = bom;
  IniLine line;
  while (readIniLine(data, pos, line)) {
    const std::string_view text = line.of(data);
    if (!text.starts_with('[')) continue;
    sections.push_back({line.start, pos, unescapedKey(sectionName(text)) == group});
  }
  bool groupSeen = false;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const Section& s = sections[k];
    const std::size_t end = k + 1 < sections.size() ? sections[k + 1].header : data.size();
    if (!s.group) {
      (groupSeen ? ini.after : ini.before) += data.substr(s.header, end - s.header);
      continue;
    }
    groupSeen = true;
    const std::string_view lines = data.substr(s.lines, end - s.lines);
    std::size_t at = 0;
    while (readIniLine(lines, at, line)) {
      if (!line.equals) continue;
      ini.values[unescapedKey(rawKey(lines, line))] = unescapedValue(rawValue(lines, line));
    }
  }
  return ini;
}

std::string renderIniText(const IniText& ini, std::string_view group) {
  std::string out = ini.before;
  if (!ini.values.empty()) {
    if (holdsText(out)) {
      if (!out.ends_with('\n')) out += '\n';
      if (!out.ends_with("\n\n")) out += '\n';
    }
    out += "[";
    appendEscapedKey(group, out);
    out += "]\n";
    for (const auto& [key, value] : ini.values) {
      appendEscapedKey(key, out);
      out += '=';
      appendEscapedValue(value, out);
      out += '\n';
    }
    if (holdsText(ini.after)) out += '\n';
  }
  return out + ini.after;
}

std::string rewrittenIniText(std::string_view data, const std::map<std::string, std::string, std::less<>>& values,
                             std::string_view group) {
  // The last line of the file, when a quote of it is still open at the
  // end, takes in every line after it: the quote is closed where the file
  // ends (after a line end that the backslash there escapes, which adds
  // nothing to the value), so that QSettings reads the line as before and
  // the group written after it as a group.
  std::string closed(data);
  std::size_t pos = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  IniLine line;
  IniLine last;
  while (readIniLine(data, pos, line)) last = line;
  if (last.open) closed += last.escapeAtEnd ? "\n\"" : "\"";
  IniText ini = parseIniText(closed, group);
  ini.values = values;
  return renderIniText(ini, group);
}

}  // namespace gallopex
