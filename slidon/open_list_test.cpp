#include "slidon/open_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using slidon::OpenList;

// The list over both layouts of the node, which it keeps in the same order.
template <class Node>
class Lists : public ::testing::Test {};
using Layouts = ::testing::Types<slidon::Move, slidon::NarrowMove>;
TYPED_TEST_SUITE(Lists, Layouts);

// A node named by its depth, name + 1, for telling nodes apart, with a chosen score.
template <class Node>
Node node(std::uint32_t name, std::uint32_t score) {
  Node node = Node::root(0);
  for (std::uint32_t depth = 1; depth <= name; ++depth) {
    node = node.child(slidon::Direction::Up, 0);
  }
  return node.child(slidon::Direction::Up, score - (name + 1));
}

// Pushes nodes named 0, 1, 2, ... with the given scores, then pops them all.
template <class Node>
std::string pop_order(const std::vector<std::uint32_t>& scores) {
  OpenList<Node> open;
  for (std::uint32_t i = 0; i < scores.size(); ++i) {
    open.push(node<Node>(i, scores[i]));
  }
  std::string order;
  while (auto m = open.pop()) {
    order += static_cast<char>('A' + m->depth() - 1);
  }
  return order;
}

TYPED_TEST(Lists, EmptyAndSingle) {
  OpenList<TypeParam> open;
  EXPECT_FALSE(open.pop());
  open.push(node<TypeParam>(0, 7));
  const auto m = open.pop();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->score(), 7U);
  EXPECT_FALSE(open.pop());
}

TYPED_TEST(Lists, PopOrder) {
  struct Case {
    std::vector<std::uint32_t> scores;
    std::string order;
  };
  const std::vector<Case> cases = {
      {{4, 4, 4, 4}, "ACBD"},
      {{4, 4, 4, 4, 4}, "ACEBD"},
      {{4, 4, 4, 4, 4, 4, 4}, "ACFGEBD"},
      {{5, 5, 1}, "CBA"},
      {{3, 5, 3, 1}, "DCAB"},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1}, "IHGFEDCBA"},
      {{1, 2, 3, 4}, "ABCD"},
      // Either side of the narrow node's score field: scores from 65535 on are kept in the
      // nodes' blocks, and equal ones of them keep the order of equal small ones.
      {{65535, 65535, 65535, 65535}, "ACBD"},
      {{65536, 65535, 65534, 65535}, "CBDA"},
      {{70000, 65536, 70000, 0xFFFF'FFFFU, 65535}, "EBCAD"},
      {{65535, 65536, 65535, 65537, 65536, 65535, 65537}, "ACFBEDG"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pop_order<TypeParam>(c.scores), c.order)
        << "pushed " << ::testing::PrintToString(c.scores);
  }
}

TYPED_TEST(Lists, PopsTheSmallestAmidPushes) {
  OpenList<TypeParam> open;
  std::multiset<std::uint32_t> held;
  std::uint32_t state = 12345;
  for (int round = 0; round < 3000; ++round) {
    state = state * 1103515245U + 12345U;
    const std::uint32_t score = (state >> 16) % 50;
    open.push(node<TypeParam>(0, score));
    held.insert(score);
    if (round % 3 == 2) {
      const auto m = open.pop();
      ASSERT_TRUE(m) << "round " << round;
      ASSERT_EQ(m->score(), *held.begin()) << "round " << round;
      held.erase(held.begin());
    }
  }
  while (auto m = open.pop()) {
    ASSERT_EQ(m->score(), *held.begin());
    held.erase(held.begin());
  }
  EXPECT_TRUE(held.empty());
}

// The scheme of the list in its plainest form: a vector of (score, name) pairs.
class PlainHeap {
 public:
  void push(std::uint32_t score, std::uint32_t name) {
    heap_.emplace_back(score, name);
    sift_up(heap_.size() - 1, heap_.back());
  }
  std::uint32_t pop() {
    const std::uint32_t name = heap_[0].second;
    const auto last = heap_.back();
    heap_.pop_back();
    if (heap_.empty()) {
      return last.second;
    }
    std::size_t at = 0;
    for (std::size_t child = 1; child < heap_.size(); child = 2 * at + 1) {
      if (child + 1 < heap_.size() && heap_[child + 1].first <= heap_[child].first) {
        ++child;
      }
      heap_[at] = heap_[child];
      at = child;
    }
    sift_up(at, last);
    return name;
  }
  bool empty() const { return heap_.empty(); }

 private:
  void sift_up(std::size_t pos, std::pair<std::uint32_t, std::uint32_t> entry) {
    while (pos > 0 && heap_[(pos - 1) / 2].first > entry.first) {
      heap_[pos] = heap_[(pos - 1) / 2];
      pos = (pos - 1) / 2;
    }
    heap_[pos] = entry;
  }

  std::vector<std::pair<std::uint32_t, std::uint32_t>> heap_;
};

