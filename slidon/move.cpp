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
  set_block(child.words_,
            MoveBlock::extended(
                depth, [this](std::size_t w) { return word(w); }, direction, child.score_));
  return child;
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
  return MoveBlock::move_in(word(last / moves_per_word), last % moves_per_word);
}

std::vector<Direction> Move::path() const {
  std::vector<Direction> directions;
  directions.reserve(depth());
  for_each_move([&](Direction direction) { directions.push_back(direction); });
  return directions;
}

}  // namespace slidon
