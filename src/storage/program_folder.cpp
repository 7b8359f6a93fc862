#include "storage/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "storage/file_scope.h"

namespace gallopex {

namespace {

const std::vector<std::string>& canonicalNames() {
  static const std::vector<std::string> names = {
      "BackUp",   "Csv&Trov",  "DataBase", "Cho_data",  "Den_data",  "Deumadata",
      "Kis_data", "Odds_data", "Sei_data", "Seiw_data", "Uma_data",  "Umaw_data",
      "DownLoad", "Err-BackUp", "Lzh",     "ReName",    "Temp",      "Work"};
  return names;
}

std::vector<std::string_view> components(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= relative.size(); ++i) {
    if (i == relative.size() || relative[i] == '\\' || relative[i] == '/') {
      if (i > start) parts.push_back(relative.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char otherCase(char c) { return static_cast<char>(c ^ 0x20); }

// The path of name in folder, joined as std::filesystem::path joins them.
std::string joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The name as the folder tree spells it, or as written.
std::string_view treeSpelling(std::string_view name) {
  for (const auto& canonical : canonicalNames())
    if (sameName(canonical, name)) return canonical;
  return name;
}

using Nanoseconds = long long;
constexpr Nanoseconds kNsPerMs = 1'000'000;
constexpr Nanoseconds kNsPerSecond = 1'000'000'000;

// File times are stamped by a clock that may lag the real one by a tick:
// a change this long (ms) after a listing was begun may still be stamped
// before it.
constexpr long long kStampLagMs = 50;
// A folder that changed this recently (ms) is being written to, as a
// registration adds a day's files. A missing name there with this few
// letters is looked for in each of its other spellings (a day file of the
// database, "0420200101.dbf", has eight) rather than in a listing that
// would be out of date at once and grows with every day registered.
constexpr long long kBusyFolderMs = 100;
constexpr std::ptrdiff_t kMaxLettersLookedFor = 3;

// The grain in which the tests have folder change times kept (0: as the
// system keeps them).
Nanoseconds& testFolderTimeGrain() {
  static Nanoseconds grain = 0;
  return grain;
}

Nanoseconds nanoseconds(const struct timespec& t) { return t.tv_sec * kNsPerSecond + t.tv_nsec; }

// The coarsest grain in which a file system could have kept the time t: a
// grain finer than a second divides the second and so the nanoseconds of
// every time kept in it. A time on a whole second proves nothing finer
// than two seconds, the grain of FAT.
Nanoseconds grainAtMost(const struct timespec& t) {
  return t.tv_nsec == 0 ? 2 * kNsPerSecond : std::gcd(static_cast<Nanoseconds>(t.tv_nsec), kNsPerSecond);
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The status of a folder, asked for once and only when needed.
class FolderStatus {
 public:
  explicit FolderStatus(const std::string& folder) : folder_(folder) {}
  bool there() {
    ask();
    return there_;
  }
  // The folder's change time (as the tests' coarse file system keeps it).
  const struct timespec& changed() {
    ask();
    return st_.st_mtim;
  }
  // How long ago the folder changed, by the real clock, asked once.
  Nanoseconds sinceChange() {
    if (!sinceChange_) {
      struct timespec now {};
      ::clock_gettime(CLOCK_REALTIME, &now);
      sinceChange_ = nanoseconds(now) - nanoseconds(changed());
    }
    return *sinceChange_;
  }

 private:
  void ask() {
    if (asked_) return;
    asked_ = true;
    there_ = ::stat(folder_.c_str(), &st_) == 0;
    if (const Nanoseconds grain = testFolderTimeGrain(); there_ && grain > 0) {
      const Nanoseconds kept = nanoseconds(st_.st_mtim) - nanoseconds(st_.st_mtim) % grain;
      st_.st_mtim = {.tv_sec = kept / kNsPerSecond, .tv_nsec = kept % kNsPerSecond};
    }
  }
  const std::string& folder_;
  bool asked_ = false;
  bool there_ = false;
  struct stat st_ {};
  std::optional<Nanoseconds> sinceChange_;
};

// The names of a folder as a listing read them, with the folder's change
// time then.
struct FolderListing {
  struct timespec changed {};
  // Read so long after that change that any later change gets a later time.
  bool settled = false;
  std::unordered_map<std::string, std::string> names;  // lower case -> as on disk

  // Whether the listing shows the folder as it stands.
  bool current(FolderStatus& folder) const { return settled && sameTime(changed, folder.changed()); }

  void read(const std::string& path, FolderStatus& folder) {
    // Measured before the names are read: a change after that is not in them.
    const Nanoseconds sinceChange = folder.sinceChange();
    names.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path), ec)) {
      const std::string existing = entry.path().filename().string();
      std::string existingLowered;
      for (char c : existing) existingLowered += lower(c);
      names.emplace(std::move(existingLowered), existing);
    }
    changed = folder.changed();
    // A change time is kept in its file system's grain: a change within a
    // grain of the last one (and the clock's lag) may keep the same time,
    // unseen. The program's own creations are no exception.
    settled = sinceChange > grainAtMost(changed) + kStampLagMs * kNsPerMs;
  }
};

// What is at one path: looked for by opening it (a file at the end of a
// path that the scope keeps open) or by its status.
struct Entry {
  std::string path;  // where the name is, or where it would be made
  bool found = false;
  int fd = -1;  // opened there for reading
  struct stat st {};

  bool look(bool opening) {
    if (opening) {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0 || errno == ENOENT || errno == ENOTDIR) return found = fd >= 0;
    }
    return found = ::stat(path.c_str(), &st) == 0;
  }
};

// The spellings of name other than itself, one case of each letter taken
// in turn: visit says whether to go on.
template <class Visit>
void eachOtherSpelling(std::string_view name, Visit visit) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (isLetter(name[i])) letters.push_back(i);
  std::string spelled(name);
  for (unsigned mask = 1; mask < (1u << letters.size()); ++mask) {
    for (std::size_t k = 0; k < letters.size(); ++k)
      spelled[letters[k]] = (mask >> k) & 1 ? otherCase(name[letters[k]]) : name[letters[k]];
    if (!visit(spelled)) return;
  }
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// What resolve has found out: the real path of each folder on the way,
// by its relative path in lower case, and the listing of each folder that
// was searched for a name.
struct ProgramFolder::Known {
  // A score of folders each: ordered maps find one in a few comparisons,
  // where a hash map this small compares with each in turn.
  std::map<std::string, std::string, std::less<>> folders;
  std::map<std::string, FolderListing, std::less<>> listings;

