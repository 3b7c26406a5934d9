#include "slidon/distinct/tile_board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "slidon/test_boards.h"

namespace {

using slidon::Direction;
using slidon::TileShape;
using slidon::test::board_of;
using Rows = std::vector<std::vector<std::uint32_t>>;

TEST(TileBoard, StartsOfDistinctTilesOnly) {
  struct Case {
    Rows rows;
    bool tiles;
  };
  const std::vector<Case> cases = {
      {{{2, 0, 1}}, true},  // 3 cells, the fewest
      {{{1, 0}}, false},    // 2
      {{{1, 2, 3}, {4, 0, 6}, {7, 5, 8}}, true},
      {{{1, 2, 3}, {4, 0, 6}, {7, 5, 9}}, false},  // 9 is past the cells
      {{{1, 2, 3}, {4, 0, 6}, {7, 5, 5}}, false},  // 5 twice, 8 missing
      {{{1, 2, 3}, {4, 0, 6}, {7, 0, 8}}, false},  // two holes
      {{{1, 2, 3}, {4, 5, 6}, {7, 8}}, false},     // ragged
      {{{1, 2}, {3, 4, 5}, {6, 7, 0}}, false},
      {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}}, true},  // 16, the most
      {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}}, false},   // 17
      {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}}, true},
      {{{3}, {1}, {0}, {2}}, true},
  };
  for (const Case& c : cases) {
    const slidon::Board board = board_of(c.rows);
    SCOPED_TRACE(hash(board));
    const std::optional<slidon::TileStart> start = slidon::tile_start(board);
    ASSERT_EQ(start.has_value(), c.tiles);
    if (start) {
      // The word holds the cells row by row, and gives the board back.
      EXPECT_EQ(slidon::Board(start->shape.board(start->word)), board);
      EXPECT_EQ(start->shape.rows, c.rows.size());
      EXPECT_EQ(start->shape.columns, c.rows[0].size());
    }
  }
}

TEST(TileBoard, CellsHoleAndExchanges) {
  const auto start =
      slidon::tile_start(board_of({{9, 8, 5, 11}, {13, 4, 6, 15}, {0, 10, 3, 12}, {14, 1, 2, 7}}));
  ASSERT_TRUE(start);
  const TileShape& shape = start->shape;
  EXPECT_EQ(TileShape::at(start->word, 0), 9U);
  EXPECT_EQ(TileShape::at(start->word, 15), 7U);
  EXPECT_EQ(shape.hole_of(start->word), 8U);
  // The hole with the cell above it, then the hole at 4 with the one on its right.
  const std::uint64_t up = TileShape::exchanged(start->word, 8, 4);
  EXPECT_EQ(TileShape::at(up, 8), 13U);
  EXPECT_EQ(TileShape::at(up, 4), 0U);
  EXPECT_EQ(shape.hole_of(up), 4U);
  EXPECT_EQ(shape.hole_of(TileShape::exchanged(up, 4, 5)), 5U);
  // The hole in the last cell of a board of 16, and in that of a smaller one, whose cells past
  // the board hold 0 too.
  const auto full =
      slidon::tile_start(board_of({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}}));
  EXPECT_EQ(full->shape.hole_of(full->word), 15U);
  const auto small = slidon::tile_start(board_of({{1, 2}, {0, 3}}));
  EXPECT_EQ(small->shape.hole_of(small->word), 2U);
}

TEST(TileBoard, PlacesBesideStayOnTheBoard) {
  const TileShape shape{3, 4};
  EXPECT_EQ(shape.beside(0, Direction::Up), std::nullopt);
  EXPECT_EQ(shape.beside(0, Direction::Left), std::nullopt);
  EXPECT_EQ(shape.beside(0, Direction::Down), 4U);
  EXPECT_EQ(shape.beside(0, Direction::Right), 1U);
  EXPECT_EQ(shape.beside(3, Direction::Right), std::nullopt);
  EXPECT_EQ(shape.beside(4, Direction::Left), std::nullopt);
  EXPECT_EQ(shape.beside(11, Direction::Down), std::nullopt);
  EXPECT_EQ(shape.beside(11, Direction::Up), 7U);
  EXPECT_EQ(slidon::reverse(Direction::Up), Direction::Down);
  EXPECT_EQ(slidon::reverse(Direction::Left), Direction::Right);
  EXPECT_EQ(shape.place(6).at.row, 1);
  EXPECT_EQ(shape.place(6).at.column, 2);
}

}  // namespace
