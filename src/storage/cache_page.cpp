#include "storage/cache_page.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <vector>

namespace gallopex {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
constexpr std::size_t kPagesPerBlock = kBlockBytes / CachePage::kBytes;

struct Arena {
  std::vector<void*> blocks;
  std::vector<char*> free;  // pages to be taken, the last first
  std::size_t out = 0;      // pages taken and not given back
};

Arena& arena() {
  static Arena a;
  return a;
}

// A block on a boundary of its own size, so that it can be one large page.
void* mapBlock() {
  void* at = ::mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(at);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(std::uintptr_t{kBlockBytes} - 1);
  if (aligned > start) ::munmap(at, aligned - start);
  ::munmap(reinterpret_cast<void*>(aligned + kBlockBytes), start + kBlockBytes - aligned);
  void* block = reinterpret_cast<void*>(aligned);
  // Only a hint: without large pages the block is faulted a page at a time.
  ::madvise(block, kBlockBytes, MADV_HUGEPAGE);
  return block;
}

char* take() {
  Arena& a = arena();
  if (a.free.empty()) {
    a.free.reserve((a.blocks.size() + 1) * kPagesPerBlock);
    a.blocks.reserve(a.blocks.size() + 1);
    char* block = static_cast<char*>(mapBlock());
    a.blocks.push_back(block);
    for (std::size_t i = kPagesPerBlock; i-- > 0;) a.free.push_back(block + i * CachePage::kBytes);
  }
  char* page = a.free.back();
  a.free.pop_back();
  ++a.out;
  return page;
}

}  // namespace

CachePage::CachePage() : bytes_(take()) {}

CachePage::~CachePage() {
  if (!bytes_) return;
  Arena& a = arena();
  // Room for every page of the blocks was made when they were mapped.
  a.free.push_back(bytes_);
  --a.out;
}

void CachePage::releaseBlocks() {
  Arena& a = arena();
  if (a.out != 0) return;
  for (void* block : a.blocks) ::munmap(block, kBlockBytes);
  std::vector<void*>().swap(a.blocks);
  std::vector<char*>().swap(a.free);
}

std::size_t CachePage::blocksHeld() { return arena().blocks.size(); }

}  // namespace gallopex
