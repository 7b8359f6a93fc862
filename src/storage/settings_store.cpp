#include "storage/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <utility>

#include "storage/ini_text.h"
#include "storage/linked_file.h"
#include "storage/lock_file.h"
#include "storage/replacing_file.h"
#include "storage/storage_errors.h"
#include "storage/vb_runtime.h"

namespace gallopex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGroup = "Gallopex";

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

// Whether values hold the changes already.
bool holds(const IniValues& values, const SettingsStore::Changes& changes) {
  for (const auto& [key, value] : changes) {
    const auto at = values.find(key);
    if (value ? at == values.end() || at->second != *value : at != values.end()) return false;
  }
  return true;
}

class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(fs::path file) : file_(std::move(file)) {
    removeLeftovers();
    // A file that cannot be read now reads as empty; a save reads it again
    // and fails rather than write over it.
    try {
      values_ = parseIniText(readWhole(file_), kGroup);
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

  // The temporary files that saves killed before their rename left go when
  // the store opens (the program's start), though no save follows: those
  // beside the file the links lead to, and those beside the link's own name
  // (left there while it was a plain file). Every save sweeps the first
  // folder again.
  void removeLeftovers() const {
    const fs::path own = file_.parent_path();
    removeTemporaryLeftovers(own.empty() ? fs::path(".") : own);
    try {
      const fs::path linked = linkedFile(file_).parent_path();
      if (linked != own) removeTemporaryLeftovers(linked.empty() ? fs::path(".") : linked);
    } catch (const vb::Error&) {
      // A link that cannot be followed: a save says so.
    }
  }

  // One save for all changes, a read-modify-write under the lock that
  // every process saving this file takes (QSettings' too): the file is read
  // again, so that what it holds besides the changes (a key another
  // process saved) stays, and the changes go over it. The store then holds
  // what the file holds. Nothing is saved, and no lock taken, when the file
  // holds the changes already (whatever the store held before).
  void saveStored(const Changes& changes) override {
    try {
      if (IniValues read = parseIniText(readWhole(file_), kGroup); holds(read, changes)) {
        values_ = std::move(read);
        return;
      }
      std::error_code ec;
      fs::create_directories(file_.parent_path(), ec);
      if (ec) raiseFileError(ec, file_.parent_path());
      const LockFile lock(file_);
      // The keys saved change in their lines, and every other line stays.
      const std::string text = savedIniText(readWhole(file_), changes, kGroup);
      ReplacingFile replacing(file_);
      replacing.write(text);
      replacing.finish();
      values_ = parseIniText(text, kGroup);
    } catch (const vb::Error& e) {
      // No space and a file or folder the user may not write are told as
      // such; whatever else keeps the file from being saved is a failing
      // device.
      if (e.number() != vb::kDiskFull && e.number() != vb::kDeviceIo && e.number() != vb::kPermissionDenied)
        vb::raise(vb::kDeviceIo, e.detail());
      throw;
    }
  }

 private:
  fs::path file_;
  IniValues values_;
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
