#include "slidon/distinct/tile_code.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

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

// A board's cells as a list, to re-read.
using Cells = std::array<unsigned, TileShape::most_cells>;

Cells cells_of(std::uint64_t word, std::size_t cells) {
  Cells list{};
  for (std::size_t i = 0; i < cells; ++i) {
    list[i] = TileShape::at(word, i);
  }
  return list;
}

std::uint64_t word_of(const Cells& list, std::size_t cells) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    word |= std::uint64_t{list[i]} << (TileShape::bits_per_cell * i);
  }
  return word;
}

// The boards that the other readings of `word`'s key make, one step away: at most three.
struct Rereadings {
  std::array<std::uint64_t, 3> words{};
  std::size_t count = 0;
};

Rereadings rereadings(std::uint64_t word, std::size_t cells) {
  Rereadings found;
  const std::size_t one = index_of(word, cells, 1);
  const std::size_t eleven = index_of(word, cells, 11);
  const unsigned after_one = after(word, cells, one);
  const unsigned after_eleven = eleven < cells ? after(word, cells, eleven) : 0;
  const unsigned largest = static_cast<unsigned>(cells) - 1;
  const Cells list = cells_of(word, cells);
  // "1" "d" at `one` and "1d" elsewhere.
  if (after_one >= 2 && 10 + after_one <= largest) {
    const std::size_t joined = index_of(word, cells, 10 + after_one);
    Cells read{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < cells; ++i) {
      if (i == one) {
        read[k++] = 10 + after_one;
        ++i;  // the "d" is read with the "1"
      } else if (i == joined) {
        read[k++] = 1;
        read[k++] = after_one;
      } else {
        read[k++] = list[i];
      }
    }
    assert(k == cells);
    found.words[found.count++] = word_of(read, cells);
  }
  // "1" "11" read as "11" "1", and back.
  const std::size_t pair = after_one == 11 ? one : after_eleven == 1 ? eleven : cells;
  if (pair < cells) {
    Cells read = list;
    std::swap(read[pair], read[pair + 1]);
    found.words[found.count++] = word_of(read, cells);
  }
  // "1" "1d" at `one` and "11" "d" at `eleven`.
  if (after_one >= 12 && after_eleven == after_one - 10) {
    Cells read = list;
    std::swap(read[one], read[eleven]);
    std::swap(read[one + 1], read[eleven + 1]);
    found.words[found.count++] = word_of(read, cells);
  }
  return found;
}

}  // namespace

TileCode::TileCode(const TileShape& shape, unsigned invariant)
    : shape_(shape), cells_(shape.cells()), invariant_(invariant) {
  assert(cells_ >= TileShape::least_cells && cells_ <= TileShape::most_cells);
  per_hole_ = 1;
  for (std::uint64_t radix = 3; radix < cells_; ++radix) {
    per_hole_ *= radix;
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
  // The closure of the board under the re-readings, kept small: a key reads a few ways.
  constexpr std::size_t most_readings = 64;
  std::array<std::uint64_t, most_readings> seen{word};
  std::size_t count = 1;
  std::uint64_t least = word;
  assert(invariant(word, shape_) == invariant_ && "a board of the search");
  for (std::size_t next = 0; next < count; ++next) {
    const Rereadings found = rereadings(seen[next], cells_);
    for (std::size_t f = 0; f < found.count; ++f) {
      const std::uint64_t other = found.words[f];
      if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count), other) !=
          seen.begin() + static_cast<std::ptrdiff_t>(count)) {
        continue;
      }
      assert(count < most_readings);
      seen[count++] = other;
      if (other < least && invariant(other, shape_) == invariant_) {
        least = other;
      }
    }
  }
  return least;
}

std::uint64_t TileCode::rank(std::uint64_t word) const {
  // Each tile's digit is the number of smaller tiles not yet placed, in radix cells - 1 for
  // the first tile, cells - 2 for the next, down to radix 3.
  std::uint64_t counts = 0;
  std::uint64_t tiles = 0;
  std::size_t hole = 0;
  std::size_t done = 0;
  const std::size_t ranked = cells_ - 3;
  for (std::size_t i = 0; i < cells_; ++i) {
    const unsigned number = TileShape::at(word, i);
    if (number == 0) {
      hole = i;
    } else if (done < ranked) {
      const unsigned digit = number - 1 - placed_below(counts, number);
      counts = placed(counts, number);
      tiles = tiles * (cells_ - 1 - done) + digit;
      ++done;
    }
  }
  return hole * per_hole_ + tiles;
}

}  // namespace slidon
