#include "slidon/move.h"

#include <cassert>
#include <cstring>

namespace slidon {

Move Move::root(std::uint32_t estimate) {
  Move node;
  node.score_ = estimate;
  return node;
}

std::uint8_t* Move::new_block(std::uint32_t depth) {
  auto* block = new std::uint8_t[block_header + bytes_for(depth)]();
  std::memcpy(block, &depth, sizeof depth);
  return block;
}

Move Move::child(Direction direction, std::uint32_t estimate) const {
  const std::uint32_t depth = this->depth();
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  assert(direction != Direction::Init);
  const auto bits = static_cast<std::uint8_t>(static_cast<unsigned>(direction)
                                              << (depth % moves_per_byte * bits_per_move));
  Move child;
  child.score_ = depth + 1 + estimate;
  if (depth + 1 <= inline_moves) {
    // The parent's moves are inline too, and the bits past them are 0.
    child.depth_ = static_cast<std::uint8_t>(depth + 1);
    child.data_ = data_;
    child.data_[depth / moves_per_byte] |= bits;
    return child;
  }
  std::uint8_t* block = new_block(depth + 1);
  std::memcpy(block + block_header, moves(), bytes_for(depth));
  block[block_header + depth / moves_per_byte] |= bits;
  child.depth_ = in_block;
  child.set_block(block);
  return child;
}

Move::Move(const Move& other) : score_(other.score_), depth_(other.depth_), data_(other.data_) {
  if (other.out_of_line()) {
    const std::uint32_t depth = other.depth();
    std::uint8_t* block = new_block(depth);
    std::memcpy(block + block_header, other.moves(), bytes_for(depth));
    set_block(block);
  }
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
  const unsigned packed = moves()[last / moves_per_byte];
  return static_cast<Direction>((packed >> (last % moves_per_byte * bits_per_move)) & move_mask);
}

std::vector<Direction> Move::path() const {
  std::vector<Direction> directions;
  directions.reserve(depth());
  for_each_move([&](Direction direction) { directions.push_back(direction); });
  return directions;
}

}  // namespace slidon
