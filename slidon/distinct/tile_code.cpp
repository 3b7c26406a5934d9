#include "slidon/distinct/tile_code.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>

namespace slidon {
namespace {

constexpr std::uint64_t ones = 0x1111'1111'1111'1111U;  // the lowest bit of each cell

// The index of `number`, not 0, on the board `word` of `cells` cells; `cells` when it is not
// there. The cell that holds it is the one that the exclusive-or with `number` in every cell
// clears: the cells past the board hold 0 and keep `number`.
std::size_t index_of(std::uint64_t word, std::size_t cells, unsigned number) {
  const std::uint64_t x = word ^ (ones * number);
  std::uint64_t any = x | x >> 1;
  any |= any >> 2;
  const std::uint64_t clear = ~any & ones;
  return clear == 0 ? cells : static_cast<std::size_t>(std::countr_zero(clear)) / 4;
}

// The count of tiles placed that are smaller than `number`, from `counts`, in whose cell v is
// the count of tiles placed smaller than v; and `counts` once `number` is placed too. No
// population count: the processors the program is built for may have none in hardware.
unsigned placed_below(std::uint64_t counts, unsigned number) {
  return static_cast<unsigned>(counts >> (TileShape::bits_per_cell * number)) & 0xFU;
}
std::uint64_t placed(std::uint64_t counts, unsigned number) {
  // One more in every cell above `number`'s; none past the last cell.
  return counts + ((ones << (TileShape::bits_per_cell * number)) << TileShape::bits_per_cell);
}

// The number after cell `i` of `word`, 0 (the hole, which ends every reading) past the last.
unsigned after(std::uint64_t word, std::size_t cells, std::size_t i) {
  return i + 1 < cells ? TileShape::at(word, i + 1) : 0;
}

// The cells from `first` to `last`, both included, of a word: none when `last` < `first`.
std::uint64_t cells_mask(std::size_t first, std::size_t last) {
  if (last < first) {
    return 0;
  }
  const std::uint64_t upto =
      last + 1 == TileShape::most_cells
          ? ~std::uint64_t{0}
          : (std::uint64_t{1} << (TileShape::bits_per_cell * (last + 1))) - 1;
  return upto & ~((std::uint64_t{1} << (TileShape::bits_per_cell * first)) - 1);
}

// The cells of `word` before cell `i`, and those from cell `i` on; `i` at most 16.
std::uint64_t before(std::uint64_t word, std::size_t i) {
  return i == 0 ? 0 : word & cells_mask(0, i - 1);
}
std::uint64_t from(std::uint64_t word, std::size_t i) {
  return i >= TileShape::most_cells ? 0 : word & cells_mask(i, TileShape::most_cells - 1);
}

std::uint64_t cell(unsigned number, std::size_t i) {
  return std::uint64_t{number} << (TileShape::bits_per_cell * i);
}

// `word` with cells `a` and `b` exchanged.
std::uint64_t swapped(std::uint64_t word, std::size_t a, std::size_t b) {
  const std::uint64_t x = TileShape::at(word, a) ^ TileShape::at(word, b);
  return word ^ cell(static_cast<unsigned>(x), a) ^ cell(static_cast<unsigned>(x), b);
}

// The boards that the other readings of `word`'s key make, one step away: at most three, and
// for each whether it has the other invariant (`flips`), where that is known without counting:
// exchanging two tiles changes it, exchanging two pairs does not.
struct Rereadings {
  std::array<std::uint64_t, 3> words{};
  std::array<int, 3> flips{};  // 1 or 0; -1 when it must be counted
  std::size_t count = 0;
};

Rereadings rereadings(std::uint64_t word, std::size_t cells, std::size_t columns) {
  Rereadings found;
  const std::size_t one = index_of(word, cells, 1);
  const std::size_t eleven = index_of(word, cells, 11);
  const unsigned after_one = after(word, cells, one);
  const unsigned after_eleven = eleven < cells ? after(word, cells, eleven) : 0;
  const unsigned largest = static_cast<unsigned>(cells) - 1;
  // "1" "d" at `one` and "1d" elsewhere: the cells between move by one toward where the pair
  // was.
  if (after_one >= 2 && 10 + after_one <= largest) {
    const unsigned d = after_one;
    const std::size_t joined = index_of(word, cells, 10 + d);
    // The invariant: moving the pair past the m cells between, and the tile 1d past them and
    // the pair, takes 3m + 2 exchanges of neighbours, and the hole, when it is between, moves
    // one cell, which changes its row plus column by 1, or by the row's length less 2 when
    // it goes round to another row.
    const std::size_t low = one < joined ? one + 2 : joined + 1;
    const std::size_t high = one < joined ? joined - 1 : one - 1;
    std::size_t flips = high + 1 - low;
    const std::size_t hole = index_of(word ^ ones, cells, 1);  // the cell 0 becomes 1
    if (hole >= low && hole <= high) {
      const std::size_t to = one < joined ? hole - 1 : hole + 1;
      const bool round = hole / columns != to / columns;
      flips += round ? columns : 1;
    }
    std::uint64_t read = 0;
    if (one < joined) {
      read = before(word, one) | cell(10 + d, one) |
             ((word >> TileShape::bits_per_cell) & cells_mask(one + 1, joined - 2)) |
             cell(1, joined - 1) | cell(d, joined) | from(word, joined + 1);
    } else {
      read = before(word, joined) | cell(1, joined) | cell(d, joined + 1) |
             ((word << TileShape::bits_per_cell) & cells_mask(joined + 2, one)) |
             cell(10 + d, one + 1) | from(word, one + 2);
    }
    found.flips[found.count] = static_cast<int>(flips & 1U);
    found.words[found.count++] = read;
  }
  // "1" "11" read as "11" "1", and back.
  const std::size_t pair = after_one == 11 ? one : after_eleven == 1 ? eleven : cells;
  if (pair < cells) {
    found.flips[found.count] = 1;
    found.words[found.count++] = swapped(word, pair, pair + 1);
  }
  // "1" "1d" at `one` and "11" "d" at `eleven`.
  if (after_one >= 12 && after_eleven == after_one - 10) {
    found.flips[found.count] = 0;
    found.words[found.count++] = swapped(swapped(word, one, eleven), one + 1, eleven + 1);
  }
  return found;
}

}  // namespace

TileCode::TileCode(const TileShape& shape, unsigned invariant)
    : shape_(shape), cells_(shape.cells()), invariant_(invariant) {
  assert(cells_ >= TileShape::least_cells && cells_ <= TileShape::most_cells);
  // Tile k of the cells - 3 ranked has the radix cells - 1 - k, the last one 3.
  per_hole_ = 1;
  for (std::size_t k = cells_ - 3; k-- > 0;) {
    weights_[k] = per_hole_;
    per_hole_ *= cells_ - 1 - k;
  }
  count_ = per_hole_ * cells_;
}

bool TileCode::one_reading(std::uint64_t word, std::size_t cells) {
  if (cells <= most_cells_read_once) {
    return true;
  }
  const std::size_t one = index_of(word, cells, 1);
  const std::size_t eleven = index_of(word, cells, 11);
  const unsigned after_one = after(word, cells, one);
  const unsigned after_eleven = after(word, cells, eleven);
  const unsigned largest = static_cast<unsigned>(cells) - 1;
  return !((after_one >= 2 && 10 + after_one <= largest) || after_one == 11 || after_eleven == 1 ||
           (after_one >= 12 && after_eleven == after_one - 10));
}

unsigned TileCode::invariant(std::uint64_t word, const TileShape& shape) {
  const std::size_t cells = shape.cells();
  // Each tile makes an inversion with each tile before it that is greater.
  unsigned inversions = 0;
  std::uint64_t counts = 0;
  unsigned seen = 0;
  std::size_t hole = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    const unsigned number = TileShape::at(word, i);
    if (number == 0) {
      hole = i;
      continue;
    }
    inversions += seen - placed_below(counts, number);
    counts = placed(counts, number);
    ++seen;
  }
  return (inversions + static_cast<unsigned>(hole + hole / shape.columns + hole % shape.columns)) &
         1U;
}

