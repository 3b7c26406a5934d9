// One square of a sliding-puzzle board: the hole or a numbered tile.
#pragma once

#include <cstdint>
#include <string>

namespace slidon {

struct Cell {
  enum Kind : std::uint8_t { Empty, Value };

  Kind kind = Empty;
  std::uint32_t number = 0;  // the tile's number; always 0 for the hole

  static constexpr Cell hole() { return {}; }
  static constexpr Cell tile(std::uint32_t n) { return {Value, n}; }

  // Two holes are equal, and two tiles with the same number.
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// "Empty", or "Value(n)".
void debug(std::string& out, const Cell& cell);

}  // namespace slidon
