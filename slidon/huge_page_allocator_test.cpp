#include "slidon/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(HugePageAllocator, GivesWholeArraysLargeOnesAlignedToAHugePage) {
  constexpr std::size_t huge_page = std::size_t{2} << 20;
  slidon::HugePageAllocator<std::uint32_t> allocator;
  for (const std::size_t bytes :
       {std::size_t{4}, huge_page - 4, huge_page, huge_page + 4, 3 * huge_page + 4000}) {
    SCOPED_TRACE(bytes);
    const std::size_t count = bytes / sizeof(std::uint32_t);
    std::uint32_t* array = allocator.allocate(count);
    if (bytes >= huge_page) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % huge_page, 0U);
    }
    // Every element can be written and read back, the first and the last included.
    for (std::size_t i = 0; i < count; ++i) {
      array[i] = static_cast<std::uint32_t>(i * 2654435761U);
    }
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(array[i], static_cast<std::uint32_t>(i * 2654435761U)) << i;
    }
    allocator.deallocate(array, count);
  }
}

TEST(HugePageAllocator, ServesAGrowingVector) {
  std::vector<std::uint64_t, slidon::HugePageAllocator<std::uint64_t>> values;
  for (std::uint64_t v = 0; v < 1'000'000; ++v) {
    values.push_back(v * v);
  }
  for (std::uint64_t v = 0; v < values.size(); v += 9973) {
    ASSERT_EQ(values[v], v * v);
  }
}

}  // namespace
