// Boards for the tests, written as in the puzzle file: rows of numbers, 0 for the hole.
#pragma once

#include <initializer_list>
#include <vector>

#include "slidon/board.h"

namespace slidon::testing {

inline Board board(std::initializer_list<std::initializer_list<unsigned>> rows) {
  Board result;
  for (const auto& row : rows) {
    std::vector<Cell> cells;
    for (unsigned n : row) {
      cells.push_back(n == 0 ? Cell::hole() : Cell::tile(n));
    }
    result.add_row(cells);
  }
  return result;
}

}  // namespace slidon::testing