// A node whose first 16 moves spell `name`, with a chosen score.
template <class Node>
Node named(std::uint32_t name, std::uint32_t score) {
  Node node = Node::root(0);
  for (std::uint32_t k = 0; k < 16; ++k) {
    node = node.child(static_cast<slidon::Direction>((name >> (2 * k)) & 3), 0);
  }
  return node.child(slidon::Direction::Up, score - 17);
}

// The name that `named` spelt.
template <class Node>
std::uint32_t name_of(const Node& node) {
  std::uint32_t name = 0;
  const std::vector<slidon::Direction> path = node.path();
  for (std::uint32_t k = 0; k < 16; ++k) {
    name |= static_cast<std::uint32_t>(path[k]) << (2 * k);
  }
  return name;
}

// Pushes `rounds` nodes with scores from `score`, popping one after every fourth, then pops
// them all, and checks that the list pops them as the plain scheme does.
template <class Node, class Score>
void expect_plain_order(int rounds, Score score) {
  OpenList<Node> open;
  PlainHeap plain;
  std::uint32_t state = 4242;
  std::uint32_t name = 0;
  for (int round = 0; round < rounds; ++round) {
    state = state * 1103515245U + 12345U;
    const std::uint32_t s = score(state >> 16);
    open.push(named<Node>(name, s));
    plain.push(s, name++);
    if (round % 4 == 3) {
      const std::optional<Node> m = open.pop();
      ASSERT_TRUE(m);
      ASSERT_EQ(name_of(*m), plain.pop()) << "round " << round;
    }
  }
  while (const std::optional<Node> m = open.pop()) {
    ASSERT_EQ(name_of(*m), plain.pop());
  }
  EXPECT_TRUE(plain.empty());
}

TYPED_TEST(Lists, LargeListPopsAsAPlainOne) {
  // Far more nodes than the list's first block holds, few distinct scores, so that ties are
  // broken across the blocks' edges, pushed and popped in turn and then all popped.
  expect_plain_order<TypeParam>(700'000, [](std::uint32_t r) { return 30 + r % 12; });
}

TYPED_TEST(Lists, LargeScoresPopAsPlainOnes) {
  // Scores either side of the narrow node's field, most of them past it, where the narrow
  // nodes are told apart by the scores in their blocks, and many equal.
  expect_plain_order<TypeParam>(3'000, [](std::uint32_t r) {
    constexpr std::uint32_t scores[] = {65533, 65534, 65535, 65536, 65537, 70000, 0xFFFF'FFFFU};
    return scores[r % 7];
  });
}

TYPED_TEST(Lists, LargeRootsAndChildrenPopWhole) {
  // Roots, which have no moves, either side of the narrow node's field, among children of
  // such scores and of small ones, each popped whole and in order of score.
  using Node = TypeParam;
  OpenList<Node> open;
  const std::vector<std::uint32_t> scores = {65536, 65535, 65534, 70000, 65535, 3, 65537};
  for (std::size_t i = 0; i < scores.size(); ++i) {
    open.push(i % 2 == 0 ? Node::root(scores[i])
                         : Node::root(0).child(slidon::Direction::Up, scores[i] - 1));
  }
  std::vector<std::uint32_t> popped;
  while (const std::optional<Node> m = open.pop()) {
    popped.push_back(m->score());
    EXPECT_EQ(m->estimate(), m->score() - m->depth());
  }
  EXPECT_EQ(popped, (std::vector<std::uint32_t>{3, 65534, 65535, 65535, 65536, 65537, 70000}));
}

TYPED_TEST(Lists, DeepNodesComeBackOrAreFreed) {
  // Nodes of 60 to 117 moves, those past 76 (68 for the narrow node) with blocks of their own,
  // which the list moves about, hands back with `pop`, copies with `top` and frees with
  // itself: the sanitizer build sees any block lost or freed twice.
  using Node = TypeParam;
  std::vector<Node> pushed;
  OpenList<Node> open;
  std::uint32_t state = 777;
  for (std::uint32_t i = 0; i < 30; ++i) {
    Node deep = Node::root(0);
    for (std::uint32_t depth = 0; depth < 60 + 2 * i; ++depth) {
      deep = deep.child(static_cast<slidon::Direction>((depth * 5 + i) % 4), 0);
    }
    state = state * 1103515245U + 12345U;
    pushed.push_back(deep.child(slidon::Direction::Left, (state >> 16) % 9));
    open.push(pushed.back());
  }
  std::uint32_t last_score = 0;
  for (int k = 0; k < 20; ++k) {
    const std::optional<Node> top = open.top();
    const std::optional<Node> m = open.pop();
    ASSERT_TRUE(top && m);
    EXPECT_EQ(*top, *m);
    EXPECT_GE(m->score(), last_score);
    last_score = m->score();
    EXPECT_NE(std::find(pushed.begin(), pushed.end(), *m), pushed.end()) << "pop " << k;
  }
  EXPECT_EQ(open.size(), 10U);
}

}  // namespace
