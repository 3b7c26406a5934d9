#include "slidon/parity.h"

#include <vector>

namespace slidon {

Parity parity(const Board& board) {
  // Counts wrap at 32 bits, like every count of the report.
  const std::span<const Cell> flat = board.cells();
  const auto hole_number = static_cast<std::uint32_t>(flat.size()) + 1;
  std::vector<std::uint32_t> numbers;
  numbers.reserve(flat.size());
  for (const Cell& cell : flat) {
    numbers.push_back(cell.kind == Cell::Empty ? hole_number : cell.number);
  }
  Parity result;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    if (flat[i].kind == Cell::Empty) {
      result.hole = static_cast<std::uint32_t>(i + 1);
    }
    for (std::size_t j = i + 1; j < flat.size(); ++j) {
      if (numbers[i] > numbers[j]) {
        ++result.inversions;
      }
    }
  }
  return result;
}

}  // namespace slidon
