#include "slidon/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/test_boards.h"
#include "slidon/test_known_boards.h"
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

TEST(Search, KnownBoards) {
  // The count of boards expanded is pinned whether or not the search finds a solution.
  for (const slidon::test::KnownBoard& known : slidon::test::known_boards()) {
    SCOPED_TRACE(known.name);
    const Board start = slidon::test::board_of(known.start);
    const slidon::Outcome outcome = slidon::search(start);
    EXPECT_EQ(outcome.visited, known.visited);
    // A change that stops the guesses coming true, or that counts them wrong, changes no
    // output: these counts show it.
    EXPECT_EQ(outcome.taken, known.taken);
    EXPECT_EQ(outcome.foreseen, known.foreseen);
    if (!known.solved) {
      EXPECT_FALSE(outcome.solution);
      continue;
    }
    const auto& solution = outcome.solution;
    ASSERT_TRUE(solution);
    EXPECT_EQ(text(solution->moved), known.moved);
    EXPECT_EQ(text(solution->directions), known.directions);
    EXPECT_EQ(Board(solution->goal), slidon::test::board_of(slidon::test::goal_of(known)));
    expect_replays(start, *solution);
  }
}

TEST(Search, HardestBoardsReplay) {
  for (const Board& start :
       {board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), board({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}})}) {
    const auto solution = slidon::search(start).solution;
    ASSERT_TRUE(solution) << hash(start);
    EXPECT_GE(solution->moved.size(), 31U) << "these boards need 31 moves at the least";
    expect_replays(start, *solution);
  }
}

TEST(Search, PicksTheNarrowNodeWhereNoBoardCanOverflowItsScore) {
  // A tile of number v on a board of one row and two cells has the goal row (v - 1) / 2, so
  // its boards' estimates are that row plus 1, and the most any arrangement could have is that
  // row plus 2. The narrow node serves where that bound leaves room for its inline depths,
  // whatever the start board's own estimate, which is one less here.
  struct Case {
    slidon::test::Rows start;
    slidon::NodeLayout layout;
  };
  using enum slidon::NodeLayout;
  const std::vector<Case> cases = {
      // Boards of distinct tiles, 3 to 16 of them with one hole, take the nodes that hold
      // their boards; other boards, ragged, with a tile twice or missing, or of more cells,
      // the general ones.
      {{{5, 6, 4}, {3, 7, 2}, {0, 1, 8}}, Tile},
      {{{5, 6, 4}, {3, 7, 2}, {0, 1, 9}}, Narrow},
      {{{5, 6, 4}, {3, 7, 2}, {0, 1, 1}}, Narrow},
      {{{2, 1}, {0}}, Narrow},
      {{{2, 0, 1}}, Tile},
      {{{1, 0}}, Narrow},
      {{{9, 8, 5, 11}, {13, 4, 6, 15}, {0, 10, 3, 12}, {14, 1, 2, 7}}, Tile},
      {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}}, Tile},
      {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}}, Narrow},
      {{{130929, 0}}, Narrow},  // the bound 65466: with 68 moves the score stays below 65535
      {{{130931, 0}}, Wide},    // the bound 65467, the start board's estimate 65466
      {{{0, 4294967295U}}, Wide},
      // Keys of more than 24 characters are kept in the other visited set, with wide nodes.
      {{{7, 2, 3, 4, 5},
        {1, 6, 8, 0, 9},
        {11, 12, 13, 14, 10},
        {16, 22, 17, 18, 15},
        {21, 23, 19, 24, 20}},
       Wide},
  };
  for (const Case& c : cases) {
    const Board start = slidon::test::board_of(c.start);
    SCOPED_TRACE(hash(start));
    EXPECT_EQ(slidon::search(start).layout, c.layout);
  }
}

TEST(Search, NoHoleRunsTheOpenListEmpty) {
  // The root is expanded, and has no children.
  const slidon::Outcome outcome = slidon::search(board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_FALSE(outcome.solution);
  EXPECT_EQ(outcome.visited, 1U);
}

TEST(Search, RaggedBoardsStayInsideTheirRows) {
  // The hole's right neighbour (1, 2) passes the first row's length but lies beyond the end of
  // its own short row: that move is skipped. No goal exists (the hole and the tile 4 share a
  // goal place), so the search runs the open list empty.
  EXPECT_FALSE(slidon::search(board({{1, 2, 3}, {4, 0}})).solution);
  // The hole under a shorter row: its upper neighbour (1, 2) is missing. The goal is the rows
  // 1 2 3 / 4 5 / 7 8 and the hole.
  const Board under_short_row = board({{1, 2, 3}, {7, 4}, {5, 8, 0}});
  const auto solution = slidon::search(under_short_row).solution;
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
  const slidon::Outcome outcome = slidon::search(big);
  EXPECT_EQ(outcome.visited, 1U);
  const auto& solution = outcome.solution;
  ASSERT_TRUE(solution);
  EXPECT_EQ(text(solution->moved), "[Value(16899)]");
  EXPECT_EQ(text(solution->directions), "[Right]");
  expect_replays(big, *solution);
}

}  // namespace

