// Each cell's share of a board's estimate (`distance_to_goal`), for the boards of one search,
// which all have the start board's shape and cells. When the start board's numbers are small,
// every share a cell can have at every place is worked out once, into a table: a child's
// estimate is then its parent's changed by four lookups. Otherwise a share is worked out when
// it is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "slidon/board.h"
#include "slidon/cell.h"

namespace slidon {

class Shares {
 public:
  // The most entries of a table: one for each number up to the largest and each place.
  static constexpr std::size_t most_entries = 4096;

  // The shares for boards of the shape of `start`, which outlives them, and its cells.
  explicit Shares(BoardView start);

  // The share of `cell` at `place`.
  std::uint32_t of(Cell cell, Place place) const {
    if (table_.empty()) {
      return distance_to_goal(shape_, cell, static_cast<std::size_t>(place.at.row),
                              static_cast<std::size_t>(place.at.column));
    }
    return table_[cell.number() * places_ + place.index];
  }

  // No less than the estimate of any board that has the start board's cells in any places:
  // each cell's largest share at any place, added up without wrapping. It asks for cells times
  // places shares, so it is for small boards.
  std::uint64_t most_estimate() const;

  // Whether the shares are looked up.
  bool tabled() const { return !table_.empty(); }

 private:
  BoardView shape_;
  std::size_t places_;
  // The share of number n (0 for the hole) at index i is entry n * places_ + i; empty when
  // the table would have more than `most_entries`.
  std::vector<std::uint32_t> table_;
};

}  // namespace slidon
