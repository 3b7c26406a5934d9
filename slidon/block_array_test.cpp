#include "slidon/block_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Array = slidon::BlockArray<std::uint64_t>;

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

}  // namespace
