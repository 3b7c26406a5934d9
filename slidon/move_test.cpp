#include "slidon/move.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/narrow_move.h"
#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::Direction;
using slidon::NarrowMove;
using slidon::test::board;

TEST(Direction, DebugForm) {
  std::string out;
  formatting::debug(out, std::vector<Direction>{Direction::Up, Direction::Down, Direction::Left,
                                                Direction::Right, Direction::Init});
  EXPECT_EQ(out, "[Up, Down, Left, Right, Init]");
  static_assert(sizeof(Direction) == 1);
}

// Both layouts of the node, which behave alike.
template <class Node>
class Nodes : public ::testing::Test {};
using Layouts = ::testing::Types<slidon::Move, NarrowMove>;
TYPED_TEST_SUITE(Nodes, Layouts);

TYPED_TEST(Nodes, RootAndScore) {
  using Node = TypeParam;
  const Node root = Node::root(4);
  EXPECT_EQ(root.depth(), 0U);
  EXPECT_EQ(root.estimate(), 4U);
  EXPECT_EQ(root.score(), 4U);
  EXPECT_EQ(root.direction(), Direction::Init);
  EXPECT_TRUE(root.path().empty());

  const Node child = root.child(Direction::Left, 6);
  EXPECT_EQ(child.depth(), 1U);
  EXPECT_EQ(child.estimate(), 6U);
  EXPECT_EQ(child.score(), 7U);
  EXPECT_EQ(child.direction(), Direction::Left);
  // The score wraps at 32 bits, and the estimate is still the one the node was made with.
  const Node wraps = child.child(Direction::Up, 0xFFFF'FFFFU);
  EXPECT_EQ(wraps.score(), 1U);
  EXPECT_EQ(wraps.estimate(), 0xFFFF'FFFFU);
}

// The node reached from `start` by `path`, each child made from its parent as the search
// makes it.
template <class Node>
Node descend(const Board& start, const std::vector<Direction>& path) {
  Node node = Node::root(heuristic(start));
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

TYPED_TEST(Nodes, KeepMovesAcrossByteBounds) {
  // Four bytes of moves, each byte the four directions in another order, so that every
  // direction stands at every bit offset; then one move more, which starts a fifth byte.
  // Each byte's moves take the hole round and back to the centre of the board.
  const Board start = board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}});
  const Direction u = Direction::Up;
  const Direction l = Direction::Left;
  const Direction d = Direction::Down;
  const Direction r = Direction::Right;
  const std::vector<Direction> path = {u, l, d, r, l, d, r, u, d, r, u, l, r, u, l, d, u};
  const TypeParam node = descend<TypeParam>(start, path);
  EXPECT_EQ(node.path(), path);
  EXPECT_EQ(node.direction(), Direction::Up);
  EXPECT_EQ(node.depth(), 17U);
  EXPECT_EQ(node.estimate(), heuristic(played(start, path)));
}

TYPED_TEST(Nodes, DeepNodesKeepEveryMove) {
  // 76 moves fit in a wide node itself, 68 in a narrow one; the next and later go to a block
  // of the node's own, whose first word holds the depth: 255 and 256 moves sit either side of
  // a byte's room. Each group of four takes the hole round the centre of the board and back.
  using Node = TypeParam;
  const Board start = board({{1, 2, 3}, {4, 0, 5}, {6, 7, 8}});
  const std::vector<Direction> round = {Direction::Up, Direction::Left, Direction::Down,
                                        Direction::Right};
  const std::size_t room = Node::inline_moves;
  for (const std::size_t depth : {room - 1, room, room + 1, std::size_t{130}, std::size_t{255},
                                  std::size_t{256}, std::size_t{300}}) {
    SCOPED_TRACE(depth);
    std::vector<Direction> path;
    for (std::size_t k = 0; k < depth; ++k) {
      path.push_back(round[(k + k / 4) % 4]);
    }
    auto original = std::make_unique<Node>(descend<Node>(start, path));
    Node copy = *original;
    Node assigned = Node::root(0);
    assigned = *original;
    Node moved = std::move(*original);
    original.reset();  // destroying a node moved from leaves the others intact
    EXPECT_EQ(copy.path(), path);
    EXPECT_EQ(assigned.path(), path);
    EXPECT_EQ(moved.path(), path);
    EXPECT_EQ(copy.depth(), depth);
    EXPECT_EQ(copy.direction(), path.back());
    EXPECT_EQ(copy.estimate(), heuristic(played(start, path)));
    moved = std::move(copy);  // a node assigned over gives up what it held
    EXPECT_EQ(moved.path(), path);
    const Node child = moved.child(Direction::Up, 0);
    EXPECT_EQ(child.depth(), depth + 1);
    EXPECT_EQ(child.path().back(), Direction::Up);
  }
}

// The node made by `path` from a root of estimate 3, its last child made with `estimate`.
template <class Node>
Node made(const std::vector<Direction>& path, std::uint32_t estimate) {
  Node node = Node::root(3);
  for (std::size_t k = 0; k < path.size(); ++k) {
    node = node.child(path[k], k + 1 == path.size() ? estimate : 1);
  }
  return node;
}

