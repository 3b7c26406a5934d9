// The puzzle board: rows of cells, top row first, copied deeply. The board enforces no
// shape: rows may differ in length, numbers may repeat, and there may be any number of holes.
//
// The cells of all rows are kept in one array, so that copying a board is one allocation and
// one pass however many rows it has.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "slidon/cell.h"

namespace slidon {

class Board {
 public:
  Board() = default;
  // A board with the given rows, for tests and examples.
  Board(std::initializer_list<std::initializer_list<Cell>> rows);

  // Appends a row below the others.
  void add_row(std::span<const Cell> row);

  std::size_t row_count() const { return row_ends_.size(); }
  std::span<const Cell> row(std::size_t i) const;
  // Every cell, row by row, each row left to right.
  std::span<const Cell> cells() const { return cells_; }
  std::size_t row_length(std::size_t i) const { return row(i).size(); }

  // The cell at row i, column j, which must lie inside row i.
  const Cell& at(std::size_t i, std::size_t j) const { return cells_[index(i, j)]; }
  Cell& at(std::size_t i, std::size_t j) { return cells_[index(i, j)]; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::size_t index(std::size_t i, std::size_t j) const {
    assert(i < row_count() && j < row_length(i));
    return row_begin(i) + j;
  }
  std::size_t row_begin(std::size_t i) const { return i == 0 ? 0 : row_ends_[i - 1]; }

  std::vector<Cell> cells_;
  std::vector<std::size_t> row_ends_;  // where each row's cells end in cells_
};

// Prints the board, one line a row: "|", then each cell right-aligned in 5 characters
// ("empty" for the hole) followed by "|".
void draw(const Board& board);

// The board's drawing, as `draw` prints it.
std::string drawing(const Board& board);

// The distance estimate: the sum over all cells, the hole counted as the number
// (first row's length × row count), of the Manhattan distance to the cell's goal position,
// goal column (v − 1) mod rows and goal row (v − 1) div first row's length. 0 marks the
// solved board. A board without rows, or with an empty first row and some cell, is fatal.
std::uint32_t heuristic(const Board& board);

// The board's key: each cell's number in decimal, or "v" for the hole, without separators.
std::string hash(const Board& board);
// As above, into `key`, which is cleared first; reusing one buffer saves an allocation.
void hash(const Board& board, std::string& key);

}  // namespace slidon
