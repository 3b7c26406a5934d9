#include "slidon/parity.h"

#include <algorithm>
#include <span>

namespace slidon {
namespace {

// Whether `board` is a square of even side n whose cells hold each of 1 to n² − 1 once and
// one hole: the boards on which the hole's row takes part in the verdict.
bool even_square_puzzle(BoardView board) {
  const std::size_t n = board.row_count();
  if (n == 0 || n % 2 != 0 || board.cells().size() != n * n) {
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (board.row(i).size() != n) {
      return false;
    }
  }
  std::vector<bool> seen(n * n);  // seen[v] for the tile v; seen[0] for the hole
  for (const Cell cell : board.cells()) {
    const std::uint32_t v = cell.number();
    if (v >= n * n || seen[v]) {
      return false;
    }
    seen[v] = true;
  }
  return true;  // n² cells, all different and all below n²: each number once
}

// The verdict on such a board: the tiles' inversions, the hole left out, plus the hole's row
// counted from the bottom, odd.
bool even_square_solvable(BoardView board) {
  const std::size_t n = board.row_count();
  std::vector<std::uint32_t> tiles;
  tiles.reserve(board.cells().size());
  std::size_t hole_row = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (const Cell cell : board.row(i)) {
      if (cell.empty()) {
        hole_row = i;
      } else {
        tiles.push_back(cell.number());
      }
    }
  }
  const std::size_t from_bottom = n - hole_row;
  return (inversions(std::move(tiles)) + from_bottom) % 2 == 1;
}

}  // namespace

Parity parity(BoardView board) {
  const std::span<const Cell> cells = board.cells();
  const auto hole_number = static_cast<std::uint32_t>(cells.size()) + 1;
  std::vector<std::uint32_t> numbers;
  numbers.reserve(cells.size());
  Parity result;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) {
      result.hole = static_cast<std::uint32_t>(i + 1);
    }
    numbers.push_back(cells[i].empty() ? hole_number : cells[i].number());
  }
  result.inversions = inversions(std::move(numbers));
  result.solvable = even_square_puzzle(board) ? even_square_solvable(board)
                                              : (result.inversions + result.hole) % 2 == 1;
  return result;
}

std::uint32_t inversions(std::vector<std::uint32_t> values) {
  // A bottom-up merge sort. When an element of the right run is taken before what is left of
  // the left run, it is smaller than every one of those, and each such pair is an inversion.
  std::uint64_t count = 0;
  const std::size_t n = values.size();
  std::vector<std::uint32_t> buffer(n);
  std::uint32_t* const v = values.data();
  std::uint32_t* const merged = buffer.data();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t low = 0; low + width < n; low += 2 * width) {
      const std::size_t middle = low + width;
      const std::size_t high = std::min(low + 2 * width, n);
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      while (left < middle && right < high) {
        if (v[right] < v[left]) {
          count += middle - left;
          merged[out++] = v[right++];
        } else {
          merged[out++] = v[left++];
        }
      }
      out = static_cast<std::size_t>(std::copy(v + left, v + middle, merged + out) - merged);
      std::copy(v + right, v + high, merged + out);
      std::copy(merged + low, merged + high, v + low);
    }
  }
  return static_cast<std::uint32_t>(count);  // the count modulo 2^32, as a wrapping count
}

}  // namespace slidon
