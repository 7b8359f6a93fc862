#include "storage/settings_store.h"

#include <QSettings>
#include <QString>

namespace gallopex {

namespace {

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore() : settings_(QSettings::IniFormat, QSettings::UserScope, "Norve Project", "Gallopex") {
    settings_.beginGroup("Gallopex");
  }
  std::string read(std::string_view key, std::string_view def) const override {
    const QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (!settings_.contains(k)) return std::string(def);
    return settings_.value(k).toString().toStdString();
  }
  void write(std::string_view key, std::string_view value) override {
    settings_.setValue(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                       QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    settings_.sync();
  }
  void remove(std::string_view key) override {
    settings_.remove(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    settings_.sync();
  }
  bool contains(std::string_view key) const override {
    return settings_.contains(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  }

 private:
  mutable QSettings settings_;
};

}  // namespace

std::unique_ptr<SettingsStore> openUserSettings() { return std::make_unique<QtSettingsStore>(); }

std::string MemorySettingsStore::read(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

void MemorySettingsStore::write(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

void MemorySettingsStore::remove(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace gallopex
