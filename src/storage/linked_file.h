#pragma once
// The file a name leads to through its symbolic links, for the writers that
// keep a link as it is and replace or lock the file it names.

#include <filesystem>

namespace gallopex {

// The file that name leads to through its symbolic links; a link that
// names no file leads to the file it names. A link that cannot be read, or
// a loop of links, is raised as a creation error of name.
std::filesystem::path linkedFile(const std::filesystem::path& name);

}  // namespace gallopex
