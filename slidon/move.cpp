/*
 * Makes the nodes whose moves need a block, and reads moves back through `word`, which hides
 * whether they lie in the node or in its block.
 */
#include "slidon/move.h"

#include <cassert>

namespace slidon {

Move Move::root(std::uint32_t estimate) {
  Move node;
  node.score_ = estimate;
  return node;
}

Move Move::child_in_block(Direction direction, std::uint32_t estimate) const {
  const std::uint32_t depth = this->depth();
  assert(depth < UINT32_MAX && "a child's depth would wrap");
  assert(direction != Direction::Init && depth + 1 > inline_moves);
  Move child;
  child.score_ = depth + 1 + estimate;
  child.head_ = in_block;
  // For a parent of 76 moves, the new one goes to word 2, place 12, of the child's block.
  set_block(child.words_,
            MoveBlock::extended(
                depth, [this](std::size_t w) { return word(w); }, direction, child.score_));
  return child;
}

Move& Move::operator=(const Move& other) {
  // The copy is made before the old block is freed, so a failed allocation leaves this node
  // unchanged.
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
}

Direction Move::direction() const {
  return MoveBlock::last(depth(), [this](std::size_t w) { return word(w); });
}

std::vector<Direction> Move::path() const {
  return MoveBlock::path(depth(), [this](std::size_t w) { return word(w); });
}

}  // namespace slidon