namespace {

// The board `moves` random moves from the goal of a `rows` by `columns` board.
Board scrambled(std::size_t rows, std::size_t columns, int moves, std::mt19937_64& random) {
  slidon::test::Rows cells(rows, std::vector<std::uint32_t>(columns));
  for (std::size_t i = 0; i < rows * columns; ++i) {
    cells[i / columns][i % columns] = static_cast<std::uint32_t>((i + 1) % (rows * columns));
  }
  std::size_t r = rows - 1;
  std::size_t c = columns - 1;
  for (int m = 0; m < moves; ++m) {
    const std::size_t way = random() % 4;
    const std::size_t to_r = way == 0 ? r - 1 : way == 1 ? r + 1 : r;
    const std::size_t to_c = way == 2 ? c - 1 : way == 3 ? c + 1 : c;
    if (to_r < rows && to_c < columns) {
      std::swap(cells[r][c], cells[to_r][to_c]);
      r = to_r;
      c = to_c;
    }
  }
  return slidon::test::board_of(cells);
}

void expect_same_outcome(const slidon::Outcome& tiles, const slidon::Outcome& general) {
  EXPECT_EQ(tiles.layout, slidon::NodeLayout::Tile);
  EXPECT_NE(general.layout, slidon::NodeLayout::Tile);
  EXPECT_EQ(tiles.visited, general.visited);
  EXPECT_EQ(tiles.taken, general.taken);
  EXPECT_EQ(tiles.foreseen, general.foreseen);
  ASSERT_EQ(tiles.solution.has_value(), general.solution.has_value());
  if (tiles.solution) {
    EXPECT_EQ(text(tiles.solution->moved), text(general.solution->moved));
    EXPECT_EQ(text(tiles.solution->directions), text(general.solution->directions));
    EXPECT_EQ(Board(tiles.solution->goal), Board(general.solution->goal));
  }
}

TEST(Search, BoardsOfDistinctTilesAnswerAsTheGeneralSearch) {
  // Boards of every shape up to 16 cells, some of whose keys are shared on the larger ones,
  // the same with the nodes that hold their boards as with those that keep their moves: the
  // same counts, the same path read back from the visited set.
  std::mt19937_64 random(43);
  struct Shape {
    std::size_t rows;
    std::size_t columns;
    int moves;
  };
  // On a board that is not square no board has the estimate 0 (the goal column is taken
  // modulo the rows), so those searches expand every board they reach: small ones only.
  const std::vector<Shape> shapes = {{1, 3, 5},  {2, 3, 30}, {3, 2, 30}, {2, 4, 40},
                                     {4, 2, 40}, {3, 3, 60}, {4, 4, 30}, {4, 4, 50}};
  for (const Shape& shape : shapes) {
    for (int n = 0; n < 4; ++n) {
      const Board start = scrambled(shape.rows, shape.columns, shape.moves, random);
      SCOPED_TRACE(hash(start));
      expect_same_outcome(slidon::search(start), slidon::search_general(start));
    }
  }
  // Boards of the other invariant reach no goal: every board of theirs is expanded, and the
  // open list runs empty.
  for (const slidon::test::Rows& rows : std::vector<slidon::test::Rows>{
           {{2, 1, 3}, {4, 5, 0}}, {{2, 1, 3, 4}, {5, 6, 7, 0}}, {{2, 1, 0}}}) {
    const Board start = slidon::test::board_of(rows);
    SCOPED_TRACE(hash(start));
    const slidon::Outcome outcome = slidon::search(start);
    EXPECT_FALSE(outcome.solution);
    expect_same_outcome(outcome, slidon::search_general(start));
  }
  EXPECT_EQ(slidon::search(board({{2, 1, 3}, {4, 5, 0}})).visited, 360U);
  EXPECT_EQ(slidon::search(board({{2, 1, 3, 4}, {5, 6, 7, 0}})).visited, 20'160U);
  EXPECT_EQ(slidon::search(board({{2, 1, 0}})).visited, 3U);
}

TEST(Search, TileSearchGivesUpPastItsNodesScores) {
  // The sample's children score at most 28: with room for that score the search answers, and
  // with one less it gives up, and `search` answers alike with the general nodes.
  const Board start = slidon::test::board_of(slidon::test::known_board("sample").start);
  constexpr std::uint64_t most = 28;
  const std::optional<slidon::Outcome> at = slidon::search_tiles(start, most);
  ASSERT_TRUE(at);
  expect_same_outcome(*at, slidon::search_general(start));
  EXPECT_FALSE(slidon::search_tiles(start, most - 1));
  // The root's own score past it: given up before anything is searched.
  EXPECT_FALSE(slidon::search_tiles(start, slidon::heuristic(start) - 1));
  EXPECT_EQ(slidon::search(start).visited, 748U);
}

}  // namespace
