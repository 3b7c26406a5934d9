#include "slidon/move.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formatting/forms.h"
#include "support/boards.h"

namespace {

using slidon::Board;
using slidon::BoardView;
using slidon::Cell;
using slidon::Direction;
using slidon::Move;
using support::board;

TEST(Direction, DebugForm) {
  std::string out;
  formatting::debug(out, std::vector<Direction>{Direction::Up, Direction::Down, Direction::Left,
                                                Direction::Right, Direction::Init});
  EXPECT_EQ(out, "[Up, Down, Left, Right, Init]");
  static_assert(sizeof(Direction) == 1);
}

TEST(Move, RootAndScore) {
  const Board start = board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}});
  const Move root = Move::root(start);
  EXPECT_EQ(root.step().blank_cell, Cell::hole());
  EXPECT_EQ(root.step().moved_cell, Cell::hole());
  EXPECT_EQ(root.step().direction, Direction::Init);
  EXPECT_EQ(root.step().depth, 0U);
  EXPECT_EQ(root.step().estimate, 4U);
  EXPECT_EQ(Board(root.board()), start);
  EXPECT_TRUE(root.path().empty());

  slidon::Step a{{}, {}, Direction::Up, 3, 2};
  slidon::Step b{{}, {}, Direction::Up, 0, 5};
  slidon::Step c{{}, {}, Direction::Up, 1, 5};
  EXPECT_EQ(a.score(), b.score());
  EXPECT_LT(a.score(), c.score());
  slidon::Step wraps{{}, {}, Direction::Up, 0xFFFF'FFFFU, 2};
  EXPECT_EQ(wraps.score(), 1U);
}

// The node reached from `start` by `path`, each child made from its parent as the search
// makes it.
Move descend(const Board& start, const std::vector<Direction>& path) {
  Move node = Move::root(start);
  Board board = start;
  for (const Direction direction : path) {
    const Cell moved = slidon::play(board, direction);
    node = node.child({Cell::hole(), moved, direction, node.step().depth + 1, heuristic(board)},
                      BoardView(board).cells());
  }
  return node;
}

TEST(Move, CopyOutlivesItsOriginalAndReplaysToItsOwnBoard) {
  // A ragged board with two holes: the moves always take the first one.
  const Board start = board({{0, 1, 2}, {3, 4}, {5, 0, 6}});
  const std::vector<Direction> path = {Direction::Right, Direction::Down, Direction::Left,
                                       Direction::Down};
  auto original = std::make_unique<Move>(descend(start, path));
  const std::vector<Board> boards = slidon::replay(start, original->path());
  ASSERT_EQ(boards.size(), 5U);
  EXPECT_EQ(boards.front(), start);
  EXPECT_EQ(boards.back(), board({{1, 4, 2}, {5, 3}, {0, 0, 6}}));
  EXPECT_EQ(Board(original->board()), boards.back());

  const Move copy = *original;
  const slidon::Step own = original->step();
  original.reset();  // destroying the node copied leaves the copy intact

  EXPECT_EQ(copy.step(), own);
  EXPECT_EQ(copy.step().depth, 4U);
  EXPECT_EQ(copy.step().moved_cell, Cell::tile(5));
  EXPECT_EQ(std::vector<Direction>(copy.path().begin(), copy.path().end()), path);
  EXPECT_EQ(Board(copy.board()), boards.back());
  EXPECT_EQ(slidon::replay(start, copy.path()), boards);
}

}  // namespace
