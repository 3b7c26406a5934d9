// The solvability test: counts inversions in the board read row by row, the hole read as the
// largest number (cell count + 1), and adds the hole's 1-based place. An odd sum is solvable.
//
// That rule is true on boards of odd width. On a square board of even side n holding each of
// the tiles 1 to n² − 1 once and one hole, the hole's row decides too: there the board is
// solvable exactly when the inversions among the tiles alone, plus the hole's row counted
// from the bottom (the bottom row is 1), are odd. Every other board keeps the first rule.
#pragma once

#include <cstdint>
#include <vector>

#include "slidon/board.h"

namespace slidon {

struct Parity {
  std::uint32_t inversions = 0;  // the hole read as cell count + 1; wraps at 32 bits
  std::uint32_t hole = 0;        // 1-based place of the last hole in row-major order, 0 if none
  bool solvable = false;         // the verdict
};

Parity parity(BoardView board);

// The number of pairs i < j with values[i] > values[j], wrapping at 32 bits; in time
// proportional to n log n.
std::uint32_t inversions(std::vector<std::uint32_t> values);

}  // namespace slidon