  // The real path of a folder found before under its key, or nullptr.
  const std::string* folderAt(std::string_view key) const {
    const auto known = folders.find(key);
    return known == folders.end() ? nullptr : &known->second;
  }

  // What is in folder under name in any case (lowered). A name found
  // nowhere keeps the spelling written.
  Entry find(const std::string& folder, std::string_view name, const std::string& lowered, bool opening) {
    FolderStatus status(folder);
    Entry entry{joined(folder, name)};
    if (opening && knownMissing(folder, lowered, status)) return entry;
    if (entry.look(opening) || !status.there()) return entry;
    FolderListing* listing = listingOf(folder);
    const bool current = listing && listing->current(status);
    if (!current && status.sinceChange() <= kBusyFolderMs * kNsPerMs &&
        std::count_if(name.begin(), name.end(), isLetter) <= kMaxLettersLookedFor)
      lookForEachSpelling(entry, folder, name, opening);
    else
      lookUpInListing(entry, folder, lowered, current ? *listing : readListing(folder, status), opening);
    return entry;
  }

 private:
  FolderListing* listingOf(const std::string& folder) {
    const auto known = listings.find(folder);
    return known == listings.end() ? nullptr : &known->second;
  }

  // A name missing from a settled listing of a folder that has not changed
  // since is missing in every spelling: the folder's status tells, without
  // looking for the name itself. A listing the folder has changed since
  // tells nothing more: it is read again when a name is next missing there.
  bool knownMissing(const std::string& folder, const std::string& lowered, FolderStatus& status) {
    const auto listing = listings.find(folder);
    if (listing == listings.end() || !listing->second.settled || listing->second.names.contains(lowered))
      return false;
    if (!status.there() || sameTime(listing->second.changed, status.changed())) return true;
    listings.erase(listing);
    return false;
  }

  // A folder being written to: its listing would be out of date at once,
  // and the name has few enough spellings to look for each.
  static void lookForEachSpelling(Entry& entry, const std::string& folder, std::string_view name, bool opening) {
    eachOtherSpelling(name, [&](const std::string& spelled) {
      Entry other{joined(folder, spelled)};
      if (!other.look(opening)) return true;
      entry = std::move(other);
      return false;
    });
  }

