#include "intake/download_folder.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>

namespace gallopex {

namespace {

namespace fs = std::filesystem;

// The folders whose files the program deletes, moves or writes itself.
constexpr std::array<std::string_view, 7> kWorkingFolders = {"Work",   "Lzh",        "ReName",  "Temp",
                                                             "BackUp", "Err-BackUp", "DataBase"};

// The absolute path with links resolved as far as the folders exist.
fs::path realPath(const fs::path& p) {
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec);
  if (ec) absolute = p;
  fs::path real = fs::weakly_canonical(absolute, ec);
  if (ec) real = absolute.lexically_normal();
  // "a/b/" and "a/b" are one folder.
  if (!real.has_filename() && real.has_parent_path() && real != real.root_path()) real = real.parent_path();
  return real;
}

// The first component of p below base, or nothing when p is not inside
// base; "." when p is base itself.
std::optional<fs::path> firstBelow(const fs::path& p, const fs::path& base) {
  const fs::path rel = p.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return *rel.begin();
}

}  // namespace

fs::path settingFolderPath(std::string_view setting) {
  std::string s(setting);
  for (char& c : s)
    if (c == '\\') c = '/';
  return fs::path(s);
}

bool isRefusedDownloadFolder(const ProgramFolder& folder, std::string_view setting) {
  if (setting.empty()) return false;
  const fs::path download = realPath(settingFolderPath(setting));
  const fs::path root = realPath(folder.root());
  if (const auto first = firstBelow(download, root)) {
    if (*first == ".") return true;
    for (std::string_view name : kWorkingFolders)
      if (sameName(first->string(), name)) return true;
  }
  // A working folder that is a link to a folder elsewhere.
  for (std::string_view name : kWorkingFolders)
    if (firstBelow(download, realPath(folder.resolve(name)))) return true;
  return false;
}

bool acceptDownloadFolder(const AppContext& ctx, std::string_view setting) {
  if (!isRefusedDownloadFolder(ctx.folder, setting)) return true;
  ctx.ui.message({"ﾀﾞｳﾝﾛｰﾄﾞﾌｫﾙﾀﾞに　" + std::string(setting) +
                      "　は使用できません。Gallopexのﾌｫﾙﾀﾞとその作業ﾌｫﾙﾀﾞ（Work、Lzh、ReName、Temp、BackUp、"
                      "Err-BackUp、DataBase）の外のﾌｫﾙﾀﾞを設定してください。",
                  "設定ｴﾗｰ", MessageIcon::Exclamation, MessageButtons::Ok, 1});
  return false;
}

}  // namespace gallopex
