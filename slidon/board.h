// The puzzle board: rows of cells, top row first, each row left to right. The board enforces
// no shape: rows may differ in length, numbers may repeat, and there may be any number of
// holes.
//
// A board keeps its cells row by row in one array, and where each row ends in another.
// `BoardView` reads a board without owning it; the search rebuilds each node's board on one
// working copy of the start board (`Workbench`) and reads it through a view.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "slidon/cell.h"
#include "slidon/direction.h"
#include "slidon/packed_key.h"

namespace slidon {

// A board's rows, read in place. A view owns nothing: it never outlives the board or the
// workbench whose cells it reads.
class BoardView {
 public:
  BoardView() = default;
  // Row i holds the cells from row_ends[i - 1] (0 for the first row) up to row_ends[i].
  BoardView(std::span<const std::uint32_t> row_ends, std::span<const Cell> cells)
      : row_ends_(row_ends), cells_(cells) {}

  std::size_t row_count() const { return row_ends_.size(); }
  std::span<const Cell> row(std::size_t i) const {
    return cells_.subspan(index(i, 0), row_ends_[i] - index(i, 0));
  }
  // Where the cell at row i, column j stands among all the cells, row by row.
  std::size_t index(std::size_t i, std::size_t j) const {
    return (i == 0 ? 0 : row_ends_[i - 1]) + j;
  }
  // Every cell, row by row.
  std::span<const Cell> cells() const { return cells_; }
  std::span<const std::uint32_t> row_ends() const { return row_ends_; }

 private:
  std::span<const std::uint32_t> row_ends_;
  std::span<const Cell> cells_;
};

class Board {
 public:
  // A board without rows.
  Board() = default;
  // The board whose row i ends before cell row_ends[i]; the last row end is cells.size().
  Board(std::vector<std::uint32_t> row_ends, std::vector<Cell> cells)
      : row_ends_(std::move(row_ends)), cells_(std::move(cells)) {
    assert(row_ends_.empty() ? cells_.empty() : row_ends_.back() == cells_.size());
  }
  // A copy of the board that `view` reads.
  explicit Board(BoardView view)
      : Board({view.row_ends().begin(), view.row_ends().end()},
              {view.cells().begin(), view.cells().end()}) {}

  // A board reads as its view wherever one is asked for.
  operator BoardView() const { return {row_ends_, cells_}; }  // NOLINT(google-explicit-constructor)

  std::size_t row_count() const { return row_ends_.size(); }
  std::span<const Cell> row(std::size_t i) const { return BoardView(*this).row(i); }
  // The cell at row i, column j, which lies inside row i.
  Cell at(std::size_t i, std::size_t j) const { return cells_[index(i, j)]; }
  // Exchanges the cells at (i1, j1) and (i2, j2).
  void exchange(std::size_t i1, std::size_t j1, std::size_t i2, std::size_t j2) {
    std::swap(cells_[index(i1, j1)], cells_[index(i2, j2)]);
  }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::size_t index(std::size_t i, std::size_t j) const {
    assert(i < row_count() && j < row(i).size());
    return BoardView(*this).index(i, j);
  }

  std::vector<std::uint32_t> row_ends_;
  std::vector<Cell> cells_;
};

// Prints the board, one line a row: "|", then each cell right-aligned in 5 characters
// ("empty" for the hole) followed by "|".
void draw(BoardView board);

// Appends the line that `draw` prints for `row`.
void draw_row(std::string& out, std::span<const Cell> row);

// The distance estimate: the sum over all cells, the hole counted as the number
// (first row's length × row count), of the Manhattan distance to the cell's goal position,
// goal column (v − 1) mod rows and goal row (v − 1) div first row's length. 0 marks the
// solved board. A board without rows, or with an empty first row and some cell, is fatal.
std::uint32_t heuristic(BoardView board);

// The share in the estimate of `cell` standing at row i, column j of a board of this shape
// (one that `heuristic` accepts). The shares add up, wrapping, to the estimate, so exchanging
// two cells changes the estimate by the change of their two shares.
inline std::uint32_t distance_to_goal(BoardView board, Cell cell, std::size_t i, std::size_t j) {
  // All arithmetic is on 32 bits, wrapping: positions and numbers beyond that range give a
  // defined, if meaningless, estimate. |a - b| takes a and b as signed 32-bit values.
  auto distance = [](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t difference = a - b;
    return static_cast<std::int32_t>(difference) < 0 ? 0U - difference : difference;
  };
  const auto rows = static_cast<std::uint32_t>(board.row_count());
  const auto columns = static_cast<std::uint32_t>(board.row(0).size());
  const std::uint32_t v = cell.empty() ? columns * rows : cell.number();
  const std::uint32_t goal_column = (v - 1) % rows;
  const std::uint32_t goal_row = (v - 1) / columns;
  return distance(goal_column, static_cast<std::uint32_t>(j)) +
         distance(goal_row, static_cast<std::uint32_t>(i));
}

// Where a cell stands on a board; (-1, -1) for nowhere.
struct Position {
  std::ptrdiff_t row = -1;
  std::ptrdiff_t column = -1;
};

// A place on a board: its position, and its index among all the cells.
struct Place {
  Position at;
  std::size_t index = 0;
};

// The index of the cell at `at`, which lies on the board, among all its cells.
inline std::size_t index_of(BoardView board, Position at) {
  return board.index(static_cast<std::size_t>(at.row), static_cast<std::size_t>(at.column));
}

// The first hole in row-major order, or (-1, -1) when there is none.
Position find_hole(BoardView board);

// The position one cell from `from` in `direction`, which is not `Init`.
inline Position neighbour(Position from, Direction direction) {
  switch (direction) {
    case Direction::Up:
      return {from.row - 1, from.column};
    case Direction::Down:
      return {from.row + 1, from.column};
    case Direction::Left:
      return {from.row, from.column - 1};
    case Direction::Right:
      return {from.row, from.column + 1};
    case Direction::Init:
      break;
  }
  return from;
}

// Whether `at` lies on the board: within the row count, within the first row's length, and
// within its own row, which may be shorter on a ragged board.
inline bool on_board(BoardView board, Position at) {
  if (at.row < 0 || at.column < 0) {
    return false;
  }
  const auto r = static_cast<std::size_t>(at.row);
  const auto c = static_cast<std::size_t>(at.column);
  return r < board.row_count() && c < board.row(0).size() && c < board.row(r).size();
}

// Makes one move on `board` as the search makes it: exchanges the first hole with its
// neighbour in `direction`, which lies on the board. Returns the cell that moved into the
// hole's place.
Cell play(Board& board, Direction direction);

// The board's key: each cell's number in decimal, or "v" for the hole, without separators.
std::string hash(BoardView board);
// The board's key packed (see `PackedKey`), into `key`, which is cleared first; reusing one
// key saves an allocation.
void pack_key(BoardView board, PackedKey& key);
// Where each cell's characters start in the board's key, into `starts`, one a cell.
void key_starts(BoardView board, std::span<std::size_t> starts);
// The same for a key of at most `PackedKey::most_exchanged` characters, and where each cell's
// characters start in the key, into `starts`, one a cell.
void pack_key(BoardView board, PackedKey& key, std::span<std::size_t> starts);

}  // namespace slidon
