// The search node: one position reached from the start board, the move that made it, and a
// private copy of the whole chain of nodes it came from.
//
// A node owns its ancestry exclusively: nothing is shared between nodes, and a node at depth
// d holds d + 1 boards of its own. The ancestry is kept flat (one array of steps and one array
// of all their cells) so that copying it is two allocations and one pass, not one allocation
// per ancestor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "slidon/board.h"
#include "slidon/cell.h"

namespace slidon {

// The direction in which the hole moved; `Init` marks the root.
enum class Direction : std::uint8_t { Up, Down, Left, Right, Init };

// "Up", "Down", "Left", "Right" or "Init".
void debug(std::string& out, Direction direction);

// Everything of a node but its board and its ancestry.
struct Step {
  Cell blank_cell;   // what stood at the hole's place before the move (the hole)
  Cell moved_cell;   // the tile that the move slid into the hole's former place
  Direction direction = Direction::Init;
  std::uint32_t depth = 0;     // moves from the root
  std::uint32_t estimate = 0;  // heuristic of the board, fixed when the node is made

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const { return depth + estimate; }

  friend bool operator==(const Step&, const Step&) = default;
};

struct Move;

// A private copy of a node's ancestors, the root first and the parent last. All their boards
// have the shape of the node's own board, since moves only exchange cells.
class Ancestry {
 public:
  // The ancestry of a child of `node`: a copy of the node's ancestry with the node appended.
  static Ancestry of_child(const Move& node);

  std::size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  // The ancestor `k` generations back from the root (0 is the root).
  const Step& step(std::size_t k) const { return steps_[k]; }
  // The cells of that ancestor's board, row by row.
  std::span<const Cell> cells(std::size_t k) const;

 private:
  std::vector<Step> steps_;
  std::vector<Cell> cells_;  // each ancestor's cells in turn
  std::size_t cells_per_board_ = 0;
};

struct Move : Step {
  Board board;      // the position after the move
  Ancestry parent;  // empty at the root

  // The root of a search from `start`.
  static Move root(const Board& start);

  // The board of the ancestor `k` generations back from the root, with this node's shape.
  Board ancestor_board(std::size_t k) const;
};

}  // namespace slidon