std::uint64_t TileCode::canonical(std::uint64_t word) const {
  // The closure of the board under the re-readings, kept small: a key reads a few ways. Each
  // board's invariant is known from the one it was re-read from, or counted.
  constexpr std::size_t most_readings = 64;
  // Left unset past `count`: a search codes many boards, and sets none of these twice.
  std::array<std::uint64_t, most_readings> seen;   // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::array<unsigned, most_readings> invariants;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  seen[0] = word;
  invariants[0] = invariant_;
  std::size_t count = 1;
  std::uint64_t least = word;
  assert(invariant(word, shape_) == invariant_ && "a board of the search");
  for (std::size_t next = 0; next < count; ++next) {
    const Rereadings found = rereadings(seen[next], cells_, shape_.columns);
    for (std::size_t f = 0; f < found.count; ++f) {
      const std::uint64_t other = found.words[f];
      const auto end = seen.begin() + static_cast<std::ptrdiff_t>(count);
      if (std::find(seen.begin(), end, other) != end) {
        continue;
      }
      if (count == most_readings) [[unlikely]] {
        std::abort();  // no key reads so many ways
      }
      const unsigned other_invariant =
          found.flips[f] < 0 ? invariant(other, shape_)
                             : invariants[next] ^ static_cast<unsigned>(found.flips[f]);
      seen[count] = other;
      invariants[count++] = other_invariant;
      if (other < least && other_invariant == invariant_) {
        least = other;
      }
    }
  }
  return least;
}

