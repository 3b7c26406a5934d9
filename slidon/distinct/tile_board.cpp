/*
 * Packs a board of distinct tiles into a word, refusing any other board, and unpacks a word by the
 * shape found when packing.
 */
#include "slidon/distinct/tile_board.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace slidon {

Board TileShape::board(std::uint64_t word) const {
  std::vector<std::uint32_t> row_ends;
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      cells.push_back(Cell::from_number(at(word, i * columns + j)));
    }
    row_ends.push_back(static_cast<std::uint32_t>(cells.size()));
  }
  return {std::move(row_ends), std::move(cells)};
}

std::optional<TileStart> tile_start(BoardView board) {
  if (board.row_count() == 0) {
    return std::nullopt;
  }
  TileStart start;
  start.shape = {board.row_count(), board.row(0).size()};
  const std::size_t cells = start.shape.cells();
  if (cells < TileShape::least_cells || cells > TileShape::most_cells ||
      board.cells().size() != cells) {
    return std::nullopt;
  }
  // Rows of 3, 2 and 4 cells also total 3 times 3, so each row's length is checked too.
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    if (board.row(i).size() != start.shape.columns) {
      return std::nullopt;
    }
  }
  // Each number from 0, the hole, to cells - 1 once: `seen` has one bit each.
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint32_t number = board.cells()[i].number();
    // There are as many cells as allowed numbers, so with none too large or repeated, none is
    // missing and one cell is the hole. The range test comes first, keeping the shift below 16.
    if (number >= cells || (seen >> number & 1U) != 0) {
      return std::nullopt;
    }
    seen |= 1U << number;
    // Cells 2, 0, 1 give 0x102.
    start.word |= std::uint64_t{number} << (TileShape::bits_per_cell * i);
  }
  return start;
}

}  // namespace slidon
