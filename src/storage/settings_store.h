#pragma once
// The per-user settings store: named text values of the application
// "Norve Project", group "Gallopex". Absent and empty values are distinct.
// A value that cannot be saved raises a runtime error (see storage_errors.h).
//
// While a registration's journal holds the store (hold() to release()),
// writes and removals wait in memory, where reads see them; they are saved
// together when the registration is stored, or dropped when it is undone.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gallopex {

class SettingsStore {
 public:
  // Key -> the value to store (nothing: the key to remove).
  using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;

  virtual ~SettingsStore() = default;
  // The stored text, or def when the key is absent.
  std::string read(std::string_view key, std::string_view def = {}) const;
  void write(std::string_view key, std::string_view value);
  void remove(std::string_view key);
  bool contains(std::string_view key) const;

  // Holds the writes from now on; true when they were not held already.
  bool hold();
  // Ends the hold: saves the waiting writes together (save) or drops them.
  void release(bool save);

  // Saves what write() puts in the store in one save: all of it, or none
  // when write() or the save fails (the store then holds what its file
  // holds, and the error goes on). Under a hold that is running already,
  // the writes join it.
  template <class Write>
  void saveTogether(Write write) {
    const bool held = hold();
    try {
      write();
    } catch (...) {
      if (held) release(false);
      throw;
    }
    if (held) release(true);
  }

 protected:
  virtual std::string readStored(std::string_view key, std::string_view def) const = 0;
  virtual void writeStored(std::string_view key, std::string_view value) = 0;
  virtual void removeStored(std::string_view key) = 0;
  virtual bool containsStored(std::string_view key) const = 0;
  // Saves several changes; by default one by one, in the order of their keys.
  virtual void saveStored(const Changes& changes);

 private:
  std::optional<Changes> held_;
};

// The real store: an INI file "$XDG_CONFIG_HOME/Norve Project/Gallopex.ini"
// in the format QSettings writes. Each save reads the file again, changes
// the lines of the keys it saves and no other (storage/ini_text.h), and
// replaces it whole under the lock that QSettings takes (storage/
// lock_file.h), through a ReplacingFile (written into a temporary file of
// its own beside it, synced, renamed into place, through its links, with
// its permission bits), so that the file is the old one or the new one
// whole, whatever other processes save. A save changes the keys it saves
// and nothing else: every other line of the file stays as it stands. The
// temporary files that saves killed before their rename left go at the
// next save, and when a store is opened (beside the file and beside its
// link). A save that fails (61 for no space, 70 for a file or folder that
// may not be written, else 57) leaves the old file and the store as they
// were. A line of the file that is no "key=value" is passed over (the
// file's text: storage/ini_text.h).
std::unique_ptr<SettingsStore> openUserSettings();
// The same store on another file.
std::unique_ptr<SettingsStore> openSettingsFile(const std::filesystem::path& file);

// A store in memory, for tests and tools.
class MemorySettingsStore : public SettingsStore {
 public:
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 protected:
  std::string readStored(std::string_view key, std::string_view def) const override;
  void writeStored(std::string_view key, std::string_view value) override;
  void removeStored(std::string_view key) override;
  bool containsStored(std::string_view key) const override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace gallopex
