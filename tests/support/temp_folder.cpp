/*
 * Gives each test fresh directories and a program folder of its own, and reads and writes files
 * whole. ProgramFixture takes a folder from freshDirectory, which sits under the parent of
 * GALLOPEX_HOME, then creates the folder tree there and copies time.dbf into it. Its destructor
 * removes that folder unless the fixture was handed one to keep.
 */
#include "support/temp_folder.h"

#include "build_paths.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gallopex::testing {

std::filesystem::path freshDirectory(std::string_view name) {
  // Shared by every call in the process, so each name gets its own number: with
  // GALLOPEX_HOME=/tmp/gallopex-test-42/Gallopex, the name "program" gives
  // /tmp/gallopex-test-42/fresh/program-1, then program-2.
  static std::atomic<int> counter{0};
  const char* home = std::getenv("GALLOPEX_HOME");
  const auto base = std::filesystem::path(home ? home : "/tmp").parent_path() / "fresh";
  const auto dir = base / (std::string(name) + "-" + std::to_string(++counter));
  // Clears anything left at that path so the directory starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size > 0) {
    // A file read whole at once: the tests compare whole databases.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (in.read(bytes.data(), size).gcount() == size && in.peek() == std::ifstream::traits_type::eof()) return bytes;
    // A short read, or bytes past the size first seen, sets the stream's fail state; clearing it
    // lets the copy below start again from the beginning.
    in.clear();
  }
  in.seekg(0);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> fileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& p : listFiles(dir)) names.push_back(p.filename().string());
  return names;
}

ProgramFixture::ProgramFixture(bool withTimeTable)
    : ctx(ProgramFolder(freshDirectory("program")), settings, ui) {
  ctx.folder.createFolderTree();
  if (withTimeTable)
    std::filesystem::copy_file(GALLOPEX_TIME_DBF, ctx.folder.root() / "time.dbf",
                               std::filesystem::copy_options::overwrite_existing);
}

ProgramFixture::ProgramFixture(const std::filesystem::path& kept)
    : ctx(ProgramFolder(kept), settings, ui), ownsFolder_(false) {}

ProgramFixture::~ProgramFixture() {
  // Removal errors are swallowed rather than thrown from a destructor.
  std::error_code ignored;
  if (ownsFolder_) std::filesystem::remove_all(root(), ignored);
}

}  // namespace gallopex::testing
