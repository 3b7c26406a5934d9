#include "slidon/move.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::Direction;
using slidon::Move;
using slidon::test::board;

TEST(Direction, DebugForm) {
  std::string out;
  formatting::debug(out, std::vector<Direction>{Direction::Up, Direction::Down, Direction::Left,
                                                Direction::Right, Direction::Init});
  EXPECT_EQ(out, "[Up, Down, Left, Right, Init]");
  static_assert(sizeof(Direction) == 1);
}

TEST(Move, RootAndScore) {
  const Move root = Move::root(4);
  EXPECT_EQ(root.depth(), 0U);
  EXPECT_EQ(root.estimate(), 4U);
  EXPECT_EQ(root.score(), 4U);
  EXPECT_EQ(root.direction(), Direction::Init);
  EXPECT_TRUE(root.path().empty());

  const Move child = root.child(Direction::Left, 6);
  EXPECT_EQ(child.depth(), 1U);
  EXPECT_EQ(child.estimate(), 6U);
  EXPECT_EQ(child.score(), 7U);
  EXPECT_EQ(child.direction(), Direction::Left);
  // The score wraps at 32 bits, and the estimate is still the one the node was made with.
  const Move wraps = child.child(Direction::Up, 0xFFFF'FFFFU);
  EXPECT_EQ(wraps.score(), 1U);
  EXPECT_EQ(wraps.estimate(), 0xFFFF'FFFFU);
}

// The node reached from `start` by `path`, each child made from its parent as the search
// makes it.
Move descend(const Board& start, const std::vector<Direction>& path) {
  Move node = Move::root(heuristic(start));
  Board board = start;
  for (const Direction direction : path) {
    slidon::play(board, direction);
    node = node.child(direction, heuristic(board));
  }
  return node;
}

// The board that `path` leads to from `start`.
Board played(const Board& start, const std::vector<Direction>& path) {
  Board board = start;
  for (const Direction direction : path) {
    slidon::play(board, direction);
  }
  return board;
}

TEST(Move, KeepsEveryMoveAcrossByteBoundaries) {
  // Four bytes of moves, each byte the four directions in another order, so that every
  // direction stands at every bit offset; then one move more, which starts a fifth byte.
  // Each byte's moves take the hole round and back to the centre of the board.
  const Board start = board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}});
  const Direction u = Direction::Up;
  const Direction l = Direction::Left;
  const Direction d = Direction::Down;
  const Direction r = Direction::Right;
  const std::vector<Direction> path = {u, l, d, r, l, d, r, u, d, r, u, l, r, u, l, d, u};
  const Move node = descend(start, path);
  EXPECT_EQ(node.path(), path);
  EXPECT_EQ(node.direction(), Direction::Up);
  EXPECT_EQ(node.depth(), 17U);
  EXPECT_EQ(node.estimate(), heuristic(played(start, path)));
}

TEST(Move, NodesDeeperThanTheirOwnRoomKeepEveryMove) {
  // 76 moves fit in a node itself; the 77th and later go to a block of the node's own, whose
  // first word holds the depth: 255 and 256 moves sit either side of a byte's room. Each
  // group of four takes the hole round the centre of the board and back.
  const Board start = board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}});
  const std::vector<Direction> round = {Direction::Up, Direction::Left, Direction::Down,
                                        Direction::Right};
  for (const std::size_t depth : {75U, 76U, 77U, 130U, 255U, 256U, 300U}) {
    SCOPED_TRACE(depth);
    std::vector<Direction> path;
    for (std::size_t k = 0; k < depth; ++k) {
      path.push_back(round[(k + k / 4) % 4]);
    }
    auto original = std::make_unique<Move>(descend(start, path));
    Move copy = *original;
    Move assigned = Move::root(0);
    assigned = *original;
    Move moved = std::move(*original);
    original.reset();  // destroying a node moved from leaves the others intact
    EXPECT_EQ(copy.path(), path);
    EXPECT_EQ(assigned.path(), path);
    EXPECT_EQ(moved.path(), path);
    EXPECT_EQ(copy.depth(), depth);
    EXPECT_EQ(copy.direction(), path.back());
    EXPECT_EQ(copy.estimate(), heuristic(played(start, path)));
    moved = std::move(copy);  // a node assigned over gives up what it held
    EXPECT_EQ(moved.path(), path);
    const Move child = moved.child(Direction::Up, 0);
    EXPECT_EQ(child.depth(), depth + 1);
    EXPECT_EQ(child.path().back(), Direction::Up);
  }
}

// The node made by `path` from a root of estimate 3, its last child made with `estimate`.
Move made(const std::vector<Direction>& path, std::uint32_t estimate) {
  Move node = Move::root(3);
  for (std::size_t k = 0; k < path.size(); ++k) {
    node = node.child(path[k], k + 1 == path.size() ? estimate : 1);
  }
  return node;
}

TEST(Move, EqualWhenTheScoreAndEveryMoveAre) {
  // Inline and deep nodes alike: built twice, each is equal to the other, and a change of
  // its first move, its last move or its estimate makes another node. A deep node's copy has
  // a block of its own.
  for (const std::size_t depth : {1U, 40U, 76U, 77U, 130U, 255U, 256U, 300U}) {
    SCOPED_TRACE(depth);
    std::vector<Direction> path;
    for (std::size_t k = 0; k < depth; ++k) {
      path.push_back(static_cast<Direction>(k * 7 % 4));
    }
    const Move node = made(path, 2);
    EXPECT_EQ(made(path, 2), node);
    EXPECT_EQ(Move(node), node);
    EXPECT_NE(made(path, 4), node);
    std::vector<Direction> other = path;
    other.back() = other.back() == Direction::Up ? Direction::Down : Direction::Up;
    EXPECT_NE(made(other, 2), node);
    other = path;
    other.front() = Direction::Right;
    EXPECT_NE(made(other, 2), node);
  }
}

TEST(Move, CopyOutlivesItsOriginal) {
  // A ragged board with two holes: the moves always take the first one.
  const Board start = board({{0, 1, 2}, {3, 4}, {5, 0, 6}});
  const std::vector<Direction> path = {Direction::Right, Direction::Down, Direction::Left,
                                       Direction::Down};
  auto original = std::make_unique<Move>(descend(start, path));
  const Board end = board({{1, 4, 2}, {5, 3}, {0, 0, 6}});
  EXPECT_EQ(played(start, original->path()), end);

  const Move copy = *original;
  original.reset();  // destroying the node copied leaves the copy intact

  EXPECT_EQ(copy.depth(), 4U);
  EXPECT_EQ(copy.estimate(), heuristic(end));
  EXPECT_EQ(copy.direction(), Direction::Down);
  EXPECT_EQ(copy.path(), path);
  EXPECT_EQ(played(start, copy.path()), end);
}

}  // namespace
