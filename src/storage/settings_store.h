#pragma once
// The per-user settings store: named text values of the application
// "Norve Project", group "Gallopex". Absent and empty values are distinct.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gallopex {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or def when the key is absent.
  virtual std::string read(std::string_view key, std::string_view def = {}) const = 0;
  virtual void write(std::string_view key, std::string_view value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual bool contains(std::string_view key) const = 0;
};

// The real store: an INI file "$XDG_CONFIG_HOME/Norve Project/Gallopex.ini".
std::unique_ptr<SettingsStore> openUserSettings();

// A store in memory, for tests and tools.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string read(std::string_view key, std::string_view def = {}) const override;
  void write(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
  bool contains(std::string_view key) const override;
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace gallopex
