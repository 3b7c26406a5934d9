// The puzzle board: rows of cells, top row first, copied deeply. The board enforces no
// shape: rows may differ in length, numbers may repeat, and there may be any number of holes.
//
// A board is one block of 32-bit words: first where each row ends, then every cell row by
// row, a tile as its number and the hole as 0. Copying a board is therefore one pass, and a
// 3 by 3 board needs no allocation at all. Since 0 stands for the hole, a board never holds
// a tile numbered 0; the loader reads the number 0 as the hole.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "slidon/cell.h"
#include "slidon/words.h"

namespace slidon {

class Board {
 public:
  // A board without rows.
  Board() = default;
  // The board whose row i ends before cell row_ends[i] of `numbers`; 0 is the hole.
  Board(std::span<const std::uint32_t> row_ends, std::span<const std::uint32_t> numbers);

  std::size_t row_count() const { return rows_; }
  std::size_t row_length(std::size_t i) const { return row_end(i) - row_begin(i); }
  std::size_t cell_count() const { return words_.size() - rows_; }

  // Every cell's number, row by row, each row left to right; 0 is the hole.
  std::span<const std::uint32_t> numbers() const { return words_.span().subspan(rows_); }
  // The numbers of row i.
  std::span<const std::uint32_t> row(std::size_t i) const {
    return numbers().subspan(row_begin(i), row_length(i));
  }

  // The cell at row i, column j, which must lie inside row i.
  Cell at(std::size_t i, std::size_t j) const { return decode(words_[index(i, j)]); }
  // A board of this shape holding `numbers`, which has as many entries as this board's cells.
  Board with_numbers(std::span<const std::uint32_t> numbers) const {
    assert(numbers.size() == cell_count());
    Board result = *this;
    std::ranges::copy(numbers, result.words_.data() + rows_);
    return result;
  }
  // Exchanges the cells at (i1, j1) and (i2, j2).
  void exchange(std::size_t i1, std::size_t j1, std::size_t i2, std::size_t j2) {
    std::swap(words_[index(i1, j1)], words_[index(i2, j2)]);
  }

  static constexpr std::uint32_t encode(Cell cell) {
    return cell.kind == Cell::Empty ? 0 : cell.number;
  }
  static constexpr Cell decode(std::uint32_t number) {
    return number == 0 ? Cell::hole() : Cell::tile(number);
  }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::size_t row_begin(std::size_t i) const { return i == 0 ? 0 : words_[i - 1]; }
  std::size_t row_end(std::size_t i) const { return words_[i]; }
  std::size_t index(std::size_t i, std::size_t j) const {
    assert(i < row_count() && j < row_length(i));
    return rows_ + row_begin(i) + j;
  }

  std::size_t rows_ = 0;
  Words words_;  // rows_ row ends, then the cells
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
