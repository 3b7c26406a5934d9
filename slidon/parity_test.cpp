#include "slidon/parity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "slidon/test_boards.h"

namespace {

using slidon::test::board;

// A fixed sequence of pseudo-random numbers, the same on every run.
struct Xorshift32 {
  std::uint32_t state = 2463534242U;
  std::uint32_t operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

TEST(Parity, InversionsHolePlaceAndVerdict) {
  struct Case {
    slidon::Board board;
    std::uint32_t inversions;
    std::uint32_t hole;
    bool solvable;
  };
  const std::vector<Case> cases = {
      {board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}), 4, 9, true},
      {board({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}), 1, 8, true},  // the hole, read as 10, before 8
      {board({{1, 2, 3}, {4, 5, 6}, {8, 7, 0}}), 1, 9, false},
      {board({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}), 8, 1, true},
      {board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}), 0, 9, true},
      {slidon::Board(), 0, 0, false},
      {board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}}), 1, 0, true},  // no hole
      {board({{0, 1}, {0, 2}}), 3, 3, false},    // the later hole counts; two holes never do
      {board({{1, 2, 3}, {4, 0}}), 0, 5, true},  // ragged rows joined
      {board({{5, 6, 4}, {3, 7, 2}, {0, 1, 8}}), 18, 7, true},
  };
  for (const auto& c : cases) {
    const auto result = slidon::parity(c.board);
    EXPECT_EQ(result.inversions, c.inversions) << hash(c.board);
    EXPECT_EQ(result.hole, c.hole) << hash(c.board);
    EXPECT_EQ(result.solvable, c.solvable) << hash(c.board);
  }
}

// A square board of side n as the numbers of its cells, row by row, 0 for the hole.
using Square = std::vector<std::uint32_t>;

slidon::Board board_of(const Square& numbers, std::size_t n) {
  std::vector<std::uint32_t> row_ends;
  std::vector<slidon::Cell> cells;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    cells.push_back(slidon::Cell::from_number(numbers[i]));
    if ((i + 1) % n == 0) {
      row_ends.push_back(static_cast<std::uint32_t>(i + 1));
    }
  }
  return {std::move(row_ends), std::move(cells)};
}

// The boards one slide of a tile away from `square`.
std::vector<Square> slides(const Square& square, std::size_t n) {
  const std::size_t hole =
      static_cast<std::size_t>(std::find(square.begin(), square.end(), 0U) - square.begin());
  std::vector<Square> next;
  const std::size_t r = hole / n;
  const std::size_t c = hole % n;
  for (const std::size_t tile : {r > 0 ? hole - n : hole, r + 1 < n ? hole + n : hole,
                                 c > 0 ? hole - 1 : hole, c + 1 < n ? hole + 1 : hole}) {
    if (tile != hole) {
      next.push_back(square);
      std::swap(next.back()[hole], next.back()[tile]);
    }
  }
  return next;
}

Square goal_of(std::size_t n) {
  Square goal(n * n);
  std::iota(goal.begin(), goal.end() - 1, 1U);
  return goal;
}

TEST(Parity, SideTwoAgreesWithTheReachableBoards) {
  std::set<Square> reachable{goal_of(2)};
  std::vector<Square> frontier{goal_of(2)};
  while (!frontier.empty()) {
    const Square square = frontier.back();
    frontier.pop_back();
    for (const Square& next : slides(square, 2)) {
      if (reachable.insert(next).second) {
        frontier.push_back(next);
      }
    }
  }
  ASSERT_EQ(reachable.size(), 12U);
  Square square = {0, 1, 2, 3};
  int boards = 0;
  do {
    SCOPED_TRACE(::testing::PrintToString(square));
    EXPECT_EQ(slidon::parity(board_of(square, 2)).solvable, reachable.contains(square));
    ++boards;
  } while (std::next_permutation(square.begin(), square.end()));
  EXPECT_EQ(boards, 24);
}

TEST(Parity, SideFourNearTheGoalAndWithTwoTilesSwapped) {
  Xorshift32 next;
  for (int round = 0; round < 200; ++round) {
    Square square = goal_of(4);
    for (std::uint32_t slide = next() % 40; slide > 0; --slide) {
      const std::vector<Square> options = slides(square, 4);
      square = options[next() % options.size()];
    }
    SCOPED_TRACE(::testing::PrintToString(square));
    ASSERT_TRUE(slidon::parity(board_of(square, 4)).solvable);
    // Exchanging two tiles, wherever they stand, makes any board unsolvable.
    auto first = std::find(square.begin(), square.end(), 1 + next() % 15);
    auto second = std::find(square.begin(), square.end(), 1 + (*first + next() % 14) % 15);
    std::iter_swap(first, second);
    ASSERT_FALSE(slidon::parity(board_of(square, 4)).solvable);
  }
}

TEST(Parity, EvenSquaresThatAreNotPuzzlesKeepTheFirstRule) {
  struct Case {
    slidon::Board board;
    bool solvable;  // inversions (the hole read as N + 1) plus the hole's place, odd
  };
  const std::vector<Case> cases = {
      {board({{1, 2}, {3, 0}}), true},   // a puzzle, by the hole's row: 0 + 1
      {board({{1, 2}, {0, 3}}), true},   // a puzzle one slide from the goal: 0 + 1
      {board({{1, 1}, {3, 0}}), false},  // a repeated number: 0 + 4
      {board({{1, 2}, {3, 4}}), false},  // no hole: 0 + 0
      {board({{1, 0}, {3, 0}}), true},   // two holes: 1 + 4
      {board({{1, 2}, {5, 0}}), false},  // a number beyond 3: 0 + 4
      {board({{1, 2, 0}, {3}}), false},  // ragged: 1 + 3
      {board({{2, 1}, {3, 0}}), false},  // a puzzle, by the hole's row: 1 + 1
      {board({{2, 1}, {0, 3}}), false},  // a puzzle whose place rule says solvable: 2 + 3
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slidon::parity(c.board).solvable, c.solvable) << hash(c.board);
  }
}

// The count as the definition reads: every pair compared, wrapping at 32 bits.
std::uint32_t pairwise(const std::vector<std::uint32_t>& values) {
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      count += values[i] > values[j] ? 1U : 0U;
    }
  }
  return count;
}

TEST(Inversions, AgreeWithThePairwiseCount) {
  Xorshift32 next;  // small lists with many repeated values
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint32_t> values(next() % 40);
    const std::uint32_t range = round % 2 == 0 ? 5 : 0xFFFF'FFFFU;
    for (auto& v : values) {
      v = next() % range;
    }
    ASSERT_EQ(slidon::inversions(values), pairwise(values)) << ::testing::PrintToString(values);
  }
}

TEST(Inversions, WrapAt32BitsOnALongDescendingList) {
  // 100,000 values in descending order: every pair is an inversion, n(n - 1)/2 = 4,999,950,000
  // in all, which passes 2^32.
  constexpr std::uint64_t n = 100'000;
  std::vector<std::uint32_t> values(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    values[i] = static_cast<std::uint32_t>(n - i);
  }
  EXPECT_EQ(slidon::inversions(values), static_cast<std::uint32_t>(n * (n - 1) / 2));
}

}  // namespace
