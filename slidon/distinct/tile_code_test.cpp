#include "slidon/distinct/tile_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "slidon/distinct/tile_board.h"

namespace {

using slidon::TileCode;
using slidon::TileShape;

std::uint64_t word_of(const std::vector<unsigned>& cells) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    word |= std::uint64_t{cells[i]} << (4 * i);
  }
  return word;
}

std::vector<unsigned> cells_of(std::uint64_t word, std::size_t cells) {
  std::vector<unsigned> list;
  for (std::size_t i = 0; i < cells; ++i) {
    list.push_back(TileShape::at(word, i));
  }
  return list;
}

// The key as the search writes it: each tile in decimal, "v" for the hole.
std::string key_of(std::uint64_t word, std::size_t cells) {
  std::string key;
  for (const unsigned number : cells_of(word, cells)) {
    key += number == 0 ? std::string("v") : std::to_string(number);
  }
  return key;
}

// Every board of `cells` cells, each number below `cells` once, that `key` reads as: the
// oracle, by trying every way to cut the key.
void readings(const std::string& key, std::size_t at, std::size_t cells, std::uint32_t used,
              std::vector<unsigned>& read, std::vector<std::uint64_t>& found) {
  if (at == key.size()) {
    if (read.size() == cells) {
      found.push_back(word_of(read));
    }
    return;
  }
  auto take = [&](unsigned number, std::size_t length) {
    if (number < cells && (used >> number & 1U) == 0) {
      read.push_back(number);
      readings(key, at + length, cells, used | 1U << number, read, found);
      read.pop_back();
    }
  };
  if (key[at] == 'v') {
    take(0, 1);
    return;
  }
  const auto digit = static_cast<unsigned>(key[at] - '0');
  if (digit != 0) {
    take(digit, 1);
  }
  if (digit == 1 && at + 1 < key.size() && key[at + 1] != 'v') {
    take(10 + static_cast<unsigned>(key[at + 1] - '0'), 2);
  }
}

std::vector<std::uint64_t> all_readings(std::uint64_t word, std::size_t cells) {
  std::vector<unsigned> read;
  std::vector<std::uint64_t> found;
  readings(key_of(word, cells), 0, cells, 0, read, found);
  return found;
}

// The canonical board by the oracle: the smallest reading of the board's own invariant.
std::uint64_t oracle_canonical(std::uint64_t word, const TileShape& shape) {
  const unsigned invariant = TileCode::invariant(word, shape);
  std::uint64_t least = word;
  for (const std::uint64_t other : all_readings(word, shape.cells())) {
    if (TileCode::invariant(other, shape) == invariant) {
      least = std::min(least, other);
    }
  }
  return least;
}

