// One square of a sliding-puzzle board: the hole (`Empty`) or a tile (`Value`) carrying its
// unsigned 32-bit number.
//
// No tile is numbered 0, since 0 in a puzzle file is the hole. So the number 0 stands for the
// hole here too, and a cell takes four bytes rather than eight for a kind and a number: the
// search copies the start board's cells for every node it rebuilds, and reads them all for
// every key it makes.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>

namespace slidon {

class Cell {
 public:
  // The hole.
  constexpr Cell() = default;
  static constexpr Cell hole() { return {}; }
  // A tile; `number` is not 0.
  static constexpr Cell tile(std::uint32_t number) {
    assert(number != 0);
    return Cell(number);
  }
  // A cell as a puzzle file writes it: 0 is the hole, any other number a tile.
  static constexpr Cell from_number(std::uint32_t number) { return Cell(number); }

  constexpr bool empty() const { return number_ == 0; }
  // The tile's number; 0 for the hole.
  constexpr std::uint32_t number() const { return number_; }

  // Two holes are equal, and two tiles with the same number.
  friend constexpr bool operator==(Cell, Cell) = default;

 private:
  explicit constexpr Cell(std::uint32_t number) : number_(number) {}

  std::uint32_t number_ = 0;
};

// "Empty", or "Value(n)".
void debug(std::string& out, Cell cell);

}  // namespace slidon
