#pragma once

#include <cstddef>
#include <utility>

namespace gallopex {

// A page of the journal's caches. Pages are carved from blocks of 2 MB
// that the system may back with one large page each, and a page given
// back is taken again first: memory touched for the first time costs a
// fault for each of its small pages, which a run filling its caches
// would otherwise pay for every page it holds. Like the journal, the
// pages serve one thread.
class CachePage {
 public:
  static constexpr std::size_t kBytes = 4096;

  // A page whose bytes are any.
  CachePage();
  CachePage(CachePage&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)) {}
  CachePage& operator=(CachePage&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  CachePage(const CachePage&) = delete;
  CachePage& operator=(const CachePage&) = delete;
  ~CachePage();

  char* data() { return bytes_; }
  const char* data() const { return bytes_; }
  static constexpr std::size_t size() { return kBytes; }

  // Gives the blocks back to the system, once every page is back.
  static void releaseBlocks();
  // Blocks held now.
  static std::size_t blocksHeld();

 private:
  char* bytes_;
};

}  // namespace gallopex
