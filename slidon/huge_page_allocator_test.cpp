#include "slidon/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

TEST(HugePageAllocator, GivesWholeArraysLargeOnesAligned) {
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

// Memory that cannot be had goes to the installed new-handler first, as `operator new` does,
// and is tried again after it; only with no handler left is `std::bad_alloc` thrown.
int handler_calls = 0;
void uninstalling_handler() {
  ++handler_calls;
  std::set_new_handler(nullptr);
}

TEST(HugePageAllocator, CallsTheNewHandlerBeforeItThrows) {
  struct Case {
    const char* what;
    std::size_t count;
  };
  const Case cases[] = {
      {"more than half the address space", SIZE_MAX / 2},
      {"a mapping larger than any address space (2^60 bytes)", std::size_t{1} << 57},
  };
  slidon::HugePageAllocator<std::uint64_t> allocator;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler_calls = 0;
    const std::new_handler before = std::set_new_handler(uninstalling_handler);
    EXPECT_THROW((void)allocator.allocate(c.count), std::bad_alloc);
    std::set_new_handler(before);
    EXPECT_EQ(handler_calls, 1);
  }
}

}  // namespace
