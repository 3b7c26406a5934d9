// The board of a search node, rebuilt on a working copy of the start board by replaying the
// node's moves: one exchange a move, each taking the first hole in row-major order, as `play`
// does. The search keeps no boards in its nodes, only their moves, and learns a node's moved
// tile here too.
#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <vector>

#include "slidon/board.h"
#include "slidon/cell.h"
#include "slidon/direction.h"
#include "slidon/move.h"
#include "slidon/narrow_move.h"
#include "slidon/packed_key.h"

namespace slidon {

class Workbench {
 public:
  // A bench for nodes of a search from `start`, which outlives it.
  explicit Workbench(const Board& start);

  // The board of `node`, a node of the search from the start board, of either layout
  // (`Move`, `NarrowMove`). Valid until the next rebuild.
  template <class Node>
  BoardView rebuild(const Node& node);
  // Makes this bench's board that of `parent`, a bench of the same start board, with one move
  // more in `direction`, which keeps the first hole on the board: the child of the node last
  // rebuilt there, as rebuilding the child would make it.
  void follow(const Workbench& parent, Direction direction);
  // The first hole of the board last rebuilt, or (-1, -1) when it has none.
  Position hole() const { return hole_; }
  // The place of the first hole, which the board has.
  Place hole_place() const {
    assert(hole_.row >= 0);
    if (columns_ > 0) {
      return {hole_, static_cast<std::size_t>(hole_.row) * columns_ +
                         static_cast<std::size_t>(hole_.column)};
    }
    return {hole_, index_of(view(), hole_)};
  }
  // The place beside the first hole, which the board has, in `direction`; nothing when that
  // is off the board.
  std::optional<Place> beside_hole(Direction direction) const {
    const Position tile = neighbour(hole_, direction);
    if (columns_ > 0) {
      // Negative positions, as unsigned numbers, are past every row and column.
      const auto row = static_cast<std::size_t>(tile.row);
      const auto column = static_cast<std::size_t>(tile.column);
      if (row >= rows_ || column >= columns_) {
        return std::nullopt;
      }
      return Place{tile, row * columns_ + column};
    }
    if (!on_board(view(), tile)) {
      return std::nullopt;
    }
    return Place{tile, index_of(view(), tile)};
  }
  // The cell that the last move of the node last rebuilt slid into the hole's place: the
  // node's moved tile. The root's is the hole.
  Cell moved_cell() const { return moved_cell_; }
  // Packs into `key` the key of the board last rebuilt with the cells at indices `a` and `b`
  // exchanged; the board stays as it was.
  void exchanged_key(std::size_t a, std::size_t b, PackedKey& key);
  BoardView view() const { return {start_.row_ends(), cells_}; }

 private:
  // Plays the moves of `node` from the start board, on a rectangular board and on a ragged
  // one: they set the first hole and the moved tile.
  template <class Node>
  void replay_on_grid(const Node& node);
  template <class Node>
  void replay_ragged(const Node& node);
  // Exchanges the first hole, at index `at`, with the cell at index `to`; returns the index of
  // the first hole after.
  std::size_t exchange_hole(std::size_t at, std::size_t to);

  BoardView start_;
  std::vector<Cell> cells_;
  Position start_hole_;
  Position hole_;
  Cell moved_cell_;
  std::size_t columns_ = 0;     // of a rectangular board; 0 for a ragged one
  std::size_t rows_ = 0;        // of the board
  bool several_holes_ = false;  // whether the first hole can be another after a move
};

extern template BoardView Workbench::rebuild(const Move& node);
extern template BoardView Workbench::rebuild(const NarrowMove& node);

}  // namespace slidon
