#include "slidon/distinct/tile_node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "slidon/open_list.h"

namespace {

using slidon::Direction;
using slidon::TileNode;

TEST(TileNode, FieldsReadBackWhatTheyHold) {
  const TileNode root = TileNode::root(0x0123'4567'89AB'CDEFU, 40);
  EXPECT_EQ(root.board(), 0x0123'4567'89AB'CDEFU);
  EXPECT_EQ(root.estimate(), 40U);
  EXPECT_EQ(root.depth(), 0U);
  EXPECT_EQ(root.score(), 40U);
  EXPECT_EQ(root.direction(), Direction::Init);
  // Each move in its two bits, the depth from the score less the estimate.
  for (const Direction direction :
       {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
    const TileNode child = root.child(direction, 39, 0xFEDC'BA98'7654'3210U);
    EXPECT_EQ(child.direction(), direction);
    EXPECT_EQ(child.estimate(), 39U);
    EXPECT_EQ(child.depth(), 1U);
    EXPECT_EQ(child.score(), 40U);
    EXPECT_EQ(child.board(), 0xFEDC'BA98'7654'3210U);
  }
}

TEST(TileNode, FieldsAtTheirLimits) {
  // The estimate's 9 bits hold 511, not 512; the score's 21 bits hold 2,097,151, not one more.
  EXPECT_EQ(TileNode::most_estimate, 511U);
  EXPECT_TRUE(TileNode::fits(511));
  EXPECT_FALSE(TileNode::fits(512));
  EXPECT_TRUE(TileNode::room_for(TileNode::most_score));
  EXPECT_FALSE(TileNode::room_for(TileNode::most_score + 1));
  const TileNode root = TileNode::root(~std::uint64_t{0}, 511);
  EXPECT_EQ(root.estimate(), 511U);
  EXPECT_EQ(root.board(), ~std::uint64_t{0});
  // A chain of nodes up to the most score: the depth and estimate stay apart.
  TileNode node = root;
  for (int i = 0; i < 10; ++i) {
    node = node.child(Direction::Right, 511, 1);
  }
  EXPECT_EQ(node.depth(), 10U);
  EXPECT_EQ(node.score(), 521U);
  EXPECT_EQ(node.direction(), Direction::Right);
}

TEST(TileNode, OpenListPopsEqualScoresInItsOrder) {
  // Four nodes of score 20 with different estimates, depths and moves rank equal, and pop as
  // A, C, B, D: only the score orders them, not the estimate's and the move's bits below it.
  const TileNode root = TileNode::root(0, 20);
  const TileNode a = root.child(Direction::Up, 19, 0xA);     // depth 1, estimate 19
  const TileNode b = TileNode::root(0xB, 20);                // depth 0, estimate 20
  const TileNode c = a.child(Direction::Down, 18, 0xC);      // depth 2, estimate 18
  const TileNode d = root.child(Direction::Right, 19, 0xD);  // as A but for the move
  auto popped = [](const std::vector<TileNode>& nodes) {
    slidon::OpenList<TileNode> open;
    for (const TileNode& node : nodes) {
      open.push(node);
    }
    std::vector<std::uint64_t> order;
    while (const auto node = open.pop()) {
      order.push_back(node->board());
    }
    return order;
  };
  EXPECT_EQ(popped({a, b, c, d}), (std::vector<std::uint64_t>{0xA, 0xC, 0xB, 0xD}));
  // Scores 5, 5 and 1: the 1, then the second 5, then the first.
  EXPECT_EQ(popped({TileNode::root(1, 5), TileNode::root(2, 5), TileNode::root(3, 1)}),
            (std::vector<std::uint64_t>{3, 2, 1}));
}

}  // namespace