TEST(TileCode, SharedKeysReadAsTheOracleReadsThem) {
  // Boards of 4 by 4 whose keys read several ways, one for each re-reading, a pair of them,
  // and boards one cell away from each, whose keys read once.
  struct Case {
    std::vector<unsigned> cells;
    std::size_t readings;
  };
  const TileShape shape{4, 4};
  const std::vector<Case> cases = {
      // "1" "2" and "12": the tile 12 where 1 and 2 are, and 1 and 2 where 12 is; on the goal
      // board, "11" "12" reads as "11" "1" "2" too, and "1" "11" "2" after that.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, 3},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15, 0}, 2},
      {{1, 5, 3, 4, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, 2},  // "1" "5" and "15"
      {{1, 6, 3, 4, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, 1},  // 16 is no tile
      {{1, 0, 3, 4, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6}, 1},  // the hole ends "1"
      {{6, 3, 4, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}, 1},  // "1" last
      // "1" "11" and "11" "1".
      {{2, 3, 1, 11, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 0}, 3},  // the key of the next one
      {{2, 3, 11, 1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 0}, 3},  // and "11" "14", "13" "1" "4"
      {{2, 3, 11, 1, 0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}, 2},  // "11" "1" alone
      {{2, 3, 11, 4, 1, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 0}, 2},  // "1" "5"
      {{2, 3, 11, 4, 1, 0, 6, 7, 8, 9, 10, 12, 13, 14, 15, 5}, 1},
      // "1" "13" and "11" "3": "113" twice.
      {{1, 13, 2, 4, 5, 6, 7, 8, 9, 10, 11, 3, 12, 14, 15, 0}, 2},
      {{1, 13, 2, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 14, 15, 3}, 1},
      // "1" "10" reads as "11" "0" only if 0 were a tile: once.
      {{1, 10, 2, 4, 5, 6, 7, 8, 9, 3, 11, 0, 12, 14, 15, 13}, 1},
      // "1" "12" and "11" "2"; "11" "1" "2" with the "1" "2" read as "12" too.
      {{1, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 13, 14, 15, 0}, 2},
      // "11" "1" "2", "1" "11" "2", and "11" "12" with "1" "2" where 12 was.
      {{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 0}, 3},
  };
  for (const Case& c : cases) {
    const std::uint64_t word = word_of(c.cells);
    SCOPED_TRACE(key_of(word, 16));
    const std::vector<std::uint64_t> found = all_readings(word, 16);
    ASSERT_EQ(found.size(), c.readings);
    EXPECT_EQ(TileCode::one_reading(word, 16), c.readings == 1);
    const TileCode code(shape, TileCode::invariant(word, shape));
    EXPECT_EQ(code.canonical(word), oracle_canonical(word, shape));
    // Every reading of the search's invariant has the same code, and it is the canonical
    // board's rank.
    for (const std::uint64_t other : found) {
      if (TileCode::invariant(other, shape) == TileCode::invariant(word, shape)) {
        EXPECT_EQ(code.of(other), code.of(word)) << key_of(other, 16);
      }
    }
    EXPECT_EQ(code.of(word), code.rank(code.canonical(word)));
  }
}

TEST(TileCode, RandomBoardsReadAsTheOracleReadsThem) {
  // The fast test and the re-readings against every way to cut the key, on boards of every
  // size whose keys can be shared, from 12 cells (the tile 11 appears) to 16.
  std::mt19937_64 random(43);
  const std::vector<TileShape> shapes = {{3, 4}, {1, 13}, {2, 7}, {3, 5}, {4, 4}};
  constexpr int boards_a_shape = 400'000;
  std::size_t shared = 0;
  for (const TileShape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.rows) + " by " + std::to_string(shape.columns));
    std::vector<unsigned> cells(shape.cells());
    std::iota(cells.begin(), cells.end(), 0U);
    const TileCode even(shape, 0);
    const TileCode odd(shape, 1);
    for (int n = 0; n < boards_a_shape; ++n) {
      std::shuffle(cells.begin(), cells.end(), random);
      const std::uint64_t word = word_of(cells);
      const std::size_t found = all_readings(word, shape.cells()).size();
      ASSERT_EQ(TileCode::one_reading(word, shape.cells()), found == 1) << key_of(word, 16);
      if (found > 1) {
        ++shared;
        const TileCode& code = TileCode::invariant(word, shape) == 0 ? even : odd;
        ASSERT_EQ(code.canonical(word), oracle_canonical(word, shape)) << key_of(word, 16);
      }
    }
  }
  // About a third of the boards of 16 cells share their keys.
  EXPECT_GT(shared, std::size_t{boards_a_shape} / 2);
}

TEST(TileCode, BoardsOfElevenCellsOrFewerReadOnce) {
  // The tile 10 follows "1" only as "10": 0 is the hole, written "v".
  const std::uint64_t word = word_of({1, 10, 2, 3, 4, 5, 6, 7, 8, 9, 0});
  EXPECT_TRUE(TileCode::one_reading(word, 11));
  EXPECT_EQ(all_readings(word, 11).size(), 1U);
  EXPECT_EQ(TileCode::most_cells_read_once, 11U);
  // At 12 cells, the tile 11 can follow the tile 1.
  const std::uint64_t twelve = word_of({1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0});
  EXPECT_FALSE(TileCode::one_reading(twelve, 12));
  EXPECT_EQ(all_readings(twelve, 12).size(), 2U);
}

// Every board of `shape`, by the permutations of its cells.
template <class Each>
void for_each_board(const TileShape& shape, Each each) {
  std::vector<unsigned> cells(shape.cells());
  std::iota(cells.begin(), cells.end(), 0U);
  do {
    each(word_of(cells));
  } while (std::next_permutation(cells.begin(), cells.end()));
}

TEST(TileCode, RanksOfOneInvariantAreEveryCodeOnce) {
  // On small shapes, every board of one invariant has its own code, and the codes are those
  // below the count, each once; the boards of the other invariant too.
  for (const TileShape shape :
       {TileShape{1, 3}, TileShape{2, 3}, TileShape{2, 4}, TileShape{3, 3}}) {
    SCOPED_TRACE(std::to_string(shape.rows) + " by " + std::to_string(shape.columns));
    for (unsigned invariant = 0; invariant < 2; ++invariant) {
      const TileCode code(shape, invariant);
      std::vector<bool> seen(code.count());
      std::size_t boards = 0;
      for_each_board(shape, [&](std::uint64_t word) {
        if (TileCode::invariant(word, shape) != invariant) {
          return;
        }
        const std::uint64_t rank = code.of(word);
        ASSERT_LT(rank, code.count());
        ASSERT_FALSE(seen[rank]) << "two boards share the code " << rank;
        seen[rank] = true;
        ++boards;
      });
      EXPECT_EQ(boards, code.count());
    }
  }
}

