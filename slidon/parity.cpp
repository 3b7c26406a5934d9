#include "slidon/parity.h"

#include <vector>

namespace slidon {

Parity parity(const Board& board) {
  // Counts wrap at 32 bits, like every count of the report.
  const std::span<const std::uint32_t> flat = board.numbers();
  const auto hole_number = static_cast<std::uint32_t>(flat.size()) + 1;
  std::vector<std::uint32_t> numbers(flat.begin(), flat.end());
  Parity result;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] == 0) {
      result.hole = static_cast<std::uint32_t>(i + 1);
      numbers[i] = hole_number;
    }
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    for (std::size_t j = i + 1; j < numbers.size(); ++j) {
      if (numbers[i] > numbers[j]) {
        ++result.inversions;
      }
    }
  }
  return result;
}

}  // namespace slidon
