#include "slidon/move.h"

#include <algorithm>
#include <cassert>

namespace slidon {

Move Move::root(std::uint32_t estimate) {
  Move node;
  node.score_ = estimate;
  return node;
}

std::uint64_t* Move::new_block(std::uint32_t depth) {
  auto* block = new std::uint64_t[1 + words_for(depth)]();
  block[0] = depth;
  return block;
}

Move Move::child_in_block(Direction direction, std::uint32_t estimate) const {
  const std::uint32_t depth = this->depth();
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  assert(direction != Direction::Init && depth + 1 > inline_moves);
  const auto move = static_cast<std::uint64_t>(direction);
  Move child;
  child.score_ = depth + 1 + estimate;
  std::uint64_t* block = new_block(depth + 1);
  for (std::size_t w = 0; w < words_for(depth); ++w) {
    block[1 + w] = word(w);
  }
  block[1 + depth / moves_per_word] |= move << (depth % moves_per_word * bits_per_move);
  child.head_ = in_block;
  set_block(child.words_, block);
  return child;
}

std::uint64_t* Move::copied(const std::uint64_t* block) {
  const auto depth = static_cast<std::uint32_t>(block[0]);
  std::uint64_t* copy = new_block(depth);
  std::copy_n(block + 1, words_for(depth), copy + 1);
  return copy;
}

Move& Move::operator=(const Move& other) {
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
}

Direction Move::direction() const {
  const std::uint32_t depth = this->depth();
  if (depth == 0) {
    return Direction::Init;
  }
  const std::uint32_t last = depth - 1;
  return static_cast<Direction>(
      (word(last / moves_per_word) >> (last % moves_per_word * bits_per_move)) & move_mask);
}

bool Move::same_blocks(const Move& a, const Move& b) {
  // The bits past the last move are 0 in both.
  const std::uint32_t depth = a.depth();
  return depth == b.depth() &&
         std::equal(a.block() + 1, a.block() + 1 + words_for(depth), b.block() + 1);
}

std::vector<Direction> Move::path() const {
  std::vector<Direction> directions;
  directions.reserve(depth());
  for_each_move([&](Direction direction) { directions.push_back(direction); });
  return directions;
}

}  // namespace slidon
