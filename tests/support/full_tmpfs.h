#pragma once
// A full disk of its own: a small tmpfs (64 KB) mounted on a folder, which
// fill() fills to the last block; unmounted when it goes. Mounting needs
// root: mounted says whether it could be done here.

#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace gallopex::testing {

struct FullTmpfs {
  std::filesystem::path dir;
  bool mounted = false;
  explicit FullTmpfs(std::filesystem::path at) : dir(std::move(at)) {
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullTmpfs() {
    if (mounted) ::umount(dir.c_str());
  }
  FullTmpfs(const FullTmpfs&) = delete;
  FullTmpfs& operator=(const FullTmpfs&) = delete;
  // Fills it with the file "filler".
  void fill() const {
    FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    const std::string block(4096, 'x');
    while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    if (f) std::fclose(f);
  }
  void free() const { std::filesystem::remove(dir / "filler"); }
};

}  // namespace gallopex::testing
