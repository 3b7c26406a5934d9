#include "slidon/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/test_boards.h"
#include "slidon/test_replay.h"

namespace {

using slidon::Board;
using slidon::Cell;
using slidon::Solution;
using slidon::test::board;

template <class T>
std::string text(const T& value) {
  std::string out;
  formatting::debug(out, value);
  return out;
}

void expect_replays(const Board& start, const Solution& solution) {
  EXPECT_EQ(slidon::test::replay_fault(start, solution), "") << "from " << hash(start);
}

struct Expected {
  const char* name;
  Board start;
  std::size_t visited;
  std::string moved;
  std::string directions;
};

TEST(Search, KnownBoards) {
  const std::vector<Expected> cases = {
      {"solved", board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}), 0, "[]", "[]"},
      {"one move", board({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}), 1, "[Value(8)]", "[Right]"},
      {"two moves", board({{1, 2, 3}, {4, 0, 6}, {7, 5, 8}}), 2, "[Value(5), Value(8)]",
       "[Down, Right]"},
      {"three moves", board({{1, 2, 3}, {4, 6, 0}, {7, 5, 8}}), 3, "[Value(6), Value(5), Value(8)]",
       "[Left, Down, Right]"},
      {"four moves", board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}), 4,
       "[Value(8), Value(6), Value(5), Value(8)]", "[Up, Left, Down, Right]"},
      {"six moves", board({{4, 1, 3}, {2, 0, 6}, {7, 5, 8}}), 12,
       "[Value(2), Value(4), Value(1), Value(2), Value(5), Value(8)]",
       "[Left, Up, Right, Down, Down, Right]"},
      {"sample", board({{5, 6, 4}, {3, 7, 2}, {0, 1, 8}}), 748,
       "[Value(1), Value(7), Value(6), Value(4), Value(2), Value(6), Value(3), Value(1), "
       "Value(7), Value(3), Value(4), Value(5), Value(1), Value(4), Value(3), Value(8), "
       "Value(6), Value(3), Value(5), Value(2), Value(3), Value(6)]",
       "[Right, Up, Up, Right, Down, Left, Left, Down, Right, Up, Up, Left, Down, Right, Down, "
       "Right, Up, Left, Up, Right, Down, Down]"},
      // Keys of 41 characters, kept outside their slots, through several growths of the
      // visited set.
      {"5 by 5",
       board({{7, 2, 3, 4, 5},
              {1, 6, 8, 0, 9},
              {11, 12, 13, 14, 10},
              {16, 22, 17, 18, 15},
              {21, 23, 19, 24, 20}}),
       1818,
       "[Value(4), Value(3), Value(2), Value(7), Value(1), Value(6), Value(7), Value(2), "
       "Value(3), Value(4), Value(9), Value(10), Value(15), Value(20), Value(24), Value(19), "
       "Value(23), Value(22), Value(17), Value(18), Value(19), Value(24)]",
       "[Up, Left, Left, Left, Down, Right, Up, Right, Right, Down, Right, Down, Down, Down, "
       "Left, Left, Left, Up, Right, Right, Down, Right]"},
  };
  for (const auto& c : cases) {
    const auto solution = slidon::search(c.start);
    ASSERT_TRUE(solution) << c.name;
    EXPECT_EQ(solution->visited, c.visited) << c.name;
    EXPECT_EQ(text(solution->moved), c.moved) << c.name;
    EXPECT_EQ(text(solution->directions), c.directions) << c.name;
    expect_replays(c.start, *solution);
  }
}

TEST(Search, HardestBoardsReplay) {
  for (const Board& start :
       {board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), board({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}})}) {
    const auto solution = slidon::search(start);
    ASSERT_TRUE(solution) << hash(start);
    EXPECT_GE(solution->moved.size(), 31U) << "these boards need 31 moves at the least";
    expect_replays(start, *solution);
  }
}

TEST(Search, NoHoleRunsTheOpenListEmpty) {
  EXPECT_FALSE(slidon::search(board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}})));
}

TEST(Search, RaggedBoardsStayInsideTheirRows) {
  // The hole's right neighbour (1, 2) passes the first row's length but lies beyond the end of
  // its own short row: that move is skipped. No goal exists (the hole and the tile 4 share a
  // goal place), so the search runs the open list empty.
  EXPECT_FALSE(slidon::search(board({{1, 2, 3}, {4, 0}})));
  // The hole under a shorter row: its upper neighbour (1, 2) is missing. The goal is the rows
  // 1 2 3 / 4 5 / 7 8 and the hole.
  const Board under_short_row = board({{1, 2, 3}, {7, 4}, {5, 8, 0}});
  const auto solution = slidon::search(under_short_row);
  ASSERT_TRUE(solution);
  EXPECT_EQ(text(solution->directions), "[Left, Left, Up, Right, Down, Right]");
  expect_replays(under_short_row, *solution);
}

TEST(Search, BoardsBeyond127RowsAndColumns) {
  // A 130 by 130 board one move from its goal: the tile 16899 and the hole exchanged in the
  // bottom-right corner. Positions past 127 must not wrap.
  constexpr std::uint32_t side = 130;
  std::vector<std::uint32_t> row_ends;
  std::vector<Cell> cells;
  for (std::uint32_t v = 1; v <= side * side; ++v) {
    cells.push_back(Cell::from_number(v == side * side ? 0 : v));
    if (v % side == 0) {
      row_ends.push_back(v);
    }
  }
  Board big(row_ends, cells);
  big.exchange(side - 1, side - 2, side - 1, side - 1);
  const auto solution = slidon::search(big);
  ASSERT_TRUE(solution);
  EXPECT_EQ(solution->visited, 1U);
  EXPECT_EQ(text(solution->moved), "[Value(16899)]");
  EXPECT_EQ(text(solution->directions), "[Right]");
  expect_replays(big, *solution);
}

}  // namespace
