#include "storage/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "storage/replacing_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kGroup = "Gallopex";

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// ---- the file's text, in the INI format of QSettings ----
//
// Lines end at LF or CR outside double quotes, a backslash before the end
// joins the next line, and ";" starts a comment. A section "[name]" runs
// to the next one; the group's keys are those of its sections. Keys are
// written with "%XX" (or "%UXXXX") for what is no letter, digit, "_", "-"
// or ".", and "\" for "/"; values with C escapes, in double quotes when
// they hold ";", "," or "=" or start or end with a space, and UTF-8 as it
// is. Where QSettings reports a format error, a line without "=" (a hand
// edit, the rest of a line after a raw CR) is passed over here, and a ","
// outside quotes is a character of the value (QSettings would read a list
// that is no text).

bool isIniSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct IniLine {
  std::size_t start = 0;
  std::size_t length = 0;
  std::optional<std::size_t> equals;
  std::string_view of(std::string_view data) const { return data.substr(start, length); }
};

// The next line from pos, spaces before it and comment lines passed over;
// false at the end of data.
bool readIniLine(std::string_view data, std::size_t& pos, IniLine& line) {
  const std::size_t n = data.size();
  bool inQuotes = false;
  line.equals.reset();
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

// A settings file: the group's values, and the rest of the file as it is.
struct IniFile {
  // The file's bytes before the group, and after it.
  std::string before;
  std::string after;
  Values values;
};

IniFile parseIni(std::string_view data) {
  IniFile ini;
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
    const std::size_t close = text.find(']');
    std::string_view name = text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    while (!name.empty() && isIniSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && isIniSpace(name.back())) name.remove_suffix(1);
    sections.push_back({line.start, pos, unescapedKey(name) == kGroup});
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
      std::size_t keyEnd = *line.equals;
      while (keyEnd > line.start && (lines[keyEnd - 1] == ' ' || lines[keyEnd - 1] == '\t')) --keyEnd;
      const std::size_t valueStart = *line.equals + 1;
      ini.values[unescapedKey(lines.substr(line.start, keyEnd - line.start))] =
          unescapedValue(lines.substr(valueStart, line.start + line.length - valueStart));
    }
  }
  return ini;
}

// Whether text holds more than spaces and a byte-order mark.
bool holdsText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (const char c : text)
    if (!isIniSpace(c)) return true;
  return false;
}

std::string renderIni(const IniFile& ini) {
  std::string out = ini.before;
  if (!ini.values.empty()) {
    if (holdsText(out)) {
      if (!out.ends_with('\n')) out += '\n';
      if (!out.ends_with("\n\n")) out += '\n';
    }
    out += "[";
    appendEscapedKey(kGroup, out);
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

// ---- the file on the disk ----

// The file's bytes; nothing when there is no file.
std::string readWhole(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    raiseFileError(errno, file);
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      raiseFileError(err, file);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(fs::path file) : file_(std::move(file)) {
    // A file that cannot be read now reads as empty; a save reads it again
    // and fails rather than write over it.
    try {
      values_ = parseIni(readWhole(file_)).values;
    } catch (const vb::Error&) {
    }
  }

 protected:
  std::string readStored(std::string_view key, std::string_view def) const override {
    const auto at = values_.find(key);
    return at == values_.end() ? std::string(def) : at->second;
  }
  bool containsStored(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void writeStored(std::string_view key, std::string_view value) override {
    saveStored({{std::string(key), std::string(value)}});
  }
  void removeStored(std::string_view key) override { saveStored({{std::string(key), std::nullopt}}); }

  // One save for all changes. The file is read again first, so that what
  // it holds besides the changes stays, and the store holds what the file
  // holds once the new one is in place. Nothing is saved when the file
  // holds the changes already.
  void saveStored(const Changes& changes) override {
    bool any = false;
    for (const auto& [key, value] : changes) {
      const auto at = values_.find(key);
      if (value ? at == values_.end() || at->second != *value : at != values_.end()) any = true;
    }
    if (!any) return;
    try {
      IniFile ini = parseIni(readWhole(file_));
      for (const auto& [key, value] : changes) {
        if (value) ini.values[key] = *value;
        else ini.values.erase(key);
      }
      std::error_code ec;
      fs::create_directories(file_.parent_path(), ec);
      if (ec) raiseFileError(ec, file_.parent_path());
      ReplacingFile replacing(file_);
      replacing.write(renderIni(ini));
      replacing.finish();
      values_ = std::move(ini.values);
    } catch (const vb::Error& e) {
      // No space is told as such; whatever else keeps the file from being
      // saved (a folder that cannot be written, a name taken by a folder)
      // is a failing device.
      if (e.number() != vb::kDiskFull && e.number() != vb::kDeviceIo) vb::raise(vb::kDeviceIo, e.detail());
      throw;
    }
  }

 private:
  fs::path file_;
  Values values_;
};

fs::path userSettingsFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return fs::path(config.toStdString()) / "Norve Project" / "Gallopex.ini";
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsFile(const fs::path& file) {
  return std::make_unique<IniSettingsStore>(file);
}

std::unique_ptr<SettingsStore> openUserSettings() { return openSettingsFile(userSettingsFile()); }

// ---- SettingsStore ----

std::string SettingsStore::read(std::string_view key, std::string_view def) const {
  if (held_)
    if (const auto at = held_->find(key); at != held_->end()) return at->second ? *at->second : std::string(def);
  return readStored(key, def);
}

bool SettingsStore::contains(std::string_view key) const {
  if (held_)
    if (const auto at = held_->find(key); at != held_->end()) return at->second.has_value();
  return containsStored(key);
}

void SettingsStore::write(std::string_view key, std::string_view value) {
  if (held_) (*held_)[std::string(key)] = std::string(value);
  else writeStored(key, value);
}

void SettingsStore::remove(std::string_view key) {
  if (held_) (*held_)[std::string(key)] = std::nullopt;
  else removeStored(key);
}

bool SettingsStore::hold() {
  if (held_) return false;
  held_.emplace();
  return true;
}

void SettingsStore::release(bool save) {
  if (!held_) return;
  const Changes waiting = std::move(*held_);
  held_.reset();
  if (save && !waiting.empty()) saveStored(waiting);
}

void SettingsStore::saveStored(const Changes& changes) {
  for (const auto& [key, value] : changes) {
    if (value) writeStored(key, *value);
    else removeStored(key);
  }
}

// ---- MemorySettingsStore ----

std::string MemorySettingsStore::readStored(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

void MemorySettingsStore::writeStored(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

void MemorySettingsStore::removeStored(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

bool MemorySettingsStore::containsStored(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace gallopex
