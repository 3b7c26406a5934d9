#include "slidon/block_array.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using Array = slidon::BlockArray<std::uint64_t>;

// The standard allocator, counting the blocks it gives and takes back.
struct CountingAllocator {
  using value_type = std::uint64_t;
  static inline std::size_t allocations = 0;
  static inline std::size_t deallocations = 0;
  std::uint64_t* allocate(std::size_t count) {
    ++allocations;
    return std::allocator<std::uint64_t>().allocate(count);
  }
  void deallocate(std::uint64_t* block, std::size_t count) {
    ++deallocations;
    std::allocator<std::uint64_t>().deallocate(block, count);
  }
};

TEST(BlockArray, FirstBlockStartsSmallAndIsThenWhole) {
  Array array;
  array.push_back(7);
  EXPECT_EQ(array.capacity(), Array::first_capacity);
  EXPECT_LE(array.capacity() * sizeof(std::uint64_t), std::size_t{32} << 10);
  // At the limit of the small block and one past it, then of the whole one.
  while (array.size() < Array::first_capacity) {
    array.push_back(7 + array.size());
  }
  EXPECT_EQ(array.capacity(), Array::first_capacity);
  array.push_back(7 + array.size());
  EXPECT_EQ(array.capacity(), Array::per_block);
  while (array.size() < Array::per_block) {
    array.push_back(7 + array.size());
  }
  EXPECT_EQ(array.capacity(), Array::per_block);
  array.push_back(7 + array.size());
  EXPECT_EQ(array.capacity(), 2 * Array::per_block);
  // No element was lost or changed by the move of the first block.
  for (std::size_t i = 0; i < array.size(); ++i) {
    ASSERT_EQ(array[i], 7 + i) << i;
  }
  EXPECT_EQ(array.first_block()[Array::per_block - 1], 7 + Array::per_block - 1);
}

TEST(BlockArray, GivesBackTheBlocksPastTheFirst) {
  Array array;
  for (std::size_t i = 0; i < 3 * Array::per_block; ++i) {
    array.push_back(i);
  }
  EXPECT_EQ(array.capacity(), 3 * Array::per_block);
  while (array.size() > 1) {
    array.pop_back();
  }
  EXPECT_EQ(array.capacity(), Array::per_block);  // the first block stays whole
  EXPECT_EQ(array[0], 0U);
}

TEST(BlockArray, GivesABlockBackAtHalfABlockToSpare) {
  // Pushing and popping across a block's edge, as the open list does when its size wavers
  // there, asks for no block and gives none back; a block goes once the elements have left
  // half the block before it free.
  using Counted = slidon::BlockArray<std::uint64_t, CountingAllocator>;
  constexpr std::size_t per_block = Counted::per_block;
  Counted array;
  while (array.size() < 2 * per_block) {
    array.push_back(array.size());
  }
  CountingAllocator::allocations = 0;
  CountingAllocator::deallocations = 0;
  for (int round = 0; round < 100; ++round) {
    array.push_back(array.size());  // the first element of the third block
    array.pop_back();
  }
  EXPECT_EQ(CountingAllocator::allocations, 1U);
  EXPECT_EQ(CountingAllocator::deallocations, 0U);
  EXPECT_EQ(array.capacity(), 3 * per_block);
  // At half a block to spare and one element past it.
  while (array.size() > per_block + per_block / 2) {
    array.pop_back();
  }
  EXPECT_EQ(CountingAllocator::deallocations, 0U);
  EXPECT_EQ(array.capacity(), 3 * per_block);
  array.pop_back();
  EXPECT_EQ(CountingAllocator::deallocations, 1U);
  EXPECT_EQ(array.capacity(), 2 * per_block);
  EXPECT_EQ(array.back(), per_block + per_block / 2 - 2);
}

}  // namespace
