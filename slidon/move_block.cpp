/*
 * Allocates, copies and compares blocks, whose length follows from the depth in their first word.
 */
#include "slidon/move_block.h"

#include <algorithm>

namespace slidon {

std::uint64_t* MoveBlock::make(std::uint32_t depth, std::uint32_t score) {
  // Zeroed because `extended` only ORs the new move in: after 64 moves it starts a word nothing
  // else has written.
  auto* block = new std::uint64_t[1 + words_for(depth)]();
  block[0] = std::uint64_t{depth} | std::uint64_t{score} << 32;
  return block;
}

std::uint64_t* MoveBlock::copied(const std::uint64_t* block) {
  const std::size_t words = 1 + words_for(depth(block));
  auto* copy = new std::uint64_t[words];
  std::copy_n(block, words, copy);
  return copy;
}

bool MoveBlock::same(const std::uint64_t* a, const std::uint64_t* b) {
  // The bits past the last move are 0 in both.
  return a[0] == b[0] && std::equal(a + 1, a + 1 + words_for(depth(a)), b + 1);
}

}  // namespace slidon
