#pragma once
// A write of a file written whole (settings, exports, prints, copies, the
// base-time table) cut off by a kill, as a crash or the user's kill would
// cut it: the write runs in a forked child, which SIGKILL ends the moment
// its temporary file is whole and named, just before its rename, and what
// it leaves is compared with the names that must stay.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "storage/replacing_file.h"
#include "support/temp_folder.h"

namespace gallopex::testing {

// Runs write in a forked child that is killed just before it renames a
// file of folder into place (any folder when folder is empty); true when
// it ended so.
inline bool killedJustBeforeRename(const std::function<void()>& write, const std::filesystem::path& folder = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    setBeforeReplaceHook([folder](const std::filesystem::path& temporary) {
      std::error_code ec;
      if (folder.empty() || std::filesystem::equivalent(temporary.parent_path(), folder, ec)) ::kill(::getpid(), SIGKILL);
    });
    write();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The names of the regular files in dir that kept does not hold.
inline std::vector<std::string> namesBesides(const std::filesystem::path& dir, const std::vector<std::string>& kept) {
  std::vector<std::string> others;
  for (const std::string& name : fileNames(dir))
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) others.push_back(name);
  return others;
}

}  // namespace gallopex::testing
