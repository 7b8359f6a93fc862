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

// A listing read this long after its folder last changed (ms) is taken
// to show every later change by the folder's change time.
constexpr long long kSettledMs = 50;
// A folder that changed this recently (ms) is being written to, as a
// registration adds a day's files. A missing name there with this few
// letters is looked for in each of its other spellings (a day file of the
// database, "0420200101.dbf", has eight) rather than in a listing that
// would be out of date at once and grows with every day registered.
constexpr long long kBusyFolderMs = 100;
constexpr std::ptrdiff_t kMaxLettersLookedFor = 3;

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
// was searched for a name, with the folder's change time it was read at.
struct ProgramFolder::Known {
  struct Listing {
    struct timespec changed {};  // the folder's change time when it was read
    bool settled = false;        // read well after that change: a later change shows
    std::unordered_map<std::string, std::string> names;  // lower case -> as on disk
  };
  // A score of folders each: ordered maps find one in a few comparisons,
  // where a hash map this small compares with each in turn.
  std::map<std::string, std::string, std::less<>> folders;
  std::map<std::string, Listing, std::less<>> listings;
};

ProgramFolder::ProgramFolder(std::filesystem::path root) : root_(std::move(root)), known_(std::make_shared<Known>()) {}

std::filesystem::path ProgramFolder::defaultRoot() {
  if (const char* home = std::getenv("GALLOPEX_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "Gallopex";
  const char* user = std::getenv("HOME");
  return std::filesystem::path(user ? user : ".") / ".local" / "share" / "Gallopex";
}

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
  // The path is put together as text, joined as std::filesystem::path
  // joins a name to a folder, and made a path once at the end.
  const auto joined = [](const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
  };
  // Room at once for the whole path, which the folders on the way fill.
  std::string at;
  at.reserve(root_.native().size() + relative.size() + 1);
  at = root_.native();
  std::string key;
  key.reserve(relative.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const bool last = i + 1 == parts.size();
    if (!key.empty()) key += '/';
    for (char c : part) key += lower(c);
    if (!last) {
      if (const auto known = known_->folders.find(key); known != known_->folders.end()) {
        at = known->second;
        continue;
      }
    }
    std::string_view name = part;
    for (const auto& canonical : canonicalNames())
      if (sameName(canonical, part)) name = canonical;
    std::string candidate = joined(at, name);
    const std::string lowered(std::string_view(key).substr(key.size() - part.size()));
    // A file at the end is looked for by opening it when opened is given
    // (the descriptor goes there); anything else by its status.
    struct stat st {};
    int fd = -1;
    const auto look = [&](const std::string& path) {
      if (last && opened) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno == ENOENT || errno == ENOTDIR) return fd >= 0;
      }
      return ::stat(path.c_str(), &st) == 0;
    };
    struct stat folder {};
    bool folderThere = false, folderSeen = false, decided = false, found = false;
    if (last && opened) {
      // A name missing from a settled listing of a folder that has not
      // changed since is missing in every spelling: the folder's status
      // tells, without looking for the name itself.
      if (const auto listing = known_->listings.find(at); listing != known_->listings.end() &&
                                                          listing->second.settled &&
                                                          !listing->second.names.contains(lowered)) {
        folderSeen = true;
        folderThere = ::stat(at.c_str(), &folder) == 0;
        decided = !folderThere || (listing->second.changed.tv_sec == folder.st_mtim.tv_sec &&
                                   listing->second.changed.tv_nsec == folder.st_mtim.tv_nsec);
        // A listing the folder has changed since tells nothing more: it is
        // read again when a name is next missing there.
        if (!decided) known_->listings.erase(listing);
      }
    }
    if (!decided) found = look(candidate);
    if (!decided && !found && (folderSeen ? folderThere : ::stat(at.c_str(), &folder) == 0)) {
      // Another spelling of the name, from the folder's listing as it stands.
      const auto known = known_->listings.find(at);
      const bool current = known != known_->listings.end() && known->second.settled &&
                           known->second.changed.tv_sec == folder.st_mtim.tv_sec &&
                           known->second.changed.tv_nsec == folder.st_mtim.tv_nsec;
      struct timespec now {};
      ::clock_gettime(CLOCK_REALTIME, &now);
      const long long sinceChange =
          (now.tv_sec - folder.st_mtim.tv_sec) * 1000LL + (now.tv_nsec - folder.st_mtim.tv_nsec) / 1000000;
      if (!current && sinceChange <= kBusyFolderMs &&
          std::count_if(name.begin(), name.end(), isLetter) <= kMaxLettersLookedFor) {
        // A folder being written to: its listing would be out of date at
        // once, and the name has few enough spellings to look for each.
        eachOtherSpelling(name, [&](const std::string& spelled) {
          std::string other = joined(at, spelled);
          found = look(other);
          if (found) candidate = std::move(other);
          return !found;
        });
      } else {
        Known::Listing& listing = known == known_->listings.end() ? known_->listings[at] : known->second;
        if (!current) {
          listing.names.clear();
          std::error_code ec;
          for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(at), ec)) {
            const std::string existing = entry.path().filename().string();
            std::string existingLowered;
            for (char c : existing) existingLowered += lower(c);
            listing.names.emplace(std::move(existingLowered), existing);
          }
          listing.changed = folder.st_mtim;
          // Change times are kept in coarse steps: a listing read within a
          // step of the last change could miss a change in that same step.
          listing.settled = sinceChange > kSettledMs;
        }
        if (const auto other = listing.names.find(lowered); other != listing.names.end()) {
          candidate = joined(at, other->second);
          found = look(candidate);
        }
      }
    }
    at = std::move(candidate);
    if (!last && found && S_ISDIR(st.st_mode)) known_->folders.emplace(key, at);
    if (last && opened) *opened = fd;
    if (last && foundAt)
      *foundAt = !found                          ? FileScope::Found::Nothing
                 : fd >= 0 || S_ISREG(st.st_mode) ? FileScope::Found::File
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
