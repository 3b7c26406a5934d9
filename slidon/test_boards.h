// Test-only: boards for slidon's tests and benchmark, written as in the puzzle file: rows of
// numbers, 0 for the hole.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "slidon/board.h"
#include "slidon/test_printing.h"

namespace slidon::test {

// The board of `rows`.
inline Board board_of(const std::vector<std::vector<std::uint32_t>>& rows) {
  std::vector<std::uint32_t> row_ends;
  std::vector<Cell> cells;
  for (const auto& row : rows) {
    for (const std::uint32_t number : row) {
      cells.push_back(Cell::from_number(number));
    }
    row_ends.push_back(static_cast<std::uint32_t>(cells.size()));
  }
  return {std::move(row_ends), std::move(cells)};
}

inline Board board(std::initializer_list<std::initializer_list<std::uint32_t>> rows) {
  return board_of({rows.begin(), rows.end()});
}

}  // namespace slidon::test
