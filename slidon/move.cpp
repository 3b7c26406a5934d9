#include "slidon/move.h"

#include <array>

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Direction direction) {
  static constexpr std::array<const char*, 5> names = {"Up", "Down", "Left", "Right", "Init"};
  formatting::variant(out, names[static_cast<std::size_t>(direction)]);
}

Ancestry Ancestry::of_child(const Move& node) {
  const std::span<const std::uint32_t> own = node.board.numbers();
  Ancestry ancestry;
  ancestry.width_ = step_words + own.size();
  ancestry.words_.reserve(node.parent.words_.size() + ancestry.width_);
  ancestry.words_.assign(node.parent.words_.begin(), node.parent.words_.end());
  ancestry.words_.insert(ancestry.words_.end(),
                         {Board::encode(node.blank_cell), Board::encode(node.moved_cell),
                          static_cast<std::uint32_t>(node.direction), node.depth, node.estimate});
  ancestry.words_.insert(ancestry.words_.end(), own.begin(), own.end());
  return ancestry;
}

Step Ancestry::step(std::size_t k) const {
  const std::uint32_t* record = words_.data() + k * width_;
  return {Board::decode(record[0]), Board::decode(record[1]), static_cast<Direction>(record[2]),
          record[3], record[4]};
}

Move Move::root(const Board& start) {
  Move root;
  root.estimate = heuristic(start);
  root.board = start;
  return root;
}

}  // namespace slidon
