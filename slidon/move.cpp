#include "slidon/move.h"

#include <array>

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Direction direction) {
  static constexpr std::array<const char*, 5> names = {"Up", "Down", "Left", "Right", "Init"};
  formatting::variant(out, names[static_cast<std::size_t>(direction)]);
}

Ancestry Ancestry::of_child(const Move& node) {
  const std::span<const Cell> own = node.board.cells();
  Ancestry ancestry;
  ancestry.cells_per_board_ = own.size();
  ancestry.steps_.reserve(node.parent.steps_.size() + 1);
  ancestry.steps_ = node.parent.steps_;
  ancestry.steps_.push_back(node);
  ancestry.cells_.reserve(node.parent.cells_.size() + own.size());
  ancestry.cells_ = node.parent.cells_;
  ancestry.cells_.insert(ancestry.cells_.end(), own.begin(), own.end());
  return ancestry;
}

std::span<const Cell> Ancestry::cells(std::size_t k) const {
  return std::span<const Cell>(cells_).subspan(k * cells_per_board_, cells_per_board_);
}

Move Move::root(const Board& start) {
  Move root;
  root.estimate = heuristic(start);
  root.board = start;
  return root;
}

Board Move::ancestor_board(std::size_t k) const {
  Board result = board;
  const std::span<const Cell> cells = parent.cells(k);
  std::size_t next = 0;
  for (std::size_t i = 0; i < result.row_count(); ++i) {
    for (std::size_t j = 0; j < result.row_length(i); ++j) {
      result.at(i, j) = cells[next++];
    }
  }
  return result;
}

}  // namespace slidon
