/*
 * Makes the narrow nodes that need a block, because of their depth or their score, and reads moves
 * back from either place.
 */
#include "slidon/narrow_move.h"

#include <algorithm>
#include <cassert>

namespace slidon {

NarrowMove NarrowMove::root(std::uint32_t estimate) {
  NarrowMove node;
  // Even at depth 0 such an estimate overflows the score field, so the root gets a block of one
  // word, with no moves.
  if (estimate >= saturated) {
    node.head_ = saturated | in_block << depth_shift;
    set_block(node.words_.data(), MoveBlock::make(0, estimate));
  } else {
    node.head_ = estimate;
  }
  return node;
}

NarrowMove NarrowMove::child_in_block(Direction direction, std::uint32_t estimate) const {
  const std::uint32_t depth = this->depth();
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  const std::uint32_t score = depth + 1 + estimate;
  NarrowMove child;
  // The field is capped while the block keeps the full score: 70000 gives 65535 here and 70000
  // there.
  child.head_ = std::min(score, saturated) | in_block << depth_shift;
  set_block(child.words_.data(),
            MoveBlock::extended(
                depth, [this](std::size_t w) { return word(w); }, direction, score));
  return child;
}

NarrowMove& NarrowMove::operator=(const NarrowMove& other) {
  // As the copy comes first, running out of memory leaves this node as it was.
  if (this != &other) {
    *this = NarrowMove(other);
  }
  return *this;
}

Direction NarrowMove::direction() const {
  return MoveBlock::last(depth(), [this](std::size_t w) { return word(w); });
}

std::vector<Direction> NarrowMove::path() const {
  return MoveBlock::path(depth(), [this](std::size_t w) { return word(w); });
}

}  // namespace slidon
