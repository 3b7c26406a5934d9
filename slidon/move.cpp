#include "slidon/move.h"

#include <cassert>
#include <cstring>
#include <new>
#include <type_traits>

namespace slidon {

// What lets a block be made and copied as bytes, and read in place.
static_assert(std::is_trivially_copyable_v<Step> && std::is_trivially_copyable_v<Cell> &&
              std::is_trivially_copyable_v<Direction>);
static_assert(alignof(Step) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

std::size_t Move::block_size(std::uint32_t depth) {
  return sizeof(Step) + (std::size_t{depth} + moves_per_byte - 1) / moves_per_byte;
}

Move Move::allocate(const Step& step) {
  Move node;
  const std::size_t size = block_size(step.depth);
  node.block_ = std::make_unique_for_overwrite<std::byte[]>(size);
  new (node.block_.get()) Step(step);
  std::memset(node.moves(), 0, size - sizeof(Step));
  return node;
}

Move Move::root(std::uint32_t estimate) {
  Step step;
  step.estimate = estimate;
  return allocate(step);
}

Move Move::child(const Step& step) const {
  const std::uint32_t depth = this->step().depth;
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  assert(step.depth == depth + 1 && step.direction != Direction::Init);
  Move child = allocate(step);
  std::memcpy(child.moves(), moves(), block_size(depth) - sizeof(Step));
  child.moves()[depth / moves_per_byte] |= static_cast<std::uint8_t>(
      static_cast<unsigned>(step.direction) << (depth % moves_per_byte * bits_per_move));
  return child;
}

Move::Move(const Move& other)
    : block_(std::make_unique_for_overwrite<std::byte[]>(block_size(other.step().depth))) {
  std::memcpy(block_.get(), other.block_.get(), block_size(other.step().depth));
}

Move& Move::operator=(const Move& other) {
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
}

std::vector<Direction> Move::path() const {
  std::vector<Direction> directions;
  directions.reserve(step().depth);
  for_each_move([&](Direction direction) { directions.push_back(direction); });
  return directions;
}

}  // namespace slidon