TYPED_TEST(Nodes, EqualWhenScoreAndMovesAre) {
  // Inline and deep nodes alike: built twice, each is equal to the other, and a change of
  // its first move, its last move or its estimate makes another node. A deep node's copy has
  // a block of its own.
  using Node = TypeParam;
  const std::size_t room = Node::inline_moves;
  for (const std::size_t depth : {std::size_t{1}, std::size_t{40}, room, room + 1, std::size_t{130},
                                  std::size_t{255}, std::size_t{256}, std::size_t{300}}) {
    SCOPED_TRACE(depth);
    std::vector<Direction> path;
    for (std::size_t k = 0; k < depth; ++k) {
      path.push_back(static_cast<Direction>(k * 7 % 4));
    }
    const Node node = made<Node>(path, 2);
    EXPECT_EQ(made<Node>(path, 2), node);
    EXPECT_EQ(Node(node), node);
    EXPECT_NE(made<Node>(path, 4), node);
    std::vector<Direction> other = path;
    other.back() = other.back() == Direction::Up ? Direction::Down : Direction::Up;
    EXPECT_NE(made<Node>(other, 2), node);
    other = path;
    other.front() = Direction::Right;
    EXPECT_NE(made<Node>(other, 2), node);
  }
}

TYPED_TEST(Nodes, CopyOutlivesItsOriginal) {
  using Node = TypeParam;
  // A ragged board with two holes: the moves always take the first one.
  const Board start = board({{0, 1, 2}, {3, 4}, {5, 0, 6}});
  const std::vector<Direction> path = {Direction::Right, Direction::Down, Direction::Left,
                                       Direction::Down};
  auto original = std::make_unique<Node>(descend<Node>(start, path));
  const Board end = board({{1, 4, 2}, {5, 3}, {0, 0, 6}});
  EXPECT_EQ(played(start, original->path()), end);

  const Node copy = *original;
  original.reset();  // destroying the node copied leaves the copy intact

  EXPECT_EQ(copy.depth(), 4U);
  EXPECT_EQ(copy.estimate(), heuristic(end));
  EXPECT_EQ(copy.direction(), Direction::Down);
  EXPECT_EQ(copy.path(), path);
  EXPECT_EQ(played(start, copy.path()), end);
}

TYPED_TEST(Nodes, LargeScoresAreKeptWhole) {
  // The narrow node's score field holds scores up to 65534; a larger one is kept whole with
  // the moves in a block, at any depth, and its field marks it. Scores either side of the
  // mark, at depths either side of the inline room, each come back whole, and differ from the
  // score one more; the children of such a node, at small scores again, keep every move.
  using Node = TypeParam;
  const std::size_t room = Node::inline_moves;
  for (const std::size_t depth : {std::size_t{0}, std::size_t{1}, std::size_t{7}, room, room + 1}) {
    for (const std::uint32_t score :
         {65534U, 65535U, 65536U, 70'000U, 0xFFFF'FFFEU, 0xFFFF'FFFFU, 3U}) {
      SCOPED_TRACE(::testing::Message() << "depth " << depth << ", score " << score);
      std::vector<Direction> path;
      for (std::size_t k = 0; k < depth; ++k) {
        path.push_back(static_cast<Direction>((k * 3 + 1) % 4));
      }
      const auto estimate = static_cast<std::uint32_t>(score - depth);
      const Node node = depth == 0 ? Node::root(estimate) : made<Node>(path, estimate);
      EXPECT_EQ(node.score(), score);
      EXPECT_EQ(node.estimate(), estimate);
      EXPECT_EQ(node.depth(), depth);
      EXPECT_EQ(node.path(), path);
      EXPECT_EQ(Node(node), node);
      EXPECT_EQ(Node(node).score(), score);
      const Node more = depth == 0 ? Node::root(estimate + 1) : made<Node>(path, estimate + 1);
      EXPECT_NE(more, node);
      EXPECT_EQ(more.score(), score + 1);

      const Node child = node.child(Direction::Left, 1).child(Direction::Down, 0);
      path.push_back(Direction::Left);
      path.push_back(Direction::Down);
      EXPECT_EQ(child.path(), path);
      EXPECT_EQ(child.depth(), depth + 2);
      EXPECT_EQ(child.score(), depth + 2);
      EXPECT_EQ(child.direction(), Direction::Down);
    }
  }
}

TEST(NarrowMove, FitsSearchesWhoseInlineScoresStayBelowTheMark) {
  // A node of 68 moves and the largest estimate that fits scores 65534, one below the mark.
  EXPECT_TRUE(NarrowMove::fits(0));
  EXPECT_TRUE(NarrowMove::fits(65466));
  EXPECT_FALSE(NarrowMove::fits(65467));
  EXPECT_FALSE(NarrowMove::fits(std::uint64_t{1} << 32));
  static_assert(NarrowMove::saturated - 1 - NarrowMove::inline_moves == 65466);
}

}  // namespace
