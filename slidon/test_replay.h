// Test-only: checks a solution by replaying it on its start board, with code of its own
// rather than the search's, so that a fault shared by the search and its replay still shows.
#pragma once

#include <cstddef>
#include <string>

#include "slidon/board.h"
#include "slidon/search.h"

namespace slidon::test {

// Plays `solution` on `start`: every direction must move the first hole onto the tile listed
// for that move, and the last board must be the goal the search reported, with estimate 0.
// Returns what went wrong, or an empty text when nothing did.
inline std::string replay_fault(const Board& start, const Solution& solution) {
  if (solution.moved.size() != solution.directions.size()) {
    return "as many tiles as directions are listed";
  }
  Board current = start;
  for (std::size_t m = 0; m < solution.directions.size(); ++m) {
    const std::string where = "move " + std::to_string(m) + ": ";
    std::size_t r = 0;
    std::size_t c = 0;
    bool found = false;
    for (std::size_t i = 0; i < current.row_count() && !found; ++i) {
      for (std::size_t j = 0; j < current.row(i).size() && !found; ++j) {
        if (current.at(i, j) == Cell::hole()) {
          r = i;
          c = j;
          found = true;
        }
      }
    }
    if (!found) {
      return where + "no hole";
    }
    std::size_t nr = r;
    std::size_t nc = c;
    switch (solution.directions[m]) {
      case Direction::Up:
        nr = r - 1;  // wraps to a huge row when r is 0, which the bounds test below rejects
        break;
      case Direction::Down:
        nr = r + 1;
        break;
      case Direction::Left:
        nc = c - 1;
        break;
      case Direction::Right:
        nc = c + 1;
        break;
      case Direction::Init:
        return where + "Init in a solution";
    }
    if (nr >= current.row_count() || nc >= current.row(nr).size()) {
      return where + "the hole leaves the board";
    }
    if (!(current.at(nr, nc) == solution.moved[m])) {
      return where + "another tile moved than the one listed";
    }
    current.exchange(r, c, nr, nc);
  }
  if (!(current == solution.goal)) {
    return "the moves end on another board than the goal reported";
  }
  if (heuristic(current) != 0) {
    return "the goal's estimate is not 0";
  }
  return {};
}

}  // namespace slidon::test
