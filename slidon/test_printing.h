// Test-only: a board's drawing as text, and what lets GoogleTest print slidon's values in the
// project's own forms when a comparison fails: cells, directions and steps in their debug
// forms, boards as drawn.
#pragma once

#include <ostream>
#include <string>

#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/cell.h"
#include "slidon/direction.h"
#include "support/debug_printing.h"

namespace slidon {

namespace test {

// The board's drawing, as slidon prints it.
inline std::string drawing(BoardView board) {
  std::string out;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    draw_row(out, board.row(i));
  }
  return out;
}

}  // namespace test

inline void PrintTo(Cell cell, std::ostream* os) {
  support::print_debug(cell, os);
}

inline void PrintTo(Direction direction, std::ostream* os) {
  support::print_debug(direction, os);
}

// The board as slidon draws it, on lines of its own.
inline void PrintTo(const Board& board, std::ostream* os) {
  if (board.row_count() == 0) {
    *os << "a board of no rows";
  } else {
    *os << '\n' << test::drawing(board);
  }
}

}  // namespace slidon
