#include "slidon/shares.h"

#include <algorithm>

namespace slidon {

Shares::Shares(BoardView start) : shape_(start), places_(start.cells().size()) {
  std::uint32_t largest = 0;
  for (const Cell cell : start.cells()) {
    largest = std::max(largest, cell.number());
  }
  // A board without rows, or whose first row is empty, has no estimate: the search reports
  // it before it asks for a share.
  const bool estimated = start.row_count() > 0 && !start.row(0).empty();
  if (!estimated || std::size_t{largest} + 1 > most_entries / places_) {
    return;
  }
  table_.resize((std::size_t{largest} + 1) * places_);
  for (std::size_t i = 0; i < start.row_count(); ++i) {
    for (std::size_t j = 0; j < start.row(i).size(); ++j) {
      const std::size_t index = start.index(i, j);
      for (std::uint32_t n = 0; n <= largest; ++n) {
        table_[n * places_ + index] = distance_to_goal(start, Cell::from_number(n), i, j);
      }
    }
  }
}

std::uint64_t Shares::most_estimate() const {
  if (shape_.row_count() == 0 || shape_.row(0).empty()) {
    return 0;  // no estimate, as in the constructor
  }
  std::uint64_t sum = 0;
  for (const Cell cell : shape_.cells()) {
    std::uint32_t most = 0;
    for (std::size_t i = 0; i < shape_.row_count(); ++i) {
      for (std::size_t j = 0; j < shape_.row(i).size(); ++j) {
        most = std::max(most,
                        of(cell, {{static_cast<std::ptrdiff_t>(i), static_cast<std::ptrdiff_t>(j)},
                                  shape_.index(i, j)}));
      }
    }
    sum += most;
  }
  return sum;
}

}  // namespace slidon
