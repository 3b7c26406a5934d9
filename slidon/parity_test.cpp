#include "slidon/parity.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/boards.h"

namespace {

using support::board;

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
    EXPECT_EQ(result.solvable(), c.solvable) << hash(c.board);
  }
}

}  // namespace

namespace {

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
  std::uint32_t state = 2463534242U;  // xorshift32: small lists with many repeated values
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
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
