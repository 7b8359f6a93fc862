#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "storage/cache_page.h"

namespace gallopex {
namespace {

// Pages over more than one block each hold their own bytes; the blocks go
// once every page is back, never while one is still held.
TEST(CachePage, PagesHoldTheirOwnBytesAndTheBlocksGoOnceAllAreBack) {
  CachePage::releaseBlocks();
  ASSERT_EQ(CachePage::blocksHeld(), 0u);
  std::optional<CachePage> held;
  {
    std::vector<CachePage> pages(700);
    for (std::size_t i = 0; i < pages.size(); ++i)
      std::memset(pages[i].data(), static_cast<int>(i % 251), CachePage::kBytes);
    EXPECT_EQ(CachePage::blocksHeld(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::vector<char> expected(CachePage::kBytes, static_cast<char>(i % 251));
      ASSERT_EQ(std::memcmp(pages[i].data(), expected.data(), CachePage::kBytes), 0) << i;
    }
    held.emplace(std::move(pages.back()));
  }
  CachePage::releaseBlocks();
  EXPECT_EQ(CachePage::blocksHeld(), 2u);
  const std::vector<char> expected(CachePage::kBytes, static_cast<char>(699 % 251));
  EXPECT_EQ(std::memcmp(held->data(), expected.data(), CachePage::kBytes), 0);
  held.reset();
  CachePage::releaseBlocks();
  EXPECT_EQ(CachePage::blocksHeld(), 0u);
}

}  // namespace
}  // namespace gallopex
