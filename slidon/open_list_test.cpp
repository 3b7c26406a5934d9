#include "slidon/open_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

using slidon::Move;
using slidon::OpenList;

// A node named by its depth, name + 1, for telling nodes apart, with a chosen score.
Move node(std::uint32_t name, std::uint32_t score) {
  Move node = Move::root(0);
  for (std::uint32_t depth = 1; depth <= name; ++depth) {
    node = node.child(slidon::Direction::Up, 0);
  }
  return node.child(slidon::Direction::Up, score - (name + 1));
}

// Pushes nodes named 0, 1, 2, ... with the given scores, then pops them all.
std::string pop_order(const std::vector<std::uint32_t>& scores) {
  OpenList open;
  for (std::uint32_t i = 0; i < scores.size(); ++i) {
    open.push(node(i, scores[i]));
  }
  std::string order;
  while (auto m = open.pop()) {
    order += static_cast<char>('A' + m->depth() - 1);
  }
  return order;
}

TEST(OpenList, EmptyAndSingle) {
  OpenList open;
  EXPECT_FALSE(open.pop());
  open.push(node(0, 7));
  const auto m = open.pop();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->score(), 7U);
  EXPECT_FALSE(open.pop());
}

TEST(OpenList, PopOrder) {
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pop_order(c.scores), c.order) << "pushed " << ::testing::PrintToString(c.scores);
  }
}

TEST(OpenList, InterleavedPushesAndPopsAlwaysYieldTheSmallestScore) {
  OpenList open;
  std::multiset<std::uint32_t> held;
  std::uint32_t state = 12345;
  for (int round = 0; round < 3000; ++round) {
    state = state * 1103515245U + 12345U;
    const std::uint32_t score = (state >> 16) % 50;
    open.push(node(0, score));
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
Move named(std::uint32_t name, std::uint32_t score) {
  Move node = Move::root(0);
  for (std::uint32_t k = 0; k < 16; ++k) {
    node = node.child(static_cast<slidon::Direction>((name >> (2 * k)) & 3), 0);
  }
  return node.child(slidon::Direction::Up, score - 17);
}

// The name that `named` spelt.
std::uint32_t name_of(const Move& node) {
  std::uint32_t name = 0;
  const std::vector<slidon::Direction> path = node.path();
  for (std::uint32_t k = 0; k < 16; ++k) {
    name |= static_cast<std::uint32_t>(path[k]) << (2 * k);
  }
  return name;
}

TEST(OpenList, ALargeListPopsAsThePlainSchemeDoes) {
  // Far more nodes than the list's first block holds, few distinct scores, so that ties are
  // broken across the blocks' edges, pushed and popped in turn and then all popped.
  OpenList open;
  PlainHeap plain;
  std::uint32_t state = 4242;
  std::uint32_t name = 0;
  auto push = [&] {
    state = state * 1103515245U + 12345U;
    const std::uint32_t score = 30 + (state >> 16) % 12;
    open.push(named(name, score));
    plain.push(score, name++);
  };
  for (int round = 0; round < 700'000; ++round) {
    push();
    if (round % 4 == 3) {
      const std::optional<Move> m = open.pop();
      ASSERT_TRUE(m);
      ASSERT_EQ(name_of(*m), plain.pop()) << "round " << round;
    }
  }
  while (const std::optional<Move> m = open.pop()) {
    ASSERT_EQ(name_of(*m), plain.pop());
  }
  EXPECT_TRUE(plain.empty());
}

TEST(OpenList, DeepNodesComeBackWholeAndThoseLeftAreFreed) {
  // Nodes of 70 to 127 moves, those past 76 with blocks of their own, which the list moves
  // about, hands back with `pop`, copies with `top` and frees with itself: the sanitizer
  // build sees any block lost or freed twice.
  std::vector<Move> pushed;
  OpenList open;
  std::uint32_t state = 777;
  for (std::uint32_t i = 0; i < 30; ++i) {
    Move deep = Move::root(0);
    for (std::uint32_t depth = 0; depth < 70 + 2 * i; ++depth) {
      deep = deep.child(static_cast<slidon::Direction>((depth * 5 + i) % 4), 0);
    }
    state = state * 1103515245U + 12345U;
    pushed.push_back(deep.child(slidon::Direction::Left, (state >> 16) % 9));
    open.push(pushed.back());
  }
  std::uint32_t last_score = 0;
  for (int k = 0; k < 20; ++k) {
    const std::optional<Move> top = open.top();
    const std::optional<Move> m = open.pop();
    ASSERT_TRUE(top && m);
    EXPECT_EQ(*top, *m);
    EXPECT_GE(m->score(), last_score);
    last_score = m->score();
    EXPECT_NE(std::find(pushed.begin(), pushed.end(), *m), pushed.end()) << "pop " << k;
  }
  EXPECT_EQ(open.size(), 10U);
}

}  // namespace
