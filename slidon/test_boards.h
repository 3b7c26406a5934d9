// Boards for the tests, written as in the puzzle file: rows of numbers, 0 for the hole.
#pragma once

#include <initializer_list>
#include <vector>

#include "slidon/board.h"

namespace slidon::testing {

inline Board board(std::initializer_list<std::initializer_list<std::uint32_t>> rows) {
  std::vector<std::uint32_t> row_ends;
  std::vector<std::uint32_t> numbers;
  for (const auto& row : rows) {
    numbers.insert(numbers.end(), row.begin(), row.end());
    row_ends.push_back(static_cast<std::uint32_t>(numbers.size()));
  }
  return Board(row_ends, numbers);
}

}  // namespace slidon::testing
