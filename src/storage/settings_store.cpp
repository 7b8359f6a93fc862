#include "storage/settings_store.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSettings>
#include <QString>

#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore() { open(); }

 protected:
  std::string readStored(std::string_view key, std::string_view def) const override {
    const QString k = qText(key);
    if (!settings_->contains(k)) return std::string(def);
    return settings_->value(k).toString().toStdString();
  }
  void writeStored(std::string_view key, std::string_view value) override {
    change(qText(key), qText(value));
  }
  void removeStored(std::string_view key) override { change(qText(key), std::nullopt); }
  bool containsStored(std::string_view key) const override { return settings_->contains(qText(key)); }

 private:
  void open() {
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Norve Project", "Gallopex");
    settings_->beginGroup("Gallopex");
  }
  void set(const QString& key, const std::optional<QString>& value) {
    if (value) settings_->setValue(key, *value);
    else settings_->remove(key);
  }
  // Sets or removes a value and saves the file. A value that did not reach
  // the file is taken back, so that the store holds what the file holds,
  // and is an error named by what the file's folder shows: no space left
  // (61), no right to write (70), or else a failing device (57).
  void change(const QString& key, const std::optional<QString>& value) {
    std::optional<QString> before;
    if (settings_->contains(key)) before = settings_->value(key).toString();
    set(key, value);
    settings_->sync();
    if (settings_->status() == QSettings::NoError) return;
    set(key, before);
    const std::string file = settings_->fileName().toStdString();
    const std::string folder = QFileInfo(settings_->fileName()).absolutePath().toStdString();
    // The store is opened afresh, so that its status is clear again.
    open();
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0) vb::raise(vb::kDiskFull, file);
    if (::access(folder.c_str(), W_OK) != 0) vb::raise(vb::kPermissionDenied, file);
    vb::raise(vb::kDeviceIo, file);
  }

  std::unique_ptr<QSettings> settings_;
};

}  // namespace

std::unique_ptr<SettingsStore> openUserSettings() { return std::make_unique<QtSettingsStore>(); }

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
  auto waiting = std::move(*held_);
  held_.reset();
  if (!save) return;
  for (const auto& [key, value] : waiting) {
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