namespace {

// The weighted digits of the first `ranked` tiles of `tiles`, which holds the tiles in order
// without the hole, with the weights `weights`. A number of tiles known at compile time lets
// the loop be unrolled, with every weight a constant.
template <class Weights>
std::uint64_t weighted_digits(std::uint64_t tiles, std::size_t ranked, const Weights& weights) {
  std::uint64_t counts = 0;
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < ranked; ++k) {
    const unsigned number = TileShape::at(tiles, k);
    value += weights[k] * (number - 1 - placed_below(counts, number));
    counts = placed(counts, number);
  }
  return value;
}

// The weights of the digits of boards of `cells` cells: the product of the radices after each.
template <std::size_t cells>
constexpr std::array<std::uint64_t, cells - 3> weights_of() {
  std::array<std::uint64_t, cells - 3> weights{};
  std::uint64_t product = 1;
  for (std::size_t k = cells - 3; k-- > 0;) {
    weights[k] = product;
    product *= cells - 1 - k;
  }
  return weights;
}

template <std::size_t cells>
std::uint64_t weighted_digits(std::uint64_t tiles) {
  static constexpr std::array<std::uint64_t, cells - 3> weights = weights_of<cells>();
  return weighted_digits(tiles, cells - 3, weights);
}

}  // namespace

std::uint64_t TileCode::rank(std::uint64_t word, std::size_t hole) const {
  // The tiles in order without the hole: the cells after it move down one cell. Each tile's
  // digit is then the number of smaller tiles not yet placed, in radix cells - 1 for the first
  // tile, cells - 2 for the next, down to radix 3, with no branch on where the hole is. The
  // digits are weighted apart rather than in one chain of products, so that the products
  // run side by side. The boards people bring, 4 by 4 and 3 by 3, have loops of their own.
  assert(hole == shape_.hole_of(word));
  const std::uint64_t before = (std::uint64_t{1} << (TileShape::bits_per_cell * hole)) - 1;
  const std::uint64_t tiles = (word & before) | ((word >> TileShape::bits_per_cell) & ~before);
  std::uint64_t value = 0;
  switch (cells_) {
    case 16:
      value = weighted_digits<16>(tiles);
      break;
    case 9:
      value = weighted_digits<9>(tiles);
      break;
    default:
      value = weighted_digits(tiles, cells_ - 3, weights_);
  }
  return hole * per_hole_ + value;
}

}  // namespace slidon
