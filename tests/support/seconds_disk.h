#pragma once
// A disk whose file system keeps file times in whole seconds: an image of
// ext2 with 128-byte inodes (as old disks were made), loop-mounted on a
// folder, unmounted and removed when it goes. Mounting needs root and
// mke2fs: mounted says whether it could be done here.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gallopex::testing {

// Runs a program with its output dropped; whether it ended well.
inline bool ranQuietly(std::initializer_list<std::string> command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct SecondsDisk {
  std::filesystem::path dir;
  std::filesystem::path image;
  bool mounted = false;
  explicit SecondsDisk(std::filesystem::path at) : dir(std::move(at)), image(dir.string() + ".img") {
    std::filesystem::create_directories(dir);
    const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool sized = fd >= 0 && ::ftruncate(fd, 8 << 20) == 0;
    if (fd >= 0) ::close(fd);
    mounted = sized && ::geteuid() == 0 &&
              ranQuietly({"mke2fs", "-q", "-t", "ext2", "-I", "128", "-F", image.string()}) &&
              ranQuietly({"mount", "-o", "loop", image.string(), dir.string()});
  }
  ~SecondsDisk() {
    if (mounted) ::umount(dir.c_str());
    std::filesystem::remove(image);
  }
  SecondsDisk(const SecondsDisk&) = delete;
  SecondsDisk& operator=(const SecondsDisk&) = delete;
};

}  // namespace gallopex::testing
