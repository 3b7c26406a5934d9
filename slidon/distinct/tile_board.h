// A board of distinct tiles in one 64-bit word: a rectangle of 3 to 16 cells holding each
// number from 1 to cells - 1 once and one hole, cell i (row by row) in bits 4i to 4i + 3, its
// number there and 0 for the hole, the bits past the last cell 0. Every board a search from
// such a board reaches is another arrangement of the same cells, so it is such a board too.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "slidon/board.h"
#include "slidon/cell.h"
#include "slidon/direction.h"

namespace slidon {

// The shape shared by the boards of one search, and its moves on a word.
struct TileShape {
  static constexpr std::size_t least_cells = 3;
  static constexpr std::size_t most_cells = 16;
  static constexpr unsigned bits_per_cell = 4;
  static_assert(most_cells * bits_per_cell == 64, "the cells fill the word");
  static_assert(most_cells - 1 < 1U << bits_per_cell, "the largest tile fits a cell's bits");

  std::size_t rows = 0;
  std::size_t columns = 0;
  std::size_t cells() const { return rows * columns; }

  // The number in cell `i` of `word`; 0 for the hole.
  static unsigned at(std::uint64_t word, std::size_t i) {
    return static_cast<unsigned>(word >> (bits_per_cell * i)) & 0xFU;
  }
  // `word` with cell `i` holding `number`, whose cell held 0 before.
  static std::uint64_t with(std::uint64_t word, std::size_t i, unsigned number) {
    assert(at(word, i) == 0 && number < 16);
    return word | std::uint64_t{number} << (bits_per_cell * i);
  }
  // `word` with the hole, at `hole`, and the cell at `tile` exchanged.
  static std::uint64_t exchanged(std::uint64_t word, std::size_t hole, std::size_t tile) {
    assert(at(word, hole) == 0);
    const std::uint64_t number = (word >> (bits_per_cell * tile)) & 0xFU;
    return word ^ number << (bits_per_cell * tile) ^ number << (bits_per_cell * hole);
  }
  // The index of the hole of `word`, a board of this shape.
  std::size_t hole_of(std::uint64_t word) const {
    // A cell's lowest bit, set in `any` when any bit of the cell is: the hole's alone is clear
    // among the board's cells.
    constexpr std::uint64_t lowest = 0x1111'1111'1111'1111U;
    std::uint64_t any = word | word >> 1;
    any |= any >> 2;
    const std::uint64_t clear = ~any & lowest & cells_mask();
    assert(std::popcount(clear) == 1 && "one hole");
    return static_cast<std::size_t>(std::countr_zero(clear)) / bits_per_cell;
  }
  // The bits of the board's cells.
  std::uint64_t cells_mask() const {
    return cells() == most_cells ? ~std::uint64_t{0}
                                 : (std::uint64_t{1} << (bits_per_cell * cells())) - 1;
  }
  // The index beside `index` in `direction`, not `Init`; nothing off the board.
  std::optional<std::size_t> beside(std::size_t index, Direction direction) const {
    const std::size_t row = index / columns;
    const std::size_t column = index % columns;
    switch (direction) {
      case Direction::Up:
        return row > 0 ? std::optional(index - columns) : std::nullopt;
      case Direction::Down:
        return row + 1 < rows ? std::optional(index + columns) : std::nullopt;
      case Direction::Left:
        return column > 0 ? std::optional(index - 1) : std::nullopt;
      case Direction::Right:
        return column + 1 < columns ? std::optional(index + 1) : std::nullopt;
      case Direction::Init:
        break;
    }
    return std::nullopt;
  }
  // The place of cell `index` on a board of this shape.
  Place place(std::size_t index) const {
    return {{static_cast<std::ptrdiff_t>(index / columns),
             static_cast<std::ptrdiff_t>(index % columns)},
            index};
  }
  // The board that `word` holds, drawn as the search's boards are.
  Board board(std::uint64_t word) const;
};

// The shape and the word of `board` when it is a board of distinct tiles; nothing otherwise:
// ragged, fewer than 3 or more than 16 cells, a number missing or twice, or not one hole.
struct TileStart {
  TileShape shape;
  std::uint64_t word = 0;
};
std::optional<TileStart> tile_start(BoardView board);

// The direction opposite `direction`, not `Init`: the move that undoes it.
inline Direction reverse(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return Direction::Down;
    case Direction::Down:
      return Direction::Up;
    case Direction::Left:
      return Direction::Right;
    case Direction::Right:
      return Direction::Left;
    case Direction::Init:
      break;
  }
  return Direction::Init;
}

}  // namespace slidon
