// The search node: one position reached from the start board, the move that made it, and its
// own record of the moves that led to it from the root.
//
// A node owns its ancestry exclusively and shares nothing with other nodes. The ancestry is
// kept as one direction per move: each ancestor's board is the start board with the first
// moves replayed (`replay`), so no ancestor's board needs to be stored. A node lives in one
// block of memory holding its board's row ends, its cells and its directions, so making or
// copying a node is one allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

class Move : public Step {
 public:
  // A node without a board or moves; the open list's tests use such nodes.
  Move() = default;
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

  BoardView board() const { return {row_ends(), cells()}; }
  // The directions of the moves from the root, first move first; one per level of depth.
  std::span<const Direction> path() const;

 private:
  // A block for a board of `rows` rows and `cells` cells and a path of `moves` directions.
  Move(const Step& step, std::uint32_t rows, std::uint32_t cells);
  std::size_t block_size() const;
  std::span<const std::uint32_t> row_ends() const;
  std::span<const Cell> cells() const;
  std::uint32_t* row_ends_data();
  Cell* cells_data();
  Direction* path_data();

  std::uint32_t rows_ = 0;
  std::uint32_t cells_ = 0;
  // The row ends, then the cells, then `depth` directions.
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