TEST(TileCode, CountsAtTheLimits) {
  // 3 cells: the hole's 3 places, and the tiles' one order of each invariant; 16 cells: below
  // 2^44, the bits a code has.
  EXPECT_EQ(TileCode(TileShape{1, 3}, 0).count(), 3U);
  EXPECT_EQ(TileCode(TileShape{3, 3}, 0).count(), 181'440U);
  const std::uint64_t most = TileCode(TileShape{4, 4}, 0).count();
  EXPECT_EQ(most, 10'461'394'944'000U);
  EXPECT_LT(most, std::uint64_t{1} << 44);
  EXPECT_GT(most, std::uint64_t{1} << 43);
}

TEST(TileCode, RanksOfLargeBoardsAreDistinct) {
  // Random 4 by 4 boards of one invariant: no two share a code, and each is below the count.
  // The last two tiles' order is left out of the rank, so the board with them exchanged, of
  // the other invariant, has the same code: that is why a canonical board is of the search's.
  const TileShape shape{4, 4};
  const TileCode code(shape, 0);
  std::mt19937_64 random(44);
  std::vector<unsigned> cells(16);
  std::iota(cells.begin(), cells.end(), 0U);
  std::unordered_set<std::uint64_t> boards;
  std::unordered_set<std::uint64_t> ranks;
  while (boards.size() < 200'000) {
    std::shuffle(cells.begin(), cells.end(), random);
    const std::uint64_t word = word_of(cells);
    if (TileCode::invariant(word, shape) != 0 || !boards.insert(word).second) {
      continue;
    }
    const std::uint64_t rank = code.rank(word);
    ASSERT_LT(rank, code.count());
    ASSERT_TRUE(ranks.insert(rank).second) << key_of(word, 16);
    // The last two tiles exchanged.
    std::vector<std::size_t> tiles;
    for (std::size_t i = 0; i < 16; ++i) {
      if (cells[i] != 0) {
        tiles.push_back(i);
      }
    }
    std::vector<unsigned> other = cells;
    std::swap(other[tiles[13]], other[tiles[14]]);
    EXPECT_EQ(TileCode::invariant(word_of(other), shape), 1U);
    EXPECT_EQ(code.rank(word_of(other)), rank);
  }
}

TEST(TileCode, MovesToTheNextCellRankFromTheirParents) {
  // The hole and the cell after or before it exchanged: the tiles keep their order, so the
  // rank changes by the hole's places alone; at either end of a row and across rows of one
  // cell too.
  std::mt19937_64 random(47);
  for (const TileShape shape :
       {TileShape{3, 3}, TileShape{4, 4}, TileShape{5, 1}, TileShape{2, 7}}) {
    const TileCode code(shape, 0);
    std::vector<unsigned> cells(shape.cells());
    std::iota(cells.begin(), cells.end(), 0U);
    for (int n = 0; n < 2000; ++n) {
      std::shuffle(cells.begin(), cells.end(), random);
      const std::uint64_t word = word_of(cells);
      const std::size_t hole = shape.hole_of(word);
      for (const std::size_t tile : {hole - 1, hole + 1}) {
        if (tile < shape.cells()) {
          const std::uint64_t next = TileShape::exchanged(word, hole, tile);
          ASSERT_EQ(code.rank_across(code.rank(word), hole, tile), code.rank(next))
              << key_of(word, shape.cells()) << " to " << tile;
        }
      }
    }
  }
}

TEST(TileCode, InvariantHoldsAcrossMoves) {
  // A move changes the cells' order and the hole's row plus column each by one; exchanging
  // two tiles changes the invariant.
  std::mt19937_64 random(45);
  for (const TileShape shape :
       {TileShape{3, 3}, TileShape{4, 4}, TileShape{2, 5}, TileShape{5, 3}}) {
    std::vector<unsigned> cells(shape.cells());
    std::iota(cells.begin(), cells.end(), 0U);
    std::shuffle(cells.begin(), cells.end(), random);
    std::uint64_t word = word_of(cells);
    const unsigned invariant = TileCode::invariant(word, shape);
    for (int move = 0; move < 1000; ++move) {
      const std::size_t hole = shape.hole_of(word);
      const auto direction = static_cast<slidon::Direction>(random() % 4);
      if (const auto tile = shape.beside(hole, direction)) {
        word = TileShape::exchanged(word, hole, *tile);
        ASSERT_EQ(TileCode::invariant(word, shape), invariant);
      }
    }
    const std::size_t first = shape.hole_of(word) == 0 ? 1 : 0;
    const std::size_t second = shape.hole_of(word) == 2 ? 3 : 2;
    std::vector<unsigned> swapped = cells_of(word, shape.cells());
    std::swap(swapped[first], swapped[second]);
    EXPECT_NE(TileCode::invariant(word_of(swapped), shape), invariant);
  }
}

}  // namespace
