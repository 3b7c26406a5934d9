#include "slidon/move.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace slidon {

// What lets a node be copied as bytes where its moves are inline.
static_assert(std::is_trivially_copyable_v<Step> && std::is_trivially_copyable_v<Cell> &&
              std::is_trivially_copyable_v<Direction>);

Move Move::root(std::uint32_t estimate) {
  Move node;
  node.step_.estimate = estimate;
  return node;
}

Move Move::child(const Step& step) const {
  const std::uint32_t depth = step_.depth;
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  assert(step.depth == depth + 1 && step.direction != Direction::Init);
  const auto bits = static_cast<std::uint8_t>(static_cast<unsigned>(step.direction)
                                              << (depth % moves_per_byte * bits_per_move));
  Move child;
  child.step_ = step;
  if (!child.out_of_line()) {
    // The parent's moves are inline too, and the bits past them are 0.
    child.data_ = data_;
    child.data_[depth / moves_per_byte] |= bits;
    return child;
  }
  std::uint8_t* block = new std::uint8_t[bytes_for(step.depth)]();
  std::memcpy(block, moves(), bytes_for(depth));
  block[depth / moves_per_byte] |= bits;
  child.set_block(block);
  return child;
}

Move::Move(const Move& other) : step_(other.step_), data_(other.data_) {
  if (other.out_of_line()) {
    std::uint8_t* block = new std::uint8_t[bytes_for(step_.depth)];
    std::memcpy(block, other.block(), bytes_for(step_.depth));
    set_block(block);
  }
}

Move& Move::operator=(const Move& other) {
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
}

std::vector<Direction> Move::path() const {
  std::vector<Direction> directions;
  directions.reserve(step_.depth);
  for_each_move([&](Direction direction) { directions.push_back(direction); });
  return directions;
}

}  // namespace slidon
