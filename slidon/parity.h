// The solvability test: counts inversions in the board read row by row, the hole read as the
// largest number (cell count + 1), and adds the hole's 1-based place. An odd sum is solvable.
#pragma once

#include <cstdint>
#include <vector>

#include "slidon/board.h"

namespace slidon {

struct Parity {
  std::uint32_t inversions = 0;  // wraps at 32 bits
  std::uint32_t hole = 0;        // 1-based place of the last hole in row-major order, 0 if none

  bool solvable() const { return (inversions + hole) % 2 == 1; }
};

Parity parity(BoardView board);

// The number of pairs i < j with values[i] > values[j], wrapping at 32 bits; in time
// proportional to n log n.
std::uint32_t inversions(std::vector<std::uint32_t> values);

}  // namespace slidon
