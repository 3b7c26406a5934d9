// The code of a board of distinct tiles (`TileShape`): a number below `TileCode::count`, the
// same for two boards of one search exactly when their keys are the same text.
//
// Keys: with two-digit tiles, several boards can share a key: "1" "2" and "12" read alike, so
// on a 4 by 4 board the tile 1 followed by the tile 2, and the tile 12 elsewhere, read as the
// tile 12 there and the tiles 1 and 2 elsewhere. The search treats such boards as one, so a
// board is coded by a canonical board of its key: the smallest word of all the boards of the
// search's invariant (below) that its key reads as. Three re-readings, each its own inverse,
// reach them all, where t is a tile 10 + d, for d from 2 up to the largest tile less 10:
// - "1" "d" somewhere and t elsewhere: t there, and "1" "d" where t was;
// - "1" "11" and "11" "1": the two exchanged;
// - "1" t somewhere and "11" "d" elsewhere: the two pairs exchanged.
// A key reads one way unless one of them applies, which a look at the cells after the tiles 1
// and 11 tells (`one_reading`): a board of up to 11 cells never shares its key.
//
// Rank: a move exchanges the hole with a tile, so it changes the parity of the cells' order
// and that of the hole's row plus column together: their sum (`invariant`) is the same on
// every board of a search. So the hole's place and the order of all the tiles but the last two
// fix the board, and the code is the hole's place times (cells - 1)! / 2 plus the mixed-radix
// rank of those tiles: below 16 * 15! / 2 < 2^44 on a 4 by 4 board, 181,440 on a 3 by 3 one.
// Dropping the last two tiles' order is one to one on boards of one invariant only, so the
// canonical board is taken among the boards of the search's invariant, of which the board
// itself is one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "slidon/distinct/tile_board.h"

namespace slidon {

class TileCode {
 public:
  // The codes of the boards of `shape`, whose invariant is `invariant`.
  TileCode(const TileShape& shape, unsigned invariant);

  // How many codes there are: every code is below it.
  std::uint64_t count() const { return count_; }
  // The code of `word`, a board of the search.
  std::uint64_t of(std::uint64_t word) const { return of(word, rank(word)); }
  // The same, from the rank of `word` (`rank`).
  std::uint64_t of(std::uint64_t word, std::uint64_t rank_of_word) const {
    if (cells_ <= most_cells_read_once || one_reading(word, cells_)) [[likely]] {
      return rank_of_word;
    }
    const std::uint64_t least = canonical(word);
    return least == word ? rank_of_word : rank(least);
  }
  // The rank of `word` with its hole and the cell beside it in its row, at `tile`, exchanged,
  // from the rank `rank_of_word` of `word`, whose hole is at `hole`: the tiles keep their
  // order, and only the hole's place changes.
  std::uint64_t rank_across(std::uint64_t rank_of_word, std::size_t hole, std::size_t tile) const {
    return rank_of_word + tile * per_hole_ - hole * per_hole_;
  }

  // The boards of more cells than this may share a key: they have the tiles 11 and 12.
  static constexpr std::size_t most_cells_read_once = 11;
  // Whether the key of `word`, a board of `cells` cells, reads as no other board.
  static bool one_reading(std::uint64_t word, std::size_t cells);
  // The parity of the order of the tiles of `word`, row by row, plus the hole's place and its
  // row and column: one number, 0 or 1, for every board of one search.
  static unsigned invariant(std::uint64_t word, const TileShape& shape);
  // The smallest word of the invariant of this search among the boards that `word`'s key
  // reads as.
  std::uint64_t canonical(std::uint64_t word) const;
  // The rank of `word`, of the search's invariant, among the boards of its shape; and the
  // same when its hole is known to be at `hole`.
  std::uint64_t rank(std::uint64_t word) const { return rank(word, shape_.hole_of(word)); }
  std::uint64_t rank(std::uint64_t word, std::size_t hole) const;

 private:
  TileShape shape_;
  std::size_t cells_;
  unsigned invariant_;
  std::uint64_t count_;
  std::uint64_t per_hole_;  // (cells - 1)! / 2
  // The weight of each ranked tile's digit: the product of the radices after its own.
  std::array<std::uint64_t, TileShape::most_cells> weights_{};
};

}  // namespace slidon

namespace slidon {

// A board of the search with its code: the key by which the visited sets of these searches
// find it.
struct TileKey {
  std::uint64_t word = 0;
  std::uint64_t code = 0;
  std::uint64_t rank = 0;  // of `word` itself, which `code` is unless the key reads several ways
};

}  // namespace slidon
