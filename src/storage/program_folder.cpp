#include "storage/program_folder.h"

#include <algorithm>
#include <cstdlib>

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

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

ProgramFolder::ProgramFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ProgramFolder::defaultRoot() {
  if (const char* home = std::getenv("GALLOPEX_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "Gallopex";
  const char* user = std::getenv("HOME");
  return std::filesystem::path(user ? user : ".") / ".local" / "share" / "Gallopex";
}

std::filesystem::path ProgramFolder::resolve(std::string_view relative) const {
  std::filesystem::path at = root_;
  for (std::string_view part : components(relative)) {
    std::string name(part);
    for (const auto& canonical : canonicalNames())
      if (sameName(canonical, part)) name = canonical;
    std::error_code ec;
    if (!std::filesystem::exists(at / name, ec)) {
      for (const auto& entry : std::filesystem::directory_iterator(at, ec)) {
        const std::string existing = entry.path().filename().string();
        if (sameName(existing, part)) {
          name = existing;
          break;
        }
      }
    }
    at /= name;
  }
  return at;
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
