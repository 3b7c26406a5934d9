#include "slidon/board.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formatting/forms.h"

#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::Cell;
using slidon::test::board;

TEST(Cell, EqualityAndDebugForm) {
  EXPECT_EQ(Cell::hole(), Cell::hole());
  EXPECT_EQ(Cell::tile(3), Cell::tile(3));
  EXPECT_NE(Cell::tile(3), Cell::tile(4));
  EXPECT_EQ(Cell::from_number(0), Cell::hole());
  EXPECT_EQ(Cell::from_number(7), Cell::tile(7));
  EXPECT_TRUE(Cell::hole().empty());
  EXPECT_FALSE(Cell::tile(7).empty());
  std::string out;
  formatting::debug(out, std::vector<Cell>{Cell::tile(8), Cell::hole(), Cell::tile(4294967295U)});
  EXPECT_EQ(out, "[Value(8), Empty, Value(4294967295)]");
}

struct BoardCase {
  const char* name;
  Board board;
  std::string drawing;
  std::string key;
};

TEST(Board, DrawingsAndKeys) {
  const std::vector<BoardCase> cases = {
      {"empty", Board(), "", ""},
      {"goal", board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}),
       "|    1|    2|    3|\n|    4|    5|    6|\n|    7|    8|empty|\n", "12345678v"},
      {"example", board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}),
       "|    1|    2|    3|\n|    4|    6|    8|\n|    7|    5|empty|\n", "12346875v"},
      {"two holes", board({{0, 1}, {0, 2}}), "|empty|    1|\n|empty|    2|\n", "v1v2"},
      {"six digits in a one-cell row", board({{123456}}), "|123456|\n", "123456"},
      {"ragged", board({{1, 2, 3}, {4, 0}, {6, 7, 8}}),
       "|    1|    2|    3|\n|    4|empty|\n|    6|    7|    8|\n", "1234v678"},
      {"a row without cells", board({{}}), "|\n", ""},
      {"two-digit numbers collide", board({{1, 12}}), "|    1|   12|\n", "112"},
      {"... with these", board({{11, 2}}), "|   11|    2|\n", "112"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slidon::test::drawing(c.board), c.drawing) << c.name;
    EXPECT_EQ(hash(c.board), c.key) << c.name;
    // Each cell's text stands in the key where its start says, and the last one ends it.
    const std::span<const Cell> cells = slidon::BoardView(c.board).cells();
    std::vector<std::size_t> starts(cells.size());
    key_starts(c.board, starts);
    std::size_t end = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string text = cells[i].empty() ? "v" : std::to_string(cells[i].number());
      EXPECT_EQ(c.key.substr(starts[i], text.size()), text) << c.name << ", cell " << i;
      end = starts[i] + text.size();
    }
    EXPECT_EQ(end, c.key.size()) << c.name;
  }
  // Boards of different shapes can share a key.
  EXPECT_EQ(hash(board({{1, 2}, {3}})), hash(board({{1}, {2, 3}})));
}

TEST(Board, HeuristicCountsTheHoleAndUsesBothDivisors) {
  struct Case {
    const char* name;
    Board board;
    std::uint32_t estimate;
  };
  const std::vector<Case> cases = {
      {"goal", board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}), 0},
      {"three tiles off", board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}), 4},
      {"tile and hole swapped", board({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}), 2},
      {"hole first", board({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}), 16},
      // 10 on a 3 by 3 board: goal column 0, goal row 3, below the board.
      {"number above the cells", board({{10, 2, 3}, {4, 5, 6}, {7, 8, 0}}), 3},
      // Two holes both measured against the goal place of 9.
      {"two holes", board({{1, 2, 3}, {4, 5, 6}, {7, 0, 0}}), 1 + 0},
      // Rows of 3, 2 and 3 cells: each cell is measured from its own place.
      {"ragged", board({{1, 2, 3}, {4, 0}, {6, 7, 8}}), 0 + 0 + 0 + 0 + 2 + 3 + 1 + 1},
      // A 2 by 3 board: goal column (v - 1) mod 2, goal row (v - 1) div 3.
      {"wide", board({{1, 2, 3}, {4, 5, 0}}), 0 + 0 + 2 + 1 + 1 + 1},
      // Wrapping arithmetic on the largest number: goal row 4294967294 reads as -2.
      {"largest number", board({{4294967295U}}), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heuristic(c.board), c.estimate) << c.name;
  }
}

TEST(Board, SharesOfTheEstimateAddUpAndFollowAnExchange) {
  // The search updates a child's estimate from its parent's by the shares of the two cells
  // it exchanged; that must equal the estimate computed afresh, also when the sum wraps.
  for (const Board& start :
       {board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), board({{1, 2, 3}, {4, 0}, {6, 7, 8}}),
        board({{4294967295U, 0, 3}, {4000000000U, 0, 2}})}) {
    Board b = start;
    for (std::size_t round = 0; round < 50; ++round) {
      const std::size_t i1 = round % b.row_count();
      const std::size_t j1 = round % b.row(i1).size();
      const std::size_t i2 = (round * 7 + 1) % b.row_count();
      const std::size_t j2 = (round * 5) % b.row(i2).size();
      const Cell c1 = b.at(i1, j1);
      const Cell c2 = b.at(i2, j2);
      const std::uint32_t before = heuristic(b);
      const std::uint32_t expected = before - slidon::distance_to_goal(b, c1, i1, j1) -
                                     slidon::distance_to_goal(b, c2, i2, j2) +
                                     slidon::distance_to_goal(b, c2, i1, j1) +
                                     slidon::distance_to_goal(b, c1, i2, j2);
      b.exchange(i1, j1, i2, j2);
      ASSERT_EQ(heuristic(b), expected) << hash(b);
    }
  }
}

TEST(Board, FindsTheFirstHoleInRowMajorOrder) {
  // The last row holds the first hole, or none does and every row is read to its end and no
  // further; a ragged board's short row is read by its own length.
  struct Case {
    std::vector<std::vector<std::uint32_t>> rows;
    std::ptrdiff_t row;
    std::ptrdiff_t column;
  };
  const std::vector<Case> cases = {
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, 2, 2},
      {{{1, 0, 3}, {0, 5, 6}}, 0, 1},
      {{{1, 2, 3}, {4}, {5, 0}}, 2, 1},
      {{{2, 1, 3}, {4, 5, 6}, {7, 8, 9}}, -1, -1},
      {{{1, 2, 3}, {4}}, -1, -1},
      {{}, -1, -1},
  };
  for (const Case& c : cases) {
    const Board start = slidon::test::board_of(c.rows);
    const slidon::Position hole = slidon::find_hole(start);
    EXPECT_EQ(hole.row, c.row) << hash(start);
    EXPECT_EQ(hole.column, c.column) << hash(start);
  }
}

TEST(Board, CopiesAreDeep) {
  const Board original = board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
  Board copy = original;
  copy.exchange(2, 1, 2, 2);
  EXPECT_EQ(hash(original), "12345678v");
  EXPECT_EQ(hash(copy), "1234567v8");
  EXPECT_NE(copy, original);
}

TEST(BoardDeath, HeuristicGuards) {
  EXPECT_EXIT(heuristic(Board()), ::testing::ExitedWithCode(101), "first row");
  EXPECT_EXIT(heuristic(board({{}, {1}})), ::testing::ExitedWithCode(101),
              "attempt to divide by zero");
  EXPECT_EQ(heuristic(board({{}})), 0U);  // no cell, nothing divided
}

}  // namespace