  FolderListing& readListing(const std::string& folder, FolderStatus& status) {
    FolderListing& listing = listings[folder];
    listing.read(folder, status);
    return listing;
  }

  // Another spelling of the name, from the folder's listing.
  static void lookUpInListing(Entry& entry, const std::string& folder, const std::string& lowered,
                              const FolderListing& listing, bool opening) {
    if (const auto other = listing.names.find(lowered); other != listing.names.end()) {
      entry.path = joined(folder, other->second);
      entry.look(opening);
    }
  }
};

ProgramFolder::ProgramFolder(std::filesystem::path root) : root_(std::move(root)), known_(std::make_shared<Known>()) {}

std::filesystem::path ProgramFolder::defaultRoot() {
  if (const char* home = std::getenv("GALLOPEX_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "Gallopex";
  const char* user = std::getenv("HOME");
  return std::filesystem::path(user ? user : ".") / ".local" / "share" / "Gallopex";
}

void ProgramFolder::keepFolderTimesInStepsOf(std::chrono::nanoseconds grain) { testFolderTimeGrain() = grain.count(); }

std::filesystem::path ProgramFolder::resolve(std::string_view relative) const {
  FileScope* scope = FileScope::active();
  if (!scope) return resolveNow(relative, nullptr, nullptr);
  // Within a scope each path is resolved once, by this folder and name.
  if (const std::string* found = scope->resolved(known_.get(), relative)) return *found;
  FileScope::Found found = FileScope::Found::Other;
  int fd = -1;
  std::filesystem::path path = resolveNow(relative, &found, scope->keepsFiles() ? &fd : nullptr);
  scope->rememberResolved(known_.get(), relative, path, found, fd);
  return path;
}

std::filesystem::path ProgramFolder::resolveNow(std::string_view relative, FileScope::Found* foundAt,
                                                int* opened) const {
  const std::vector<std::string_view> parts = components(relative);
  // The path is put together as text, in room for the whole of it, and
  // made a path once at the end.
  std::string at;
  at.reserve(root_.native().size() + relative.size() + 1);
  at = root_.native();
  std::string key;  // the relative path so far, in lower case
  key.reserve(relative.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    if (!key.empty()) key += '/';
    for (char c : parts[i]) key += lower(c);
    if (!last)
      if (const std::string* folder = known_->folderAt(key)) {
        at = *folder;
        continue;
      }
    const std::string lowered = key.substr(key.size() - parts[i].size());
    Entry entry = known_->find(at, treeSpelling(parts[i]), lowered, last && opened);
    at = std::move(entry.path);
    if (!last && entry.found && S_ISDIR(entry.st.st_mode)) known_->folders.emplace(key, at);
    if (last && opened) *opened = entry.fd;
    if (last && foundAt)
      *foundAt = !entry.found                              ? FileScope::Found::Nothing
                 : entry.fd >= 0 || S_ISREG(entry.st.st_mode) ? FileScope::Found::File
                                                              : FileScope::Found::Other;
  }
  return std::filesystem::path(std::move(at));
}

const std::vector<std::string>& ProgramFolder::folderTree() {
  static const std::vector<std::string> tree = {
      "BackUp",             "Csv&Trov",           "DataBase",           "DataBase\\Cho_data",
      "DataBase\\Den_data", "DataBase\\Deumadata", "DataBase\\Kis_data", "DataBase\\Odds_data",
      "DataBase\\Sei_data", "DataBase\\Seiw_data", "DataBase\\Uma_data", "DataBase\\Umaw_data",
      "DownLoad",           "Err-BackUp",         "Lzh",                "ReName",
      "Temp",               "Work"};
  return tree;
}

const std::vector<std::string>& ProgramFolder::databaseFolders() {
  static const std::vector<std::string> folders = {
      "database\\umaw_data\\", "database\\uma_data\\",  "database\\sei_data\\",
      "database\\deumadata\\", "database\\cho_data\\",  "database\\den_data\\",
      "database\\kis_data\\",  "database\\odds_data\\", "database\\seiw_data\\"};
  return folders;
}

void ProgramFolder::createFolderTree() const {
  std::filesystem::create_directories(root_);
  for (const auto& folder : folderTree()) {
    const auto path = resolve(folder);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) std::filesystem::create_directory(path);
  }
}

std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

}  // namespace gallopex
