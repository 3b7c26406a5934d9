// The search node: one position reached from the start board, the move that made it, and a
// private copy of the whole chain of nodes it came from.
//
// A node owns its ancestry exclusively: nothing is shared between nodes, and a node at depth
// d holds d + 1 boards of its own. The ancestry is one flat block of words, a record per
// ancestor, so copying it is one allocation and one pass rather than one per ancestor.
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
  Cell blank_cell;  // what stood at the hole's place before the move (the hole)
  Cell moved_cell;  // the tile that the move slid into the hole's former place
  Direction direction = Direction::Init;
  std::uint32_t depth = 0;     // moves from the root
  std::uint32_t estimate = 0;  // heuristic of the board, fixed when the node is made

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const { return depth + estimate; }

  friend bool operator==(const Step&, const Step&) = default;
};

struct Move;

// A private copy of a node's ancestors, the root first and the parent last. All their boards
// have the shape of the node's own board, since moves only exchange cells, so an ancestor is
// kept as its step and its cells' numbers.
class Ancestry {
 public:
  // The ancestry of a child of `node`: a copy of the node's ancestry with the node appended.
  static Ancestry of_child(const Move& node);

  std::size_t size() const { return width_ == 0 ? 0 : words_.size() / width_; }
  bool empty() const { return words_.empty(); }
  // The ancestor k generations after the root (0 is the root).
  Step step(std::size_t k) const;
  // The numbers of that ancestor's cells, row by row; 0 is the hole.
  std::span<const std::uint32_t> numbers(std::size_t k) const {
    return std::span<const std::uint32_t>(words_).subspan(k * width_ + step_words,
                                                          width_ - step_words);
  }

 private:
  // A record: blank cell, moved cell, direction, depth, estimate, then the cells.
  static constexpr std::size_t step_words = 5;

  std::size_t width_ = 0;  // words per record
  std::vector<std::uint32_t> words_;
};

struct Move : Step {
  Board board;      // the position after the move
  Ancestry parent;  // empty at the root

  // The root of a search from `start`.
  static Move root(const Board& start);

  // The board of the ancestor k generations after the root.
  Board ancestor_board(std::size_t k) const { return board.with_numbers(parent.numbers(k)); }
};

}  // namespace slidon
