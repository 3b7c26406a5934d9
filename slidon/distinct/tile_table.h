// The visited set of a search over boards of distinct tiles with few codes (`TileCode`): four
// bits for each code, indexed by the code itself, 0 while its board is not expanded and one
// more than the last move of the node expanded on it after; code c in the low bits of byte
// c / 2 when c is even, in the high bits when it is odd. No hashing and no probing: on a 3 by 3
// board, 90,720 bytes hold every board of the search. The bytes are a mapping of their own, so
// that a small search takes no more of its address space than they fill.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "slidon/direction.h"
#include "slidon/distinct/tile_code.h"

namespace slidon {

class TileTable {
 public:
  // The searches whose codes are this many or fewer keep them in a table.
  static constexpr std::uint64_t most_codes = std::uint64_t{1} << 22;

  // A table for the codes below `count`, at most `most_codes`.
  explicit TileTable(std::uint64_t count);
  TileTable(const TileTable&) = delete;
  TileTable& operator=(const TileTable&) = delete;
  ~TileTable();

  // Starts fetching the byte of `key` and returns its code, by which the other calls find it.
  std::uint64_t prefetch(const TileKey& key) const {
    assert(key.code < count_);
    __builtin_prefetch(bytes_ + key.code / 2);
    return key.code;
  }
  // Records the board of code `code` as expanded by a node whose last move was `direction`;
  // false, and nothing changed, when it was recorded before. The root's move, `Init`, is kept
  // as another: it is never read back.
  bool insert(std::uint64_t code, Direction direction) {
    if (entry(code) != 0) {
      return false;
    }
    const unsigned entry = 1 + (static_cast<unsigned>(direction) & 3U);
    bytes_[code / 2] = static_cast<std::uint8_t>(bytes_[code / 2] | entry << shift(code));
    ++size_;
    return true;
  }
  bool contains(std::uint64_t code) const { return entry(code) != 0; }
  // The last move recorded for the board of code `code`; nothing when it is not there.
  std::optional<Direction> direction(std::uint64_t code) const {
    if (entry(code) == 0) {
      return std::nullopt;
    }
    return static_cast<Direction>(entry(code) - 1);
  }
  std::size_t size() const { return size_; }

 private:
  static unsigned shift(std::uint64_t code) { return (code & 1U) != 0 ? 4U : 0U; }
  unsigned entry(std::uint64_t code) const {
    assert(code < count_);
    return (unsigned{bytes_[code / 2]} >> shift(code)) & 0xFU;
  }

  std::uint8_t* bytes_;  // (count + 1) / 2 of them, zero at first
  std::uint64_t count_;
  std::size_t size_ = 0;
};

}  // namespace slidon
