// The solvability test: counts inversions in the board read row by row, the hole read as the
// largest number (cell count + 1), and adds the hole's 1-based place. An odd sum is solvable.
#pragma once

#include <cstdint>

#include "slidon/board.h"

namespace slidon {

struct Parity {
  std::uint32_t inversions = 0;
  std::uint32_t hole = 0;  // 1-based place of the last hole in row-major order, 0 if none

  bool solvable() const { return (inversions + hole) % 2 == 1; }
};

Parity parity(const Board& board);

}  // namespace slidon
