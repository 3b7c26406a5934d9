#include "slidon/workbench.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "slidon/narrow_move.h"
#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::Direction;
using slidon::Move;
using slidon::Position;
using slidon::Workbench;
using slidon::test::board;

constexpr std::array<Direction, 4> directions = {Direction::Up, Direction::Left, Direction::Down,
                                                 Direction::Right};

// Checks that the bench rebuilds `node`, of either layout, as `played` and finds the same
// first hole.
template <class Node>
void expect_rebuilt(Workbench& bench, const Node& node, const Board& played) {
  EXPECT_EQ(Board(bench.rebuild(node)), played);
  const Position expected = slidon::find_hole(played);
  EXPECT_EQ(bench.hole().row, expected.row);
  EXPECT_EQ(bench.hole().column, expected.column);
}

TEST(Workbench, RebuildsWhatPlayingTheMovesGives) {
  // Random legal paths, each move played with `play` on a board of its own: rectangular with
  // one hole, ragged, with several holes, and both; ragged ones with a last row longer than
  // the first, which only that row tells from a rectangle, with one hole and with several.
  // A second bench follows each move from the board before it. The paths run past the moves
  // that either node layout keeps inline, 68 and 76, and both layouts are rebuilt.
  const std::vector<Board> starts = {
      board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}}),
      board({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 0}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}}),
      board({{1, 2, 3}, {4, 0}, {5, 6, 7}, {8}}),
      board({{0, 1, 0}, {2, 0, 3}, {4, 5, 6}}),
      board({{1, 0, 2, 3}, {4, 0}, {0, 5, 6}}),
      board({{0, 0, 0, 0}}),
      board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9, 0}}),
      board({{2, 1, 3}, {4, 0, 6}, {7, 8, 9, 10}}),
      board({{2, 0, 3}, {4, 5, 0}, {7, 0, 9, 0}}),
  };
  std::mt19937 random(25);
  for (const Board& start : starts) {
    SCOPED_TRACE(slidon::hash(start));
    Workbench bench(start);
    Workbench follower(start);
    for (int path = 0; path < 20; ++path) {
      Board played = start;
      Move node = Move::root(0);
      slidon::NarrowMove narrow = slidon::NarrowMove::root(0);
      expect_rebuilt(bench, node, played);
      EXPECT_EQ(bench.moved_cell(), slidon::Cell::hole());
      for (std::uint32_t depth = 1; depth <= 80; ++depth) {
        std::vector<Direction> legal;
        for (const Direction d : directions) {
          if (on_board(played, neighbour(find_hole(played), d))) {
            legal.push_back(d);
          }
        }
        ASSERT_FALSE(legal.empty());
        const Direction d = legal[random() % legal.size()];
        const slidon::Cell moved = play(played, d);
        node = node.child(d, 0);
        narrow = narrow.child(d, 0);
        follower.follow(bench, d);
        EXPECT_EQ(Board(follower.view()), played);
        EXPECT_EQ(follower.hole().row, find_hole(played).row);
        EXPECT_EQ(follower.hole().column, find_hole(played).column);
        EXPECT_EQ(follower.moved_cell(), moved);
        expect_rebuilt(bench, narrow, played);
        EXPECT_EQ(bench.moved_cell(), moved);
        expect_rebuilt(bench, node, played);
        EXPECT_EQ(bench.moved_cell(), moved);
        if (::testing::Test::HasFailure()) {
          FAIL() << "after " << depth << " moves of path " << path;
        }
      }
    }
  }
}

TEST(Workbench, AHoleMovingPastAnotherLeavesTheOtherFirst) {
  // The first hole, at (0, 0), moves down past the hole at (0, 2): that one comes first now.
  const Board start = board({{0, 1, 0}, {2, 3, 4}});
  Workbench bench(start);
  const Move down = Move::root(0).child(Direction::Down, 0);
  EXPECT_EQ(Board(bench.rebuild(down)), board({{2, 1, 0}, {0, 3, 4}}));
  EXPECT_EQ(bench.hole().row, 0);
  EXPECT_EQ(bench.hole().column, 2);
  // From there the hole at (0, 2) moves left, and stays first.
  const Move left = down.child(Direction::Left, 0);
  EXPECT_EQ(Board(bench.rebuild(left)), board({{2, 0, 1}, {0, 3, 4}}));
  EXPECT_EQ(bench.hole().column, 1);
}

TEST(Workbench, FindsThePlacesBesideTheFirstHole) {
  // Against the board's own tests, after random moves, on rectangular and ragged boards,
  // ragged ones whose last row is longer or shorter than the first among them.
  const std::vector<Board> starts = {
      board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}}),    board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9, 0}}),
      board({{2, 1, 0}, {4, 0, 6}, {7, 8, 9, 0}}), board({{1, 2, 3}, {4, 0}, {5, 6, 7}, {8}}),
      board({{0, 1, 0}, {2, 0, 3}, {4, 5, 6}}),    board({{0}, {1}, {2}}),
  };
  std::mt19937 random(31);
  for (const Board& start : starts) {
    SCOPED_TRACE(slidon::hash(start));
    Workbench bench(start);
    Move node = Move::root(0);
    for (std::uint32_t depth = 0; depth < 40; ++depth) {
      const slidon::BoardView board = bench.rebuild(node);
      const Position hole = bench.hole();
      const slidon::Place place = bench.hole_place();
      ASSERT_EQ(place.index, index_of(board, hole)) << "after " << depth << " moves";
      std::vector<Direction> legal;
      for (const Direction d : directions) {
        const Position tile = neighbour(hole, d);
        const std::optional<slidon::Place> beside = bench.beside_hole(d);
        ASSERT_EQ(beside.has_value(), on_board(board, tile)) << "after " << depth << " moves";
        if (beside) {
          ASSERT_EQ(beside->at.row, tile.row);
          ASSERT_EQ(beside->at.column, tile.column);
          ASSERT_EQ(beside->index, index_of(board, tile)) << "after " << depth << " moves";
          legal.push_back(d);
        }
      }
      ASSERT_FALSE(legal.empty());
      node = node.child(legal[random() % legal.size()], 0);
    }
  }
}

}  // namespace
