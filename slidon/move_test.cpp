#include "slidon/move.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formatting/forms.h"

#include "slidon/test_boards.h"

namespace {

using slidon::Ancestry;
using slidon::Board;
using slidon::Cell;
using slidon::Direction;
using slidon::Move;
using slidon::testing::board;

TEST(Direction, DebugForm) {
  std::string out;
  formatting::debug(out, std::vector<Direction>{Direction::Up, Direction::Down, Direction::Left,
                                                Direction::Right, Direction::Init});
  EXPECT_EQ(out, "[Up, Down, Left, Right, Init]");
  static_assert(sizeof(Direction) == 1);
}

TEST(Move, RootAndScore) {
  const Move root = Move::root(board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}));
  EXPECT_EQ(root.blank_cell, Cell::hole());
  EXPECT_EQ(root.moved_cell, Cell::hole());
  EXPECT_EQ(root.direction, Direction::Init);
  EXPECT_EQ(root.depth, 0U);
  EXPECT_EQ(root.estimate, 4U);
  EXPECT_TRUE(root.parent.empty());

  slidon::Step a{{}, {}, Direction::Up, 3, 2};
  slidon::Step b{{}, {}, Direction::Up, 0, 5};
  slidon::Step c{{}, {}, Direction::Up, 1, 5};
  EXPECT_EQ(a.score(), b.score());
  EXPECT_LT(a.score(), c.score());
  slidon::Step wraps{{}, {}, Direction::Up, 0xFFFF'FFFFU, 2};
  EXPECT_EQ(wraps.score(), 1U);
}

// A chain root -> ... of `depth` moves, each child made as the search makes it.
Move chain(const Board& start, int depth) {
  Move node = Move::root(start);
  for (int d = 0; d < depth; ++d) {
    Move child;
    child.depth = node.depth + 1;
    child.direction = Direction::Right;
    child.moved_cell = Cell::tile(static_cast<std::uint32_t>(d + 1));
    child.board = node.board;
    child.board.exchange(0, 0, 0, static_cast<std::size_t>(1 + d % 2));
    child.estimate = heuristic(child.board);
    child.parent = Ancestry::of_child(node);
    node = std::move(child);
  }
  return node;
}

TEST(Move, CopyHoldsDepthPlusOneIndependentBoards) {
  const Board start = board({{0, 1, 2}, {3, 4, 5}});
  auto original = std::make_unique<Move>(chain(start, 3));
  ASSERT_EQ(original->parent.size(), 3U);

  std::vector<Board> boards{original->board};
  for (std::size_t k = 0; k < 3; ++k) {
    boards.push_back(original->ancestor_board(k));
  }
  EXPECT_EQ(boards[1], start);
  EXPECT_EQ(original->parent.step(0).direction, Direction::Init);
  EXPECT_EQ(original->parent.step(2).depth, 2U);

  const Move copy = *original;
  const slidon::Step own = *original;
  original.reset();  // destroying the node copied leaves the copy intact

  EXPECT_EQ(copy.board, boards[0]);
  EXPECT_EQ(static_cast<const slidon::Step&>(copy), own);
  EXPECT_EQ(copy.depth, 3U);
  ASSERT_EQ(copy.parent.size(), 3U);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(copy.ancestor_board(k), boards[k + 1]) << k;
    EXPECT_EQ(copy.parent.step(k).depth, k);
  }
  EXPECT_NE(copy.ancestor_board(1), copy.ancestor_board(2));
}

}  // namespace
