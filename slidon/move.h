// The search node: one position reached from the start board, the move that made it, and its
// own record of the moves that led to it from the root.
//
// A node owns its ancestry exclusively and shares nothing with other nodes. The ancestry is
// kept as one direction per move: each ancestor's board is the start board with the first
// moves replayed (`replay`), so no ancestor's board needs to be stored. A node is one block
// of memory holding its step, its board's row ends and cells, and its directions, so making
// or copying a node is one allocation, and moving it moves one pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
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

// Where a cell stands on a board; (-1, -1) for nowhere.
struct Position {
  std::ptrdiff_t row = -1;
  std::ptrdiff_t column = -1;
};

// The first hole in row-major order, or (-1, -1) when there is none.
Position find_hole(BoardView board);

// The position one cell from `from` in `direction`, which is not `Init`.
Position neighbour(Position from, Direction direction);

class Move {
 public:
  // A node made by `step`, whose board is `board` and whose moves from the root are `path`,
  // `step.depth` of them.
  Move(const Step& step, BoardView board, std::span<const Direction> path);
  // The root of a search from `start`.
  static Move root(BoardView start);
  // The child of this node made by `step` (one move deeper), whose board has this node's
  // shape and holds `cells`.
  Move child(const Step& step, std::span<const Cell> cells) const;

  Move(const Move& other);
  Move& operator=(const Move& other);
  Move(Move&&) noexcept = default;
  Move& operator=(Move&&) noexcept = default;
  ~Move() = default;

  const Step& step() const { return header().step; }
  BoardView board() const;
  // The directions of the moves from the root, first move first; one per level of depth.
  std::span<const Direction> path() const;

 private:
  // The start of the block; the row ends, the cells and the directions follow it.
  struct Header {
    Step step;
    std::uint32_t rows = 0;
    std::uint32_t cells = 0;
  };

  // A node of `step` with room for a board of `rows` rows and `cells` cells.
  static Move allocate(const Step& step, std::size_t rows, std::size_t cells);
  Move() = default;
  static std::size_t block_size(const Header& header);
  const Header& header() const { return *std::launder(reinterpret_cast<Header*>(block_.get())); }
  std::uint32_t* row_ends() const;
  Cell* cells() const;
  Direction* directions() const;

  std::unique_ptr<std::byte[]> block_;
};

// Makes one move on `board` as the search makes it: exchanges the first hole with its
// neighbour in `direction`, which lies on the board. Returns the cell that moved into the
// hole's place.
Cell play(Board& board, Direction direction);

// The boards that `path`, made by the search from `start`, passes through: the start board
// first, the board after the last move last.
std::vector<Board> replay(const Board& start, std::span<const Direction> path);

}  // namespace slidon
