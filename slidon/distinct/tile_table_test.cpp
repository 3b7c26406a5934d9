#include "slidon/distinct/tile_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using slidon::Direction;
using slidon::TileKey;
using slidon::TileTable;

TEST(TileTable, KeepsEachCodesMoveInItsOwnBits) {
  // Codes side by side share a byte: each keeps its own move, the first code and the last.
  constexpr std::uint64_t count = 181'441;  // odd: the last code's byte has one
  TileTable table(count);
  const Direction moves[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
  for (std::uint64_t code :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, count - 2, count - 1}) {
    EXPECT_FALSE(table.contains(table.prefetch(TileKey{0, code})));
    EXPECT_TRUE(table.insert(code, moves[code % 4]));
  }
  EXPECT_EQ(table.size(), 5U);
  for (std::uint64_t code :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, count - 2, count - 1}) {
    EXPECT_TRUE(table.contains(code));
    EXPECT_EQ(table.direction(code), moves[code % 4]) << code;
    // A second insert changes nothing.
    EXPECT_FALSE(table.insert(code, moves[(code + 1) % 4]));
    EXPECT_EQ(table.direction(code), moves[code % 4]) << code;
  }
  EXPECT_FALSE(table.contains(3));
  EXPECT_EQ(table.direction(count - 3), std::nullopt);
  // The root's move is kept as a move, and the board is there.
  EXPECT_TRUE(table.insert(5, Direction::Init));
  EXPECT_TRUE(table.contains(5));
}

TEST(TileTable, HoldsEveryCodeOfItsLimit) {
  TileTable table(TileTable::most_codes);
  EXPECT_TRUE(table.insert(TileTable::most_codes - 1, Direction::Right));
  EXPECT_EQ(table.direction(TileTable::most_codes - 1), Direction::Right);
  EXPECT_FALSE(table.contains(TileTable::most_codes - 2));
}

}  // namespace
